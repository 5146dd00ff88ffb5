// The sequence reader: how each way of writing pitches is read and said, and what is refused,
// naming the token; and the contour report built from a reading.
#include "calc/contourreport.h"
#include "calc/pitchsequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Reading {
    const char *what;
    std::string text;
    std::vector<int> pitches;
    std::string account;
};

TEST(PitchSequence, ReadsEachWayOfWritingAndSaysHow)
{
    const Reading cases[] = {
        {"MIDI numbers", "60 64 62 67", {60, 64, 62, 67}, "pitch numbers: 60 64 62 67 → <0 2 1 3>"},
        {"semitones from middle C, below it too",
         "0 4 -1 7",
         {0, 4, -1, 7},
         "pitch numbers: 0 4 -1 7 → <1 2 0 3>"},
        {"a typeset minus", "0 \u22123", {0, -3}, "pitch numbers: 0 \u22123 → <1 0>"},
        {"commas and brackets", "[60, 62; 64]", {60, 62, 64}, "pitch numbers: 60 62 64 → <0 1 2>"},
        {"note names with octaves",
         "C4 E4 G3",
         {60, 64, 55},
         "note names, C4 = MIDI 60: C4 E4 G3 → 60 64 55"},
        {"sharps and flats",
         "Bb3 F#4 Eb5",
         {58, 66, 75},
         "note names, C4 = MIDI 60: Bb3 F#4 Eb5 → 58 66 75"},
        {"the octave goes with the letter",
         "Cb4 B#3",
         {59, 60},
         "note names, C4 = MIDI 60: Cb4 B#3 → 59 60"},
        {"lower case, and b as a letter and a flat",
         "c4 b3 bb3",
         {60, 59, 58},
         "note names, C4 = MIDI 60: c4 b3 bb3 → 60 59 58"},
        {"typeset accidentals",
         "C\u266f4 D\u266d4 E\U0001d12b4 F\U0001d12a4 G\u266e4",
         {61, 61, 62, 67, 67},
         "note names, C4 = MIDI 60: C\u266f4 D\u266d4 E\U0001d12b4 F\U0001d12a4 "
         "G\u266e4 → 61 61 62 67 67"},
        {"double sharps and flats",
         "Cx4 C##4 Dbb4",
         {62, 62, 60},
         "note names, C4 = MIDI 60: Cx4 C##4 Dbb4 → 62 62 60"},
        {"the lowest and highest octaves",
         "C-1 G9",
         {0, 127},
         "note names, C4 = MIDI 60: C-1 G9 → 0 127"},
        {"a contour", "<0 2 1 3>", {0, 2, 1, 3}, "contour: <0 2 1 3> → <0 2 1 3>"},
        {"a contour in typeset brackets",
         "\u27e80 2 1 3\u27e9",
         {0, 2, 1, 3},
         "contour: <0 2 1 3> → <0 2 1 3>"},
        {"a contour with repeats", "<0 1 0 2>", {0, 1, 0, 2}, "contour: <0 1 0 2> → <0 1 0 2>"},
        {"ranks with a gap are pitches", "<0 3 1>", {0, 3, 1}, "pitch numbers: <0 3 1> → <0 2 1>"},
        {"a pitch segment in angle brackets",
         "<60 62 64>",
         {60, 62, 64},
         "pitch numbers: <60 62 64> → <0 1 2>"},
        {"the text form's own line",
         "cseg: 0 2 1 3",
         {0, 2, 1, 3},
         "pitch numbers: 0 2 1 3 → <0 2 1 3>"},
        {"the text form's reduction line",
         "reduction: 0 2 1 3",
         {0, 2, 1, 3},
         "pitch numbers: 0 2 1 3 → <0 2 1 3>"},
        {"blanks around, no-break spaces between",
         "  60\u00a062\t64 \n",
         {60, 62, 64},
         "pitch numbers: 60 62 64 → <0 1 2>"},
        {"zeros in front are only zeros", "007 060", {7, 60}, "pitch numbers: 007 060 → <0 1>"},
        {"one pitch", "E4", {64}, "note names, C4 = MIDI 60: E4 → 64"},
    };
    for (const Reading &c : cases) {
        const PitchSequenceReading read = readPitchSequence(c.text);
        EXPECT_FALSE(read.refused) << c.what << ": " << accountText(read);
        EXPECT_EQ(read.pitches, c.pitches) << c.what;
        EXPECT_EQ(accountText(read), c.account) << c.what;
    }
}

