// morvane-row run as a process: it prints the engine's text and JSON forms of a row or a shorter
// segment, with the forms mapping it onto a second one and its rotational array as the options
// ask, and refuses what is not a segment, and options that do not go together, with the
// engine's own words.
#include "cli/fieldjson.h"
#include "readas.h"
#include "runprogram.h"
#include "theory/fields.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

Outcome run(const std::vector<std::string> &args)
{
    return runProgram(MORVANE_ROW, args);
}

const std::vector<int> Berg = {5, 4, 0, 9, 7, 2, 8, 1, 3, 6, 10, 11};

// What the program is to print for segment, written as text, with the options' fields: the
// engine's fields, in the order the report lists them.
struct Report {
    std::string text;
    std::vector<int> segment;
    FormsSearched searched = FormsSearched::Ordinary;
    std::optional<std::pair<std::string, std::vector<int>>> to = std::nullopt; // written, read
    std::optional<ArrayTransposition> array = std::nullopt;

    Fields fields(const RowProperties &row) const
    {
        Fields fields = RowFields(row);
        fields.insert(fields.begin(), {"read_as", "", readSet(text).readAs});
        if (to) {
            fields.push_back({"to_read_as", "", readSet(to->first).readAs});
            for (Field &field : FormsMappingFields(row, to->second))
                fields.push_back(std::move(field));
        }
        if (array)
            for (Field &field : RotationalArrayFields(row, *array))
                fields.push_back(std::move(field));
        return fields;
    }
    std::string out(bool json) const
    {
        const RowProperties row = *ReadSegment(segment, searched);
        return json ? JsonLine(JsonOf(fields(row))) : FieldsText(fields(row), EmptyList::None);
    }
};

} // namespace

TEST(MorvaneRow, PrintsTheRowAsTheEngineWritesIt)
{
    const auto row = ReadRow(Berg);
    ASSERT_TRUE(row);
    const struct {
        const char *what;
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {"separate arguments",
         {"5", "4", "0", "9", "7", "2", "8", "1", "3", "6", "10", "11"},
         readAsLine("5 4 0 9 7 2 8 1 3 6 10 11") + RowText(*row)},
        {"one text with commas",
         {"5,4,0,9,7,2,8,1,3,6,10,11"},
         readAsLine("5,4,0,9,7,2,8,1,3,6,10,11") + RowText(*row)},
        {"mixed, as JSON",
         {"--json", "5 4 0 9", "7,2,8", "1", "3", "6", "10,11"},
         withReadAs("5 4 0 9 7,2,8 1 3 6 10,11", JsonLine(RowJson(*row)))},
        {"note names",
         {"F E C A G D Ab Db Eb F# Bb B"},
         readAsLine("F E C A G D Ab Db Eb F# Bb B") + RowText(*row)},
        {"pitch numbers",
         {"65 64 60 69 67 62 68 61 63 66 70 71"},
         readAsLine("65 64 60 69 67 62 68 61 63 66 70 71") + RowText(*row)},
        {"a row of the matrix",
         {"P5 5 4 0 9 7 2 8 1 3 6 10 11 R5"},
         readAsLine("P5 5 4 0 9 7 2 8 1 3 6 10 11 R5") + RowText(*row)},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.err, "") << c.what;
    }
}

