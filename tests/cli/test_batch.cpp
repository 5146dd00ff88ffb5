// morvane-set --sets, --catalogue and --complex, and morvane-row --rows: one run answers many
// lines exactly as one process per line would, a bad line is reported without ending it, and a
// stream without end runs in flat memory.
#include "calc/setreader.h"
#include "childprocess.h"
#include "cli/fieldjson.h"
#include "endlessstream.h"
#include "readas.h"
#include "runprogram.h"
#include "scratch.h"
#include "theory/commonnames.h"
#include "theory/fields.h"
#include "theory/relations.h"
#include "theory/row.h"
#include "theory/setclasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string numbers(const std::vector<int> &pcs)
{
    std::string text;
    for (const int pc : pcs)
        text += (text.empty() ? "" : " ") + std::to_string(pc);
    return text;
}

// Every non-empty set, one per line, in ascending order of its mask.
std::vector<std::vector<int>> everySet()
{
    std::vector<std::vector<int>> sets;
    for (unsigned mask = 1; mask <= PitchClassSet::AggregateMask; ++mask)
        sets.push_back(PitchClassSet(static_cast<std::uint16_t>(mask)).MemberList());
    return sets;
}

std::string linesOf(const std::vector<std::vector<int>> &sets)
{
    std::string text;
    for (const auto &set : sets)
        text += numbers(set) + "\n";
    return text;
}

// Text answers are separated by one blank line; JSON answers are one line each.
std::string textJoined(const std::vector<std::string> &answers)
{
    std::string text;
    for (const std::string &answer : answers)
        text += (text.empty() ? "" : "\n") + answer;
    return text;
}

std::vector<std::string> splitAnswers(const std::string &out, bool json)
{
    std::vector<std::string> answers;
    std::string current;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (json) {
            answers.push_back(line + "\n");
        } else if (line.empty()) {
            answers.push_back(current);
            current.clear();
        } else {
            current += line + "\n";
        }
    }
    if (!json && !current.empty())
        answers.push_back(current);
    return answers;
}

// Runs program once per line of lines, many at a time, each answer in a file of its own;
// returns the answers in the order of the lines.
std::vector<std::string> onePerProcess(const Scratch &scratch, const std::string &program,
                                       const std::vector<std::string> &lines, bool json)
{
    const fs::path dir = scratch.dir() / (json ? "json" : "text");
    fs::create_directories(dir);
    std::string list;
    for (std::size_t i = 0; i < lines.size(); ++i)
        list += std::to_string(i) + " " + lines[i] + "\n";
    const std::string listFile = scratch.file(json ? "list-json" : "list-text", list);
    const std::string command = "xargs -P 6 -L 1 sh -c 'n=$1; shift; exec \"" + program + "\" " +
                                (json ? "--json " : "") + "\"$@\" > \"" + dir.string() +
                                "/$n\"' sh < '" + listFile + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> answers;
    for (std::size_t i = 0; i < lines.size(); ++i)
        answers.push_back(slurp(dir / std::to_string(i)));
    return answers;
}

TEST(SetsBatch, EverySetAnswersAsTheEngineWritesItsCardInBothForms)
{
    Scratch scratch("morvane-batch");
    const auto sets = everySet();
    const std::string input = scratch.file("sets", linesOf(sets));
    std::vector<std::string> texts;
    std::string jsons;
    for (const auto &set : sets) {
        const SetCard card = ComputeSetCard(set);
        texts.push_back(readAsLine(numbers(set)) + CardText(card));
        jsons += withReadAs(numbers(set), JsonLine(CardJson(card)));
    }
    const Outcome text = runProgram(MORVANE_SET, {"--sets", input});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.err, "");
    EXPECT_TRUE(text.out == textJoined(texts)) << "the text cards differ";
    const Outcome json = runProgram(MORVANE_SET, {"--json", "--sets", "-"}, input);
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.err, "");
    EXPECT_TRUE(json.out == jsons) << "the JSON cards differ";
}

// 200 sets drawn from all of them, each also run as a process of its own.
TEST(SetsBatch, AgreesLineForLineWithOneProcessPerSet)
{
    Scratch scratch("morvane-batch");
    auto sets = everySet();
    std::mt19937 random(20);
    std::shuffle(sets.begin(), sets.end(), random);
    sets.resize(200);
    std::vector<std::string> lines;
    for (const auto &set : sets)
        lines.push_back(numbers(set));
    const std::string input = scratch.file("sample", linesOf(sets));
    for (const bool json : {false, true}) {
        std::vector<std::string> args = {"--sets", input};
        if (json)
            args.insert(args.begin(), "--json");
        const Outcome batch = runProgram(MORVANE_SET, args);
        ASSERT_EQ(batch.status, 0) << batch.err;
        EXPECT_EQ(splitAnswers(batch.out, json), onePerProcess(scratch, MORVANE_SET, lines, json))
            << (json ? "json" : "text");
    }
}

