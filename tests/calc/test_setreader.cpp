// The reader of sets as people write them: every notation with the account it gives, and every
// refusal with its reason.
#include "calc/setreader.h"
#include "theory/card.h"
#include "theory/spelling.h"

#include "pcmask.h"
#include "readercases.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

class SetReader : public ::testing::TestWithParam<ReadCase> {};

// Each text is read with its account, or refused saying why; what follows the account's arrow,
// and the whole account, read back as the same pitch classes.
TEST_P(SetReader, Reads)
{
    const ReadCase &c = GetParam();
    const SetReading read = readSet(c.text);
    EXPECT_EQ(read.pitchClasses, c.pitchClasses);
    EXPECT_EQ(read.refused, c.refused);
    EXPECT_EQ(accountText(read), c.account);
    EXPECT_EQ(read.readAs.empty(), c.refused);
    if (read.refused)
        return;
    EXPECT_EQ("read as " + read.readAs, c.account);
    const std::string after =
        read.readAs.substr(read.readAs.rfind("→ ") + std::string("→ ").size());
    EXPECT_EQ(readSet(after).pitchClasses, c.pitchClasses) << after;
    EXPECT_EQ(readSet(read.readAs).pitchClasses, c.pitchClasses) << read.readAs;
    EXPECT_EQ(readSet(accountText(read)).pitchClasses, c.pitchClasses);
}

INSTANTIATE_TEST_SUITE_P(Reader, SetReader, ::testing::ValuesIn(ReaderCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(SetReaderCases, HaveNamesOfTheirOwn)
{
    std::set<std::string> names;
    for (const ReadCase &c : ReaderCases)
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
}

TEST(SetReaderLimits, AtMostAThousandPitchClasses)
{
    std::string numbers, notes;
    for (std::size_t i = 0; i < MaxReadPitchClasses; ++i) {
        numbers += "11 ";
        notes += "C# ";
    }
    EXPECT_EQ(readSet(numbers).pitchClasses.size(), MaxReadPitchClasses);
    EXPECT_EQ(readSet(notes).pitchClasses.size(), MaxReadPitchClasses);
    // The account names every pitch class after its arrow, however many.
    EXPECT_EQ(readSet(readSet(numbers).readAs).pitchClasses.size(), MaxReadPitchClasses);
    for (const std::string &over : {numbers + "11", notes + "C#", numbers + "047"}) {
        const SetReading read = readSet(over);
        EXPECT_TRUE(read.refused);
        EXPECT_TRUE(read.pitchClasses.empty());
        EXPECT_EQ(accountText(read), "more than 1000 pitch classes");
    }
    // One pitch class per character holds each pitch class once, so a long run is refused for
    // its repeats, not read.
    const SetReading run = readSet(std::string(5'000'000, '7'));
    EXPECT_TRUE(run.refused);
    EXPECT_TRUE(accountText(run).starts_with("\"7777777777777777…\": 7 comes twice"))
        << accountText(run);
}

// Every name the card gives, with the card's own A or B, reads back as a set the card names
// the same way; the name alone reads as Forte's prime form.
TEST(SetReaderLimits, EveryCardNameReadsBackToItsClass)
{
    for (int mask = 0; mask < 4096; ++mask) {
        const std::vector<int> pcs = membersOfMask(mask);
        const SetCard card = ComputeSetCard(pcs);
        SCOPED_TRACE(card.tn_type);
        const SetReading byName = readSet(card.forte_name);
        ASSERT_FALSE(byName.refused) << accountText(byName);
        EXPECT_EQ(byName.pitchClasses, card.forte_prime);
        const SetReading byType = readSet(card.tn_type);
        ASSERT_FALSE(byType.refused) << accountText(byType);
        EXPECT_EQ(ComputeSetCard(byType.pitchClasses).tn_type, card.tn_type);
        EXPECT_EQ(byType.pitchClasses.empty() ? 0 : byType.pitchClasses.front(), 0);
    }
}

// The staff writes a set as it was typed: the reader keeps each note as written, and numbers
// are spelled by the one rule.
TEST(SetReaderNotes, TheStaffSpellsTheSetAsTyped)
{
    const struct {
        const char *name;
        const char *text;
        const char *staff; // the staff's notes, in the order typed
        bool typed;        // the reading carries the notes as written
    } cases[] = {
        {"flats stay flats", "Bb D F", "B♭ D F", true},
        {"sharps stay sharps", "A# D F", "A♯ D F", true},
        {"Unicode signs", "B♭ D F", "B♭ D F", true},
        {"octaves dropped, the spelling kept", "Bb3 D4 F4", "B♭ D F", true},
        {"E sharp and C flat as typed", "C# E# G# Cb", "C♯ E♯ G♯ C♭", true},
        {"double sharps and flats", "Fx Bbb", "F♯♯ B♭♭", true},
        {"German names", "Fis H Es", "F♯ B E♭", true},
        {"German B is B flat", "B H", "B♭ B", true},
        {"music21 flats", "E- G B-", "E♭ G B♭", true},
        {"solfège", "do mi sol", "C E G", true},
        {"a chord symbol's notes", "Bbm7b5", "B♭ D♭ F♭ A♭", true},
        {"a name on a root", "dominant seventh on Db", "D♭ F A♭ C♭", true},
        {"a chord beside its notes", "C7 (C E G B♭)", "C E G B♭", true},
        {"a set beside its Forte name", "[Bb D F] (3-11B)", "B♭ D F", true},
        {"numbers by the rule", "10 2 5", "B♭ D F", false},
        {"pitch numbers by the rule", "61 65 68", "D♭ F A♭", false},
        {"a Forte name by the rule", "3-11B", "C E G", false},
        {"a line of the transcript by the rule", "T(3) T1: 1 5 8", "D♭ F A♭", false},
    };
    for (const auto &c : cases) {
        const SetReading read = readSet(c.text);
        ASSERT_FALSE(read.refused) << c.name << ": " << accountText(read);
        EXPECT_EQ(!read.notes.empty(), c.typed) << c.name;
        if (c.typed) {
            EXPECT_EQ(read.notes.size(), read.pitchClasses.size()) << c.name;
        }
        std::string names;
        for (const SpelledNote note : SpelledSet(read.pitchClasses, read.notes))
            names.append(names.empty() ? "" : " ").append(NoteName(note));
        EXPECT_EQ(names, c.staff) << c.name;
    }
}

} // namespace
