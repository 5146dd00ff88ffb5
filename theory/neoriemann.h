// Consonant triads and the neo-Riemannian transformations between them (Cohn, Audacious
// Euphony): P, L and R, the compounds N, S and H, words of them, the cycles that alternate two
// of them, and the shortest paths of P, L and R between two triads. Standard C++ only; knows
// nothing of set texts or fields.
//
// Words are read left to right, as Cohn writes them: "LP" is L, then P. The compounds are
// words of P, L and R: N = RLP (Nebenverwandt: C major ↔ F minor), S = LPR (slide: C major ↔
// C♯ minor) and H = LPL (hexatonic pole: C major ↔ A♭ minor).
#pragma once

#include "theory/pitchclassset.h"
#include "theory/spelling.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class TriadQuality { Major, Minor };

// A major triad {root, root + 4, root + 7} or a minor one {root, root + 3, root + 7}; root 0..11.
struct Triad {
    int root = 0;
    TriadQuality quality = TriadQuality::Major;
    friend constexpr bool operator==(Triad, Triad) = default;
};

inline constexpr int TriadCount = 24;

// The triads numbered 0..23: the major triads by root, then the minor ones.
constexpr int TriadIndex(Triad triad)
{
    return triad.root + (triad.quality == TriadQuality::Minor ? 12 : 0);
}
constexpr Triad TriadAt(int index)
{
    return {index % 12, index < 12 ? TriadQuality::Major : TriadQuality::Minor};
}

// The triad the set is, when it is exactly a major or a minor triad (the classes 3-11B and
// 3-11A); no other set is one, a subset or a superset of one included.
std::optional<Triad> TriadOf(PitchClassSet set);
// The triad's three pitch classes.
PitchClassSet TriadSet(Triad triad);
// Root, third and fifth.
std::array<int, 3> RootPosition(Triad triad);
// "C major", "A♭ minor" (UTF-8): the root as the staff writes the triad, by the rule for
// numbers (A♭ major, G♯ minor) keeping the spelling of written notes (G♭ B♭ D♭ is G♭ major),
// or flat under Flats as the staff's Flats switch writes it.
std::string TriadName(Triad triad, Spelling spelling, std::span<const SpelledNote> written = {});

enum class NeoRiemann { P, L, R, N, S, H };

// Each transformation's letter, its name and the word of P, L and R it is; one row each, in
// the order of NeoRiemann.
struct NeoRiemannRow {
    NeoRiemann transformation;
    char letter;
    std::string_view name;
    std::string_view word;
};
inline constexpr std::array<NeoRiemannRow, 6> NeoRiemannTable = {{
    {NeoRiemann::P, 'P', "parallel", "P"},
    {NeoRiemann::L, 'L', "leading-tone exchange", "L"},
    {NeoRiemann::R, 'R', "relative", "R"},
    {NeoRiemann::N, 'N', "Nebenverwandt", "RLP"},
    {NeoRiemann::S, 'S', "slide", "LPR"},
    {NeoRiemann::H, 'H', "hexatonic pole", "LPL"},
}};

// The image of triad under one transformation. P keeps the root and fifth, L the third and
// fifth of a major triad (root and third of a minor one), R the root and third of a major
// triad (third and fifth of a minor one); each moves the remaining voice by one or two
// semitones and is its own inverse.
Triad Transformed(Triad triad, NeoRiemann transformation);
// The image under a word, its letters applied left to right; an empty word is the identity.
Triad Transformed(Triad triad, std::span<const NeoRiemann> word);

// A word read from text: its letters, or where it stopped being one.
struct TransformWord {
    std::vector<NeoRiemann> letters;
    // The byte offset of the first byte that is not one of P L R N S H (either case); absent
    // when every byte is one.
    std::optional<std::size_t> refused_at;
};
// The letters of text, which may be empty (the identity).
TransformWord ReadTransformWord(std::string_view text);
// A word as its letters ("LP").
std::string TransformWordText(std::span<const NeoRiemann> word);

// The triads met from start by applying first, second, first, second... until start comes
// back, start first and not repeated, with the pitch classes they cover and that set's class.
// PL gives Cohn's hexatonic cycles (6 triads, 6-20), PR the octatonic ones (8, 8-28), LR the
// cycle of all 24 triads (12-1).
struct TriadCycle {
    std::vector<Triad> triads;
    PitchClassSet covered;
    std::string covered_class;
};
TriadCycle AlternatingCycle(Triad start, NeoRiemann first, NeoRiemann second);

// The shortest ways from one triad to another by P, L and R: the length, and every word of that
// length that leads there, in alphabetical order ("LP" before "PL"); the empty word for a
// triad and itself.
struct PlrPaths {
    int distance = 0;
    std::vector<std::string> words;
};
PlrPaths ShortestPlrPaths(Triad from, Triad to);

// Why two sets have no PLR paths, for the text forms to say.
inline constexpr std::string_view NotBothTriads = "not both major or minor triads";