TEST(SetsBatch, ReportsBadLinesWithTheirNumbersAndGoesOn)
{
    Scratch scratch("morvane-batch");
    const std::string longLine(70 * 1024, '0');
    const std::string input =
        scratch.file("mixed", "# a comment\n0 4 7\n\n   \n0 4 x\r\n" + longLine +
                                  "\nC E G\r\n  # indented\n" + "12-2\ndominant seventh");
    const Outcome r = runProgram(MORVANE_SET, {"--json", "--sets", input});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(
        r.out,
        withReadAs("0 4 7", JsonLine(CardJson(ComputeSetCard(std::vector<int>{0, 4, 7})))) +
            withReadAs("C E G", JsonLine(CardJson(ComputeSetCard(std::vector<int>{0, 4, 7})))) +
            withReadAs("dominant seventh",
                       JsonLine(CardJson(ComputeSetCard(std::vector<int>{0, 4, 7, 10})))));
    EXPECT_EQ(r.err, "morvane-set: line 5 of " + input + ": " + accountText(readSet("0 4 x")) +
                         "\n"
                         "morvane-set: line 6 of " +
                         input +
                         ": longer than 64 KiB, passed over\n"
                         "morvane-set: line 9 of " +
                         input + ": " + accountText(readSet("12-2")) + "\n");
}

// A line of 64 MiB, then many sets, from a pipe: the long line is passed over without being
// held, and memory stays flat while the sets stream through.
TEST(SetsBatch, AnEndlessStreamRunsInFlatMemory)
{
    Scratch scratch("morvane-batch");
    const std::string errors = (scratch.dir() / "errors").string();
    const StreamOutcome run = RunEndlessStream(MORVANE_SET, {"--json", "--sets", "-"}, '0',
                                               "0 4 7\n", "1 2 3 5 8\n", StreamedLines, errors);
    EXPECT_EQ(run.status, 1);
    EXPECT_LT(run.peakKib, MemoryBoundKib);
    EXPECT_EQ(run.errors,
              "morvane-set: line 1 of standard input: longer than 64 KiB, passed over\n");
}