TEST(MorvaneRow, RefusesWhatIsNotARow)
{
    const struct {
        const char *what;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"a number with a sign",
         {"0", "-1"},
         "morvane-row: " + accountText(readSet("0 -1")) + " (see --help)\n"},
        {"a word", {"0,4,x"}, "morvane-row: " + accountText(readSet("0,4,x")) + " (see --help)\n"},
        {"an unknown option",
         {"--flats", "0"},
         "morvane-row: unknown option '--flats' (see --help)\n"},
        {"the empty set", {"0-1"}, "morvane-row: " + SegmentRequirement(std::vector<int>{}) + "\n"},
        {"a row with a pitch class typed twice, named",
         {"0 1 2 3 4 5 6 7 8 9 10 10"},
         "morvane-row: pitch classes repeated: 10; as a row, 11 missing (a segment has 1 to 12 "
         "different pitch classes)\n"},
        {"a triad with a note twice",
         {"C E G E"},
         "morvane-row: " + SegmentRequirement(std::vector{0, 4, 7, 4}) + "\n"},
        {"nothing after --to",
         {"0 1 2", "--to"},
         "morvane-row: no pitch classes given after --to (see --help)\n"},
        {"a word after --to",
         {"0 1 2", "--to", "0 x"},
         "morvane-row: after --to: " + accountText(readSet("0 x")) + " (see --help)\n"},
        {"a repeat after --to",
         {"0 1 2", "--to", "3 4 3"},
         "morvane-row: after --to: " + SegmentRequirement(std::vector{3, 4, 3}) + "\n"},
        {"a --to segment of another length",
         {"0 1 2", "--to", "0 1"},
         "morvane-row: --to: the first is a segment of 3 and the second a segment of 2: a form "
         "maps a segment only onto one of its own length\n"},
        {"a row mapped onto a segment",
         {"5 4 0 9 7 2 8 1 3 6 10 11", "--to", "5 4 0 9 7 2 8 1 3 6 10"},
         "morvane-row: --to: the first is a row and the second a segment of 11: a form maps a "
         "segment only onto one of its own length\n"},
        {"--to twice",
         {"0 1 2", "--to", "3 4 5", "--to", "6 7 8"},
         "morvane-row: --to is given twice (see --help)\n"},
        {"--untransposed without the array",
         {"--untransposed", "0 1 2"},
         "morvane-row: --untransposed says how --rotational-array transposes its rows: give "
         "--rotational-array too (see --help)\n"},
        {"--to-zero without the array",
         {"0 1 2", "--to-zero"},
         "morvane-row: --to-zero says how --rotational-array transposes its rows: give "
         "--rotational-array too (see --help)\n"},
        {"both transpositions of the array",
         {"--rotational-array", "--untransposed", "--to-zero", "0 1 2"},
         "morvane-row: --untransposed and --to-zero go one at a time (see --help)\n"},
        {"a row beside --rows",
         {"--rows", "-", "0 1 2"},
         "morvane-row: --rows reads its rows from the file: '0 1 2' (see --help)\n"},
        {"an option's bytes escaped",
         {"--\x1b[31m", "0"},
         "morvane-row: unknown option '--\\x1b[31m' (see --help)\n"},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
    }
}

