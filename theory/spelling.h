// How pitch classes are written as note names: the one rule the staff and every note name (a
// triad's "A♭ minor") follow, from the note-letter table. Standard C++ only.
#pragma once

#include "theory/noteletters.h"

#include <span>
#include <string>
#include <vector>

// Under either Spelling and under SpelledSet's rule a white key is always its letter, so no number
// is written with a double sharp or flat, with E♯, B♯, F♭ or C♭; a black key is the letter below
// raised (Sharps) or the letter above lowered (Flats).

// The note's name in UTF-8: its letter and "♯" or "♭" ("C", "F♯", "B♭").
std::string NoteName(int pc, Spelling spelling);
// A written note's name in UTF-8: its letter and one "♯" or "♭" per semitone ("B♭", "F♯♯").
std::string NoteName(SpelledNote note);

// The place of a written note on the line of fifths (... B♭ -2, F -1, C 0, G 1 ... F♯ 6 ...).
constexpr int FifthsOf(SpelledNote note)
{
    constexpr std::array<int, 7> Naturals = {0, 2, 4, -1, 1, 3, 5};
    return Naturals[static_cast<std::size_t>(((note.step % 7) + 7) % 7)] + 7 * note.alter;
}

// The rule for a set given as numbers, for every front end and every note name: a white key is
// its letter, a black key the letter below raised or the letter above lowered, whichever puts
// the notes closest together on the line of fifths (10 2 5 is B♭ D F, not A♯ D F); of
// spellings as close, the one centred nearest D, the middle of the white keys (1 alone is C♯,
// 3 is E♭, 10 is B♭), then the one with more sharps (8 alone is G♯). A pitch class that a note
// of written has (a set as it was typed) keeps that note's spelling, the others are chosen
// around it. One note for each of pcs (0..11, repeats kept), in their order.
std::vector<SpelledNote> SpelledSet(std::span<const int> pcs,
                                    std::span<const SpelledNote> written = {});
// Every black key of pcs with sharps, or with flats (the staff's Flats switch).
std::vector<SpelledNote> SpelledSet(std::span<const int> pcs, Spelling spelling);