TEST(SetsBatch, WithAppliesToEveryLine)
{
    Scratch scratch("morvane-batch");
    const std::string input = scratch.file("two", "0 4 7\n0 1 3\n");
    const Outcome r = runProgram(MORVANE_SET, {"--sets", input, "--with", "0", "3", "7"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<int> with{0, 3, 7};
    const std::string reading = readAsLine("0 3 7", "with_read_as");
    EXPECT_EQ(r.out, readAsLine("0 4 7") + reading +
                         ComparisonText(ComputeSetCard(std::vector<int>{0, 4, 7}), with) + "\n" +
                         readAsLine("0 1 3") + reading +
                         ComparisonText(ComputeSetCard(std::vector<int>{0, 1, 3}), with));
}

TEST(SetsBatch, AnEmptyInputPrintsNothing)
{
    const Outcome r = runProgram(MORVANE_SET, {"--sets", "-"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

TEST(SetsBatch, RefusesWhatCannotGoWithIt)
{
    struct Case {
        const char *what;
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {"no file",
         {"--sets"},
         2,
         "morvane-set: --sets needs a file name, or - for standard input (see --help)\n"},
        {"a set as well",
         {"--sets", "-", "0", "4"},
         2,
         "morvane-set: --sets reads its sets from the file: '0' (see --help)\n"},
        {"a picture",
         {"--sets", "-", "--midi", "x.mid"},
         2,
         "morvane-set: pictures and sound are written for one set only, without --sets, "
         "--catalogue or --complex (see --help)\n"},
        {"two files, of which only the last was read",
         {"--sets", "a.txt", "--sets", "b.txt"},
         2,
         "morvane-set: --sets given twice ('a.txt' and 'b.txt'): one file at a time (see "
         "--help)\n"},
        {"two at once",
         {"--sets", "-", "--catalogue"},
         2,
         "morvane-set: --sets, --catalogue and --complex go one at a time (see --help)\n"},
        {"a missing file",
         {"--sets", "/nonexistent/sets"},
         1,
         "morvane-set: cannot read '/nonexistent/sets': No such file or directory\n"},
    };
    for (const Case &c : cases) {
        const Outcome r = runProgram(MORVANE_SET, c.args);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
    }
}

TEST(Catalogue, PrintsTheCardOfEveryClassInForteOrder)
{
    const auto classes = SetClassesInForteOrder();
    std::vector<std::string> texts;
    std::string jsons;
    for (const SetClassEntry &entry : classes) {
        const SetCard card = ComputeSetCard(entry.prime);
        EXPECT_EQ(card.forte_name, entry.name);
        texts.push_back(CardText(card));
        jsons += JsonLine(CardJson(card));
    }
    const Outcome text = runProgram(MORVANE_SET, {"--catalogue"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, textJoined(texts));
    const Outcome json = runProgram(MORVANE_SET, {"--catalogue", "--json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, jsons);
    EXPECT_EQ(splitAnswers(json.out, true).size(), 224u);
    EXPECT_TRUE(json.out.starts_with("{\"set\": [], \"cardinality\": 0,"));
}

TEST(Complex, Of6Z44In92And46Classes)
{
    const Outcome r = runProgram(MORVANE_SET, {"--complex", "6-Z44"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::istringstream in(r.out);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "read_as: Forte name: 6-Z44 → 0 1 2 5 6 9");
    std::getline(in, line);
    EXPECT_EQ(line, "set_class: 6-Z44");
    std::getline(in, line);
    EXPECT_EQ(line, "k_size: 92");
    std::getline(in, line);
    EXPECT_TRUE(line.starts_with("k: 0-1 1-1 2-1 ")) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 92);
    std::getline(in, line);
    EXPECT_EQ(line, "kh_size: 46");
    std::getline(in, line);
    EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 46);
    // Any form of the class gives the same complexes.
    const Outcome json =
        runProgram(MORVANE_SET, {"--json", "--complex", "0", "3", "4", "7", "10", "11"});
    EXPECT_EQ(json.status, 0);
    EXPECT_TRUE(
        json.out.starts_with("{\"read_as\": \"pitch classes: 0 3 4 7 10 11 → 0 3 4 7 10 11\", "
                             "\"set_class\": \"6-Z44\", \"k_size\": 92, \"k\": [\"0-1\", "))
        << json.out;
    EXPECT_NE(json.out.find("\"kh_size\": 46"), std::string::npos);
}

TEST(RowsBatch, AgreesWithOneProcessPerRowAndWithTheEngine)
{
    Scratch scratch("morvane-batch");
    std::mt19937 random(12);
    std::vector<std::string> lines;
    std::string input;
    std::vector<std::string> texts;
    std::string jsons;
    for (int i = 0; i < 300; ++i) {
        std::vector<int> row(12);
        for (int pc = 0; pc < 12; ++pc)
            row[static_cast<std::size_t>(pc)] = pc;
        std::shuffle(row.begin(), row.end(), random);
        const auto read = ReadRow(row);
        lines.push_back(numbers(row));
        texts.push_back(readAsLine(lines.back()) + RowText(*read));
        jsons += withReadAs(lines.back(), JsonLine(RowJson(*read)));
        input += lines.back() + "\n";
    }
    const std::string file = scratch.file("rows", input);
    const Outcome text = runProgram(MORVANE_ROW, {"--rows", file});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, textJoined(texts));
    const Outcome json = runProgram(MORVANE_ROW, {"--rows", "-", "--json"}, file);
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out, jsons);
    lines.resize(60);
    for (const bool asJson : {false, true}) {
        const auto batch = splitAnswers(asJson ? json.out : text.out, asJson);
        EXPECT_EQ(std::vector<std::string>(batch.begin(), batch.begin() + 60),
                  onePerProcess(scratch, MORVANE_ROW, lines, asJson));
    }
}

TEST(RowsBatch, ReportsBadLinesWithTheirNumbersAndGoesOn)
{
    Scratch scratch("morvane-batch");
    const std::string input =
        scratch.file("rows", "# rows\n0 1 2\n0e78312t6549\n0 1 2 3 4 5 6 7 8 9 10 10\n");
    const Outcome r = runProgram(MORVANE_ROW, {"--json", "--rows", input});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              withReadAs("0 1 2", JsonLine(RowJson(*ReadSegment(std::vector<int>{0, 1, 2})))) +
                  withReadAs("0e78312t6549", JsonLine(RowJson(*ReadRow(std::vector<int>{
                                                 0, 11, 7, 8, 3, 1, 2, 10, 6, 5, 4, 9})))));
    EXPECT_EQ(r.err,
              "morvane-row: line 4 of " + input + ": " +
                  SegmentRequirement(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}) +
                  "\n");
}

// --to and the array apply to every line; a line of another length than --to's is reported.
TEST(RowsBatch, OptionsApplyToEveryLine)
{
    Scratch scratch("morvane-batch");
    const std::string input = scratch.file("rows", "11 10 2\n0 1 2 3\n3 7 6\n");
    const Outcome r =
        runProgram(MORVANE_ROW, {"--rows", input, "--rotational-array", "--to", "8", "4", "5"});
    EXPECT_EQ(r.status, 1);
    const std::vector<int> to{8, 4, 5};
    const auto report = [&](const std::string &text) {
        const RowProperties row = *ReadSegment(readSet(text).pitchClasses);
        Fields fields = RowFields(row);
        fields.push_back({"to_read_as", "", readSet("8 4 5").readAs});
        for (Field &field : FormsMappingFields(row, to))
            fields.push_back(std::move(field));
        for (Field &field : RotationalArrayFields(row, ArrayTransposition::ToFirst))
            fields.push_back(std::move(field));
        return readAsLine(text) + FieldsText(fields, EmptyList::None);
    };
    EXPECT_EQ(r.out, report("11 10 2") + "\n" + report("3 7 6"));
    // Webern, Op. 24: the third trichord is R5 of the first (Straus, ch. 6, derived rows).
    EXPECT_NE(r.out.find("forms_fixed_zero: R5\n"), std::string::npos);
    EXPECT_EQ(r.err,
              "morvane-row: line 2 of " + input +
                  ": --to: the first is a segment of 4 and the second a segment of 3: a form "
                  "maps a segment only onto one of its own length\n");
}

// Rows stream from a pipe with every option in flat memory, after a line of 64 MiB that is
// passed over without being held.
TEST(RowsBatch, AnEndlessStreamRunsInFlatMemory)
{
    Scratch scratch("morvane-batch");
    const std::string errors = (scratch.dir() / "errors").string();
    const StreamOutcome run =
        RunEndlessStream(MORVANE_ROW,
                         {"--json", "--multiplication", "--rotational-array", "--rows", "-", "--to",
                          "0 11 7 8 3 1 2 10 6 5 4 9"},
                         '0', "5 4 0 9 7 2 8 1 3 6 10 11\n", "8 9 1 0 5 7 6 10 2 3 4 11\n",
                         StreamedLines / 10, errors);
    EXPECT_EQ(run.status, 1);
    EXPECT_LT(run.peakKib, MemoryBoundKib);
    EXPECT_EQ(run.errors,
              "morvane-row: line 1 of standard input: longer than 64 KiB, passed over\n");
}

// From a pipe, each row's answer comes out before the next row goes in, a row or a segment
// of any length, and a line that is neither is answered on standard error while the stream
// goes on.
TEST(RowsBatch, FromAPipeAnswersEachLineAsItIsRead)
{
    ChildProcess child(MORVANE_ROW, {"--json", "--rotational-array", "--rows", "-"},
                       {.pipeInput = true, .pipeOutput = true});
    for (const char *line : {"0 11 7 8 3 1 2 10 6 5 4 9", "11 10 2", "0 1 1", "4 5 7 1"}) {
        ASSERT_TRUE(child.write(line + std::string("\n")));
        if (std::string_view(line) == "0 1 1")
            continue; // refused: its message goes to standard error, and the next line follows
        const auto read = ReadSegment(readSet(line).pitchClasses);
        Fields fields = RowFields(*read);
        for (Field &field : RotationalArrayFields(*read, ArrayTransposition::ToFirst))
            fields.push_back(std::move(field));
        EXPECT_EQ(child.lineOfOutput(), withReadAs(line, JsonLine(JsonOf(fields)))) << line;
    }
    child.closeInput();
    EXPECT_EQ(child.lineOfOutput(), "");
    EXPECT_EQ(child.wait(), 1);
}

// The manual's table of common names is the program's, row for row.
TEST(Manual, ListsEveryCommonNameAsTheTableHasIt)
{
    const std::string manual = slurp(MORVANE_MANUAL);
    std::size_t rows = 0;
    for (const CommonName &name : CommonNames()) {
        const std::string row = "<tr><td>" + std::string(name.name) + "</td><td>" +
                                std::string(name.spelling) + "</td><td>" +
                                std::string(name.forteName) + "</td><td>" +
                                (name.wholeClass ? "the class" : "its transpositions") + "</td>";
        EXPECT_NE(manual.find(row), std::string::npos) << row;
        ++rows;
    }
    const std::size_t table = manual.find("<h3 id=\"commonnames\">");
    ASSERT_NE(table, std::string::npos);
    const std::size_t end = manual.find("</table>", table);
    std::size_t shown = 0;
    for (std::size_t at = table; (at = manual.find("<tr><td>", at)) < end; ++at)
        ++shown;
    EXPECT_EQ(shown, rows);
}

} // namespace