TEST(MorvaneRow, HelpNamesTheOptions)
{
    const Outcome r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Usage: morvane-row [--json] [--multiplication]"), std::string::npos);
    for (const char *option : {"--to ROW", "--multiplication", "--rotational-array",
                               "--untransposed", "--to-zero", "--rows FILE", "--version"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    // The two labellings, as they are defined.
    for (const char *said : {"fixed zero    Pn and In begin on pitch class n",
                             "Rn is\n                the retrograde of Pn",
                             "movable zero  P0 is ROW itself and I0 its inversion beginning on "
                             "ROW's first pitch class",
                             "a\n                movable-zero label is the fixed-zero label less "
                             "ROW's first pitch class",
                             "(Kostka & Payne; music21's original-centred labels)",
                             "(Straus; music21's zero-centred labels)"})
        EXPECT_NE(r.out.find(said), std::string::npos) << said;
}

TEST(MorvaneRow, SegmentsAndTheOptionsPrintTheEnginesFields)
{
    const std::vector<int> op26 = {3, 7, 9, 11, 1, 0, 10, 2, 4, 6, 8, 5};
    const struct {
        const char *what;
        std::vector<std::string> args;
        Report report;
    } cases[] = {
        {"one pitch class", {"7"}, {"7", {7}}},
        {"a triad", {"0", "4", "7"}, {"0 4 7", {0, 4, 7}}},
        {"a row with a note missing: a segment of 11",
         {"5 4 0 9 7 2 8 1 3 6 10"},
         {"5 4 0 9 7 2 8 1 3 6 10", {5, 4, 0, 9, 7, 2, 8, 1, 3, 6, 10}}},
        // music21's documentation of zeroCenteredTransformation: Schoenberg's Op. 26 row at R8.
        {"Op. 26 onto its R8",
         {"3 7 9 11 1 0 10 2 4 6 8 5", "--to", "10 1 11 9 7 3 5 6 4 2 0 8"},
         {"3 7 9 11 1 0 10 2 4 6 8 5", op26, FormsSearched::Ordinary,
          std::pair{std::string("10 1 11 9 7 3 5 6 4 2 0 8"),
                    std::vector<int>{10, 1, 11, 9, 7, 3, 5, 6, 4, 2, 0, 8}}}},
        {"Webern's trichords, Op. 24, in note names",
         {"B Bb D", "--to", "Eb", "G", "F#"},
         {"B Bb D",
          {11, 10, 2},
          FormsSearched::Ordinary,
          std::pair{std::string("Eb G F#"), std::vector<int>{3, 7, 6}}}},
        {"the chromatic scale onto the circle of fifths, with M5 and M7",
         {"--multiplication", "0 1 2 3 4 5 6 7 8 9 10 11", "--to", "0 7 2 9 4 11 6 1 8 3 10 5"},
         {"0 1 2 3 4 5 6 7 8 9 10 11",
          {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
          FormsSearched::WithMultiplication,
          std::pair{std::string("0 7 2 9 4 11 6 1 8 3 10 5"),
                    std::vector<int>{0, 7, 2, 9, 4, 11, 6, 1, 8, 3, 10, 5}}}},
        {"a segment onto one no form reaches",
         {"0 1 3", "--to", "0 1 2"},
         {"0 1 3",
          {0, 1, 3},
          FormsSearched::Ordinary,
          std::pair{std::string("0 1 2"), std::vector<int>{0, 1, 2}}}},
        {"a hexachord's array",
         {"--rotational-array", "2 3 5 9 7 8"},
         {"2 3 5 9 7 8",
          {2, 3, 5, 9, 7, 8},
          FormsSearched::Ordinary,
          std::nullopt,
          ArrayTransposition::ToFirst}},
        {"untransposed",
         {"2 3 5 9 7 8", "--rotational-array", "--untransposed"},
         {"2 3 5 9 7 8",
          {2, 3, 5, 9, 7, 8},
          FormsSearched::Ordinary,
          std::nullopt,
          ArrayTransposition::Untransposed}},
        {"to zero, with everything else",
         {"--to-zero", "--multiplication", "--rotational-array", "0 3 6 9", "--to", "0 9 6 3"},
         {"0 3 6 9",
          {0, 3, 6, 9},
          FormsSearched::WithMultiplication,
          std::pair{std::string("0 9 6 3"), std::vector<int>{0, 9, 6, 3}},
          ArrayTransposition::ToZero}},
    };
    for (const auto &c : cases)
        for (const bool json : {false, true}) {
            std::vector<std::string> args = c.args;
            if (json)
                args.insert(args.begin(), "--json");
            const Outcome r = run(args);
            EXPECT_EQ(r.status, 0) << c.what;
            EXPECT_EQ(r.out, c.report.out(json)) << c.what;
            EXPECT_EQ(r.err, "") << c.what;
        }
}

// The first line after how it was read says what was read, so that a row typed with a note
// missing shows at once; the JSON object's kind likewise.
TEST(MorvaneRow, KindIsTheLineAfterReadAs)
{
    const Outcome eleven = run({"0 11 7 8 3 1 2 10 6 5 4"});
    EXPECT_EQ(eleven.out.substr(eleven.out.find('\n') + 1, 23), "kind: segment of 11\nmat");
    const Outcome row = run({"0 11 7 8 3 1 2 10 6 5 4 9"});
    EXPECT_EQ(row.out.substr(row.out.find('\n') + 1, 10), "kind: row\n");
    const Json json = Json::parse(run({"--json", "0 11 7 8 3 1 2 10 6 5 4"}).out);
    EXPECT_EQ(std::next(json.begin())->get<std::string>(), "segment of 11");
    EXPECT_EQ(std::next(json.begin()).key(), "kind");
    EXPECT_EQ(json.at("matrix").at("cells").size(), 11u);
    EXPECT_TRUE(json.at("p_combinatorial").is_null());
    EXPECT_NE(json.at("twelve_tone_reason").get<std::string>().find("segment of 11"),
              std::string::npos);
}

// The forms found, as published: the chromatic scale from D onto the descending one from Ab,
// I8 and R9 with fixed zero, I6 and R7 with movable zero (music21's documentation of
// findZeroCenteredTransformations and findOriginalCenteredTransformations).
TEST(MorvaneRow, FormsMappingAsPublished)
{
    const Json json = Json::parse(
        run({"--json", "2 3 4 5 6 7 8 9 10 11 0 1", "--to", "8 7 6 5 4 3 2 1 0 11 10 9"}).out);
    EXPECT_EQ(json.at("forms_fixed_zero"), Json::array({"I8", "R9"}));
    EXPECT_EQ(json.at("forms_movable_zero"), Json::array({"I6", "R7"}));
    EXPECT_EQ(json.at("to"), Json::array({8, 7, 6, 5, 4, 3, 2, 1, 0, 11, 10, 9}));
    // Webern, Symphony Op. 21: its own RT6 (P9 R3; P0 R6).
    const Json op21 = Json::parse(run({"--json", "9 6 7 8 4 5 11 10 2 1 0 3"}).out);
    EXPECT_EQ(op21.at("invariances_fixed_zero"), Json::array({"P9", "R3"}));
    EXPECT_EQ(op21.at("invariances_movable_zero"), Json::array({"P0", "R6"}));
}

TEST(MorvaneRow, WithoutARowPrintsItsUsage)
{
    const std::string usage = run({"--help"}).out;
    for (const auto &args : {std::vector<std::string>{}, std::vector<std::string>{"--json"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, usage);
    }
}

TEST(MorvaneRow, Version)
{
    const Outcome r = run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "morvane-row " MORVANE_VERSION "\n");
}
