// Sets as people write them, and as Morvane writes them: pitch classes and pitch numbers ("0 4 7",
// "{0,4,7}", "60 64 67"), one pitch class per character ("047te", "[37A]"), note names ("C E G",
// "Bb3 D4 F4", German "Fis H", LilyPond "cis'", music21 "E- G B-", solfège "do mi sol"), chord
// symbols and names ("C7", "Bbm7b5", "dominant seventh on G"), Forte names alone or beside their
// prime form ("3-11B", "3-11 (037)", "SC 4-Z15"), common names ("octatonic"), and every line the
// transcript, the card, the Row window, morvane-score and the page write that shows one set.
// Every reading says how it read the text; a text that could mean two things is refused with
// both named, and so are two sets where one is asked. Standard C++; the windows, the page and the
// programs all read through it, and key what it reads through the number keys.
#pragma once

#include "theory/noteletters.h"

#include <string>
#include <string_view>
#include <vector>

// At most this many pitch classes in one text, so a pasted document cannot key in forever.
inline constexpr std::size_t MaxReadPitchClasses = 1000;

// One text for people: a pattern marked with MORVANE_TR_NOOP("SetReader", ...), whose %1, %2...
// the arguments fill (fillIn). A front end that translates translates the pattern, then fills it.
struct ReaderMessage {
    std::string_view pattern;
    std::vector<std::string> arguments;
};

struct SetReading {
    std::vector<int> pitchClasses; // 0..11, in the order written, repeats kept
    // The notes as the text wrote them, one for each of pitchClasses ("B♭ D F", a chord symbol's
    // or a common name's notes on its root), so that the staff writes them so; empty when the
    // text gave no note names (numbers, a Forte name).
    std::vector<SpelledNote> notes;
    bool refused = false;
    // How the text was read: the rule's name, a colon, the text as read, an arrow and the pitch
    // classes ("note names: C E G → 0 4 7", "Forte name: 0-1 → {}"). What follows the arrow,
    // and the whole line, read back as the same pitch classes. Empty for a refusal.
    std::string readAs;
    // The text as read, without the rule and the pitch classes ("D F A"); empty for a refusal.
    std::string asRead;
    // The rule it was read by ("note names"); empty for a refusal.
    std::string_view rule;
    // For a reading, "read as " and readAs. For a refusal, why (naming the first token that
    // cannot be read, its unprintable bytes as \xNN, or both readings of an ambiguous text) and,
    // where it helps, what is accepted: one or two messages, shown joined by "; ".
    std::vector<ReaderMessage> account;
};

// The account as one text, untranslated.
std::string accountText(const SetReading &reading);

// The account with the accepted forms, where it lists them, in a few examples, for a line with
// little room (the desktop's status line); the full list belongs beside it (a tool tip).
std::vector<ReaderMessage> briefAccount(const SetReading &reading);

// Reads text (UTF-8) as one set. A refused text reads no pitch class; the empty set ("0-1",
// "{}") reads none without being refused.
SetReading readSet(std::string_view text);