TEST(PitchSequence, RefusesWhatItCannotReadOrCouldReadTwoWays)
{
    const std::string accepted =
        "accepted: pitch numbers (MIDI numbers such as 60 64 62, or semitones from middle C "
        "such as 0 4 -1), note names with octaves (C4 E4 G3, Bb3 F#4; C4 is middle C) or a "
        "contour (<0 2 1 3>)";
    const Reading cases[] = {
        {"nothing", "  ", {}, "no pitches in the text; " + accepted},
        {"brackets alone", "< >", {}, "no pitches in the text; " + accepted},
        {"a note name among numbers",
         "60 C4 64",
         {},
         "\"C4\" is a note name among numbers: it is MIDI 60, or 0 from middle C, so the numbers "
         "could be either; write all as note names or all as numbers"},
        {"a number among note names",
         "C4 62 E4",
         {},
         "\"62\" is a number among note names: as a MIDI number it is D4, as semitones from "
         "middle C D9; write all as note names or all as numbers"},
        {"no octave",
         "C4 E G4",
         {},
         "\"E\" has no octave: a contour needs the register of every note (C4 is middle C, B3 "
         "the B below it)"},
        {"an octave out of range", "C10", {}, "\"C10\": octaves run from -1 to 9 (C4 is middle C)"},
        {"a fraction", "60 60.5", {}, "\"60.5\": pitch numbers are whole semitones"},
        {"too many digits", "123456", {}, "\"123456\": pitch numbers have at most five digits"},
        {"a set in braces",
         "{0, 4, 7}",
         {},
         "braces write an unordered set, and a contour follows the order of its pitches: write "
         "them without braces, or in angle brackets (<0 2 1 3>)"},
        {"two contours pasted together",
         "<0 1> <1 0>",
         {},
         "two sequences: \"<0 1>\" and \"<1 0>\"; give one"},
        {"two groups with a comma between",
         "[60, 62],[64]",
         {},
         "two sequences: \"[60, 62]\" and \"[64]\"; give one"},
        {"a contour and a pitch",
         "<0 2 1> 3",
         {},
         "two sequences: \"<0 2 1>\" and \"3\"; give one"},
        {"a pitch before a contour in typeset brackets",
         "60 \u27e80 1\u27e9",
         {},
         "two sequences: \"60\" and \"\u27e80 1\u27e9\"; give one"},
        {"three contours, the first and last named",
         "<0 1> <1 0> <0 2 1>",
         {},
         "3 sequences: \"<0 1>\", … and \"<0 2 1>\"; give one"},
        {"the report's vector, copied",
         "casv: 2 1",
         {},
         "\"casv\" is a vector (CAS vector (CASV: ups, downs)), not a sequence"},
        {"the report's class vector, in capitals as Friedmann writes it",
         "CCVI: 9 1",
         {},
         "\"ccvi\" is a vector (Contour class vector I (CCVI)), not a sequence"},
        {"the report's count, copied",
         "depth: 0",
         {},
         "\"depth\" is a count (Depth (Morris 1993)), not a sequence"},
        {"the report's series of ups and downs, copied",
         "cas: 1 -1 1",
         {},
         "\"cas\" is not a sequence (Contour adjacency series (CAS))"},
        {"sharps and flats at once", "C#b4", {}, "cannot read \"C#b4\"; " + accepted},
        {"a plus before an octave", "C+4", {}, "cannot read \"C+4\"; " + accepted},
        {"a word", "60 up 62", {}, "cannot read \"up\"; " + accepted},
        {"bytes no terminal shows, escaped",
         "60 C4\xff\x01",
         {},
         "cannot read \"C4\\xff\\x01\"; " + accepted},
        {"a broken sequence, escaped",
         "\xe2\x99 60",
         {},
         "cannot read \"\\xe2\\x99\"; " + accepted},
        {"a long token, cut short",
         std::string(40, 'z'),
         {},
         "cannot read \"" + std::string(24, 'z') + "…\"; " + accepted},
    };
    for (const Reading &c : cases) {
        const PitchSequenceReading read = readPitchSequence(c.text);
        EXPECT_TRUE(read.refused) << c.what;
        EXPECT_TRUE(read.pitches.empty()) << c.what;
        EXPECT_EQ(accountText(read), c.account) << c.what;
    }
}

TEST(PitchSequence, HoldsAtMostItsLimitOfPitches)
{
    std::string text;
    for (std::size_t i = 0; i < MaxSequencePitches; ++i)
        text += std::to_string(i % 100) + " ";
    const PitchSequenceReading most = readPitchSequence(text);
    EXPECT_FALSE(most.refused);
    EXPECT_EQ(most.pitches.size(), MaxSequencePitches);
    EXPECT_TRUE(accountText(most).find(" … → <") != std::string::npos) << accountText(most);
    const PitchSequenceReading over = readPitchSequence(text + "1");
    EXPECT_TRUE(over.refused);
    EXPECT_EQ(accountText(over), "more than 256 pitches");
    // A text of a million separators and one pitch is read without holding a token each.
    EXPECT_EQ(readPitchSequence(std::string(1 << 20, ',') + "60").pitches, std::vector<int>{60});
}

