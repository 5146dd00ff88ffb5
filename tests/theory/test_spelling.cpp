// The one rule that writes pitch classes given as numbers as notes, checked against the
// textbooks' spellings of triads and chords and against every choice for every set.
#include "theory/spelling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string namesOf(const std::vector<SpelledNote> &notes)
{
    std::string names;
    for (const SpelledNote note : notes)
        names.append(names.empty() ? "" : " ").append(NoteName(note));
    return names;
}

// Triads are written as in the key of their root and quality with the fewest accidentals (the
// key signatures of Kostka and Payne, Tonal Harmony, ch. 1: D♭ major has five flats where C♯
// has seven, G♯ minor five sharps where A♭ minor has seven); where two keys have six each (F♯
// and G♭ major, D♯ and E♭ minor) the rule takes sharps. Chords keep their thirds: a
// dominant seventh's seventh is a flat (Aldwell and Schachter, Harmony and Voice Leading).
TEST(SpelledSet, WritesChordsAsTheTextbooksDo)
{
    const struct {
        const char *name;
        std::vector<int> pcs;
        const char *notes;
    } cases[] = {
        {"B flat major, not A sharp D F", {10, 2, 5}, "B♭ D F"},
        {"D flat major has fewer accidentals than C sharp", {1, 5, 8}, "D♭ F A♭"},
        {"E flat major", {3, 7, 10}, "E♭ G B♭"},
        {"A flat major", {8, 0, 3}, "A♭ C E♭"},
        {"D major", {2, 6, 9}, "D F♯ A"},
        {"E major", {4, 8, 11}, "E G♯ B"},
        {"B major", {11, 3, 6}, "B D♯ F♯"},
        {"F sharp and G flat major tie: sharps", {6, 10, 1}, "F♯ A♯ C♯"},
        {"C sharp minor", {1, 4, 8}, "C♯ E G♯"},
        {"G sharp minor has fewer accidentals than A flat", {8, 11, 3}, "G♯ B D♯"},
        {"B flat minor has fewer accidentals than A sharp", {10, 1, 5}, "B♭ D♭ F"},
        {"F minor", {5, 8, 0}, "F A♭ C"},
        {"C minor", {0, 3, 7}, "C E♭ G"},
        {"D sharp and E flat minor tie: sharps", {3, 6, 10}, "D♯ F♯ A♯"},
        {"dominant seventh on C", {0, 4, 7, 10}, "C E G B♭"},
        {"dominant seventh on D", {2, 6, 9, 0}, "D F♯ A C"},
        {"dominant seventh on B flat", {10, 2, 5, 8}, "B♭ D F A♭"},
        {"a lone black key nearest the white keys", {1}, "C♯"},
        {"E flat alone", {3}, "E♭"},
        {"B flat alone", {10}, "B♭"},
        {"G sharp and A flat tie alone: sharps", {8}, "G♯"},
        {"a semitone above C is D flat, apart from C", {0, 1}, "C D♭"},
        {"a semitone below D is C sharp", {1, 2}, "C♯ D"},
        {"the chromatic scale",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         "C C♯ D E♭ E F F♯ G G♯ A B♭ B"},
        {"order and repeats are kept", {5, 10, 2, 10}, "F B♭ D B♭"},
        {"the empty set", {}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(namesOf(SpelledSet(c.pcs)), c.notes) << c.name;
}

TEST(SpelledSet, KeepsTheNotesAsWrittenAndSpellsTheOthersAroundThem)
{
    const struct {
        const char *name;
        std::vector<int> pcs;
        std::vector<SpelledNote> written;
        const char *notes;
    } cases[] = {
        {"A sharp as typed", {10, 2, 5}, {{5, 1}, {1, 0}, {3, 0}}, "A♯ D F"},
        {"E sharp and B sharp as typed",
         {1, 5, 8, 0},
         {{0, 1}, {2, 1}, {4, 1}, {6, 1}},
         "C♯ E♯ G♯ B♯"},
        {"a double sharp as typed", {7, 11, 2}, {{3, 2}}, "F♯♯ B D"},
        {"a pitch class typed twice keeps its first note", {10}, {{6, -1}, {5, 1}}, "B♭"},
        {"notes typed beside the set do not change it", {0, 4, 7}, {{0, 1}}, "C E G"},
        {"a pitch class added to typed notes is spelled around them",
         {10, 2, 5, 3},
         {{5, 1}, {1, 0}, {3, 0}},
         "A♯ D F D♯"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(namesOf(SpelledSet(c.pcs, c.written)), c.notes) << c.name;
}

TEST(SpelledSet, SharpsOrFlatsOnEveryBlackKey)
{
    const std::vector<int> pcs{0, 1, 3, 6, 8, 10};
    EXPECT_EQ(namesOf(SpelledSet(pcs, Spelling::Sharps)), "C C♯ D♯ F♯ G♯ A♯");
    EXPECT_EQ(namesOf(SpelledSet(pcs, Spelling::Flats)), "C D♭ E♭ G♭ A♭ B♭");
}

// Every set: the notes spell their pitch classes, white keys as their letters, and no other
// choice of sharps and flats for its black keys lies closer on the line of fifths, or as close
// and centred nearer D, or both and with more sharps.
TEST(SpelledSet, NoOtherChoiceOfEverySetIsBetter)
{
    constexpr int White[12] = {1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1};
    // Line-of-fifths places written out: C G D A E B F♯ C♯ G♯ D♯ A♯ from 0; F B♭ E♭ A♭ D♭ G♭ below.
    constexpr int Sharp[12] = {0, 7, 2, 9, 4, -1, 6, 1, 8, 3, 10, 5};
    constexpr int FlatPlace[12] = {0, -5, 2, -3, 4, -1, -6, 1, -4, 3, -2, 5};
    for (int mask = 0; mask < 4096; ++mask) {
        std::vector<int> pcs;
        for (int pc = 0; pc < 12; ++pc)
            if (mask >> pc & 1)
                pcs.push_back(pc);
        const std::vector<SpelledNote> notes = SpelledSet(pcs);
        ASSERT_EQ(notes.size(), pcs.size());
        std::vector<int> places;
        int sharps = 0;
        for (std::size_t i = 0; i < pcs.size(); ++i) {
            ASSERT_EQ(PitchClassOf(notes[i]), pcs[i]) << mask;
            ASSERT_EQ(notes[i].alter == 0, White[pcs[i]] == 1) << mask;
            ASSERT_LE(std::abs(notes[i].alter), 1) << mask;
            places.push_back(FifthsOf(notes[i]));
            ASSERT_EQ(places.back(), notes[i].alter < 0 ? FlatPlace[pcs[i]] : Sharp[pcs[i]]);
            sharps += notes[i].alter > 0;
        }
        const auto measure = [](const std::vector<int> &p) {
            const auto [low, high] = std::minmax_element(p.begin(), p.end());
            return std::pair(*high - *low, std::abs(*low + *high - 4));
        };
        if (pcs.empty())
            continue;
        const auto chosen = measure(places);
        std::vector<int> black;
        for (const int pc : pcs)
            if (!White[pc])
                black.push_back(pc);
        for (int choice = 0; choice < (1 << black.size()); ++choice) {
            std::vector<int> other;
            int otherSharps = 0;
            for (const int pc : pcs) {
                const auto k = std::find(black.begin(), black.end(), pc) - black.begin();
                const bool flat = !White[pc] && (choice >> k & 1);
                other.push_back(flat ? FlatPlace[pc] : Sharp[pc]);
                otherSharps += !White[pc] && !flat;
            }
            const auto measured = measure(other);
            ASSERT_FALSE(measured < chosen) << "set " << mask << " choice " << choice;
            if (measured == chosen) {
                ASSERT_LE(otherSharps, sharps) << "set " << mask << " choice " << choice;
            }
        }
    }
}

} // namespace