std::string valueOf(const Fields &fields, std::string_view key)
{
    for (const Field &field : fields)
        if (field.key == key)
            return FieldValueText(field.value, EmptyList::None);
    ADD_FAILURE() << "no field " << key;
    return {};
}

TEST(ContourReport, ListsEveryFieldInOrderAndWritesOneLineEach)
{
    const Fields fields = ContourReportFields(readPitchSequence("C4 E4 D4 G4"));
    std::vector<std::string_view> keys;
    for (const Field &field : fields)
        keys.push_back(field.key);
    EXPECT_EQ(keys, (std::vector<std::string_view>{
                        "read_as", "cseg", "com", "cas", "casv", "ccvi", "ccvii", "inversion",
                        "retrograde", "retrograde_inversion", "prime_form", "prime_form_rule",
                        "class_prime", "reduction", "depth"}));
    EXPECT_EQ(ContourFieldsText(fields),
              "read_as: note names, C4 = MIDI 60: C4 E4 D4 G4 → 60 64 62 67\n"
              "cseg: 0 2 1 3\n"
              "com: 0 1 1 1 | -1 0 -1 1 | -1 1 0 1 | -1 -1 -1 0\n"
              "cas: 1 -1 1\n"
              "casv: 2 1\n"
              "ccvi: 9 1\n"
              "ccvii: 5 1\n"
              "inversion: 3 1 2 0\n"
              "retrograde: 3 1 2 0\n"
              "retrograde_inversion: 0 2 1 3\n"
              "prime_form: 0 2 1 3\n"
              "prime_form_rule: Marvin & Laprade 1987: kept as it is\n"
              "class_prime: 0 2 1 3\n"
              "reduction: 0 2 1 3\n"
              "depth: 0\n");
}

TEST(ContourReport, SaysWhichStepsThePrimeTookAndWhereTheRuleSplitsAClass)
{
    struct Case {
        const char *text;
        std::string rule;
    };
    const Case cases[] = {
        {"<3 0 2 1>", "Marvin & Laprade 1987: inverted ((m-1) - last < first)"},
        {"<1 2 0 3>",
         "Marvin & Laprade 1987: inverted ((m-1) - last < first) and retrograded (last < first)"},
        {"<1 2 0>", "Marvin & Laprade 1987: retrograded (last < first)"},
        {"<1 3 0 3 2 1>",
         "Marvin & Laprade 1987: kept as it is; the rule gives other members of the class "
         "<1 2 3 0 3 1>"},
        {"<1 0 4 2 3>",
         "Marvin & Laprade 1987: kept as it is; the rule gives other members of the class "
         "<1 2 0 4 3>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(valueOf(ContourReportFields(readPitchSequence(c.text)), "prime_form_rule"),
                  c.rule)
            << c.text;
}

TEST(ContourReport, ComparesWithASecondSequenceOrSaysWhyItCannot)
{
    const PitchSequenceReading a = readPitchSequence("<0 3 1 2>");
    const PitchSequenceReading b = readPitchSequence("60 64 62 67");
    const Fields same = ContourReportFields(a, &b);
    EXPECT_EQ(valueOf(same, "with_read_as"), "pitch numbers: 60 64 62 67 → <0 2 1 3>");
    EXPECT_EQ(valueOf(same, "with_cseg"), "0 2 1 3");
    EXPECT_EQ(valueOf(same, "csim"), "5/6");
    EXPECT_EQ(valueOf(same, "csim_value"), "0.833");
    EXPECT_EQ(valueOf(same, "csim_reason"), "n/a");
    const PitchSequenceReading c = readPitchSequence("C4 D4 E4");
    const Fields other = ContourReportFields(a, &c);
    EXPECT_EQ(valueOf(other, "csim"), "n/a");
    EXPECT_EQ(valueOf(other, "csim_value"), "n/a");
    EXPECT_EQ(valueOf(other, "csim_reason"),
              "the contours have 4 and 3 points; CSIM compares contours of one length");
    const PitchSequenceReading one = readPitchSequence("60");
    const Fields single = ContourReportFields(one, &one);
    EXPECT_EQ(valueOf(single, "csim_reason"),
              "a contour of one point has no comparisons to agree on");
    EXPECT_EQ(valueOf(single, "cas"), "none");
    EXPECT_EQ(valueOf(single, "com"), "0");
}

} // namespace
