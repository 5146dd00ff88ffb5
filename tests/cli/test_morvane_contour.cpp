// morvane-contour: one sequence, a comparison, and a batch of them, in both forms; what it
// refuses; a batch streams, one line in and one line out, in flat memory.
#include "calc/contourreport.h"
#include "calc/pitchsequence.h"
#include "childprocess.h"
#include "endlessstream.h"
#include "runprogram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

std::string reportOf(const std::string &text)
{
    return ContourFieldsText(ContourReportFields(readPitchSequence(text)));
}

std::string scratchFile(const std::string &name, const std::string &bytes)
{
    const fs::path path = fs::temp_directory_path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

TEST(MorvaneContour, PrintsTheEnginesReportOfTheArgumentsJoined)
{
    const Outcome r = runProgram(MORVANE_CONTOUR, {"C4", "E4", "D4", "G4"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, reportOf("C4 E4 D4 G4"));
    EXPECT_TRUE(r.out.starts_with("read_as: note names, C4 = MIDI 60: C4 E4 D4 G4 → "
                                  "60 64 62 67\ncseg: 0 2 1 3\n"))
        << r.out;
    // Negative pitch numbers are pitches, not options.
    const Outcome below = runProgram(MORVANE_CONTOUR, {"0", "-5", "-1"});
    EXPECT_EQ(below.status, 0) << below.err;
    EXPECT_EQ(below.out, reportOf("0 -5 -1"));
}

TEST(MorvaneContour, JsonHasEveryKeyInOrderWithTypedValues)
{
    const Outcome r = runProgram(MORVANE_CONTOUR, {"--json", "<1 2 3 0 3 1>"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    const Json json = Json::parse(r.out);
    std::vector<std::string> keys;
    for (const auto &member : json.items())
        keys.push_back(member.key());
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "read_as", "cseg", "com", "cas", "casv", "ccvi", "ccvii", "inversion",
                        "retrograde", "retrograde_inversion", "prime_form", "prime_form_rule",
                        "class_prime", "reduction", "depth"}));
    EXPECT_EQ(json["read_as"], "contour: <1 2 3 0 3 1> → <1 2 3 0 3 1>");
    EXPECT_EQ(json["cseg"], Json::parse("[1, 2, 3, 0, 3, 1]"));
    EXPECT_EQ(json["com"][0], Json::parse("[0, 1, 1, -1, 1, 0]"));
    EXPECT_EQ(json["com"].size(), 6u);
    EXPECT_EQ(json["cas"], Json::parse("[1, 1, -1, 1, -1]"));
    EXPECT_EQ(json["casv"], Json::parse("[3, 2]"));
    // Marvin & Laprade 1987, Figure 14: the inversion subtracts from the highest rank.
    EXPECT_EQ(json["inversion"], Json::parse("[2, 1, 0, 3, 0, 2]"));
    EXPECT_EQ(json["retrograde_inversion"], Json::parse("[2, 0, 3, 0, 1, 2]"));
    EXPECT_EQ(json["prime_form"], Json::parse("[1, 2, 3, 0, 3, 1]"));
    EXPECT_EQ(json["class_prime"], Json::parse("[1, 2, 3, 0, 3, 1]"));
    EXPECT_TRUE(json["depth"].is_number_integer());
}

TEST(MorvaneContour, WithComparesAndSaysWhenItCannot)
{
    const Outcome r = runProgram(MORVANE_CONTOUR, {"--json", "<0 3 1 2>", "--with", "<0 2 1 3>"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Json json = Json::parse(r.out);
    EXPECT_EQ(json["with_cseg"], Json::parse("[0, 2, 1, 3]"));
    EXPECT_EQ(json["csim"], "5/6");
    EXPECT_TRUE(r.out.find("\"csim_value\": 0.833,") != std::string::npos) << r.out;
    EXPECT_TRUE(json["csim_reason"].is_null());
    const Outcome other = runProgram(MORVANE_CONTOUR, {"--json", "60 62 64", "--with", "C4 D4"});
    ASSERT_EQ(other.status, 0) << other.err;
    const Json unequal = Json::parse(other.out);
    EXPECT_TRUE(unequal["csim"].is_null());
    EXPECT_TRUE(unequal["csim_value"].is_null());
    EXPECT_EQ(unequal["csim_reason"],
              "the contours have 3 and 2 points; CSIM compares contours of one length");
    const Outcome text = runProgram(MORVANE_CONTOUR, {"60 62 64", "--with", "C4", "D4"});
    const PitchSequenceReading a = readPitchSequence("60 62 64"), b = readPitchSequence("C4 D4");
    EXPECT_EQ(text.out, ContourFieldsText(ContourReportFields(a, &b)));
    EXPECT_TRUE(text.out.ends_with("csim: n/a\ncsim_value: n/a\ncsim_reason: the contours have 3 "
                                   "and 2 points; CSIM compares contours of one length\n"));
}

TEST(MorvaneContour, RefusesWithTheReasonAndTheToken)
{
    struct Case {
        const char *what;
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {"a note name among numbers",
         {"60", "C4"},
         "morvane-contour: \"C4\" is a note name among numbers: it is MIDI 60, or 0 from middle "
         "C, so the numbers could be either; write all as note names or all as numbers (see "
         "--help)\n"},
        {"an escaped byte",
         {"60", "6\x7f"},
         "morvane-contour: " + accountText(readPitchSequence("60 6\x7f")) + " (see --help)\n"},
        {"a bad second sequence",
         {"60", "62", "--with", "E"},
         "morvane-contour: after --with: " + accountText(readPitchSequence("E")) +
             " (see --help)\n"},
        {"nothing after --with",
         {"60", "--with"},
         "morvane-contour: no pitches given after --with (see --help)\n"},
        {"--with twice",
         {"60", "--with", "61", "--with", "62"},
         "morvane-contour: --with is given twice (see --help)\n"},
        {"an unknown option",
         {"--contour"},
         "morvane-contour: unknown option '--contour' (see --help)\n"},
        {"no file for --contours",
         {"--contours"},
         "morvane-contour: --contours needs a file name, or - for standard input (see --help)\n"},
        {"a sequence as well as --contours",
         {"--contours", "-", "60"},
         "morvane-contour: --contours reads its sequences from the file: '60' (see --help)\n"},
    };
    for (const Case &c : cases) {
        const Outcome r = runProgram(MORVANE_CONTOUR, c.args);
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
    }
    EXPECT_NE(accountText(readPitchSequence("60 6\x7f")).find("\\x7f"), std::string::npos);
    const Outcome bare = runProgram(MORVANE_CONTOUR, {});
    EXPECT_EQ(bare.status, 2);
    EXPECT_TRUE(bare.err.starts_with("Usage: morvane-contour")) << bare.err;
}

TEST(MorvaneContour, HelpStatesMarvinAndLapradesCaveatAndVersionTheVersion)
{
    const Outcome help = runProgram(MORVANE_CONTOUR, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: morvane-contour [--json] SEQUENCE..."));
    EXPECT_NE(help.out.find("The rule can give two members of one class different primes"),
              std::string::npos);
    const Outcome version = runProgram(MORVANE_CONTOUR, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("morvane-contour ") + MORVANE_VERSION + "\n");
}

TEST(MorvaneContour, ContoursAnswersEveryLineAndReportsBadOnesByNumber)
{
    const std::string input =
        scratchFile("morvane-contour-lines-" + std::to_string(::getpid()),
                    "# melodies\n60 64 62\n\nC4 E\r\n<0 2 1 3>\r\n   # indented\n" +
                        std::string(70 * 1024, '1') + "\nBb3 D4");
    const Outcome text = runProgram(MORVANE_CONTOUR, {"--contours", input});
    EXPECT_EQ(text.status, 1);
    EXPECT_EQ(text.out,
              reportOf("60 64 62") + "\n" + reportOf("<0 2 1 3>") + "\n" + reportOf("Bb3 D4"));
    EXPECT_EQ(text.err, "morvane-contour: line 4 of " + input + ": " +
                            accountText(readPitchSequence("C4 E")) +
                            "\nmorvane-contour: line 7 of " + input +
                            ": longer than 64 KiB, passed over\n");
    const Outcome json =
        runProgram(MORVANE_CONTOUR, {"--json", "--contours", "-", "--with", "0 1 2"}, input);
    EXPECT_EQ(json.status, 1);
    std::istringstream lines(json.out);
    std::vector<Json> answers;
    for (std::string line; std::getline(lines, line);)
        answers.push_back(Json::parse(line));
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["csim"], "2/3");
    EXPECT_TRUE(answers[1]["csim"].is_null());
    EXPECT_EQ(answers[2]["with_cseg"], Json::parse("[0, 1, 2]"));
    std::filesystem::remove(input);
}

// A line of 64 MiB, then many sequences, from a pipe: the long line is passed over without
// being held, and memory stays flat while the sequences stream through.
TEST(MorvaneContour, AnEndlessStreamRunsInFlatMemory)
{
    const std::string errors =
        (fs::temp_directory_path() / ("morvane-contour-errors-" + std::to_string(::getpid())))
            .string();
    const StreamOutcome run = RunEndlessStream(MORVANE_CONTOUR, {"--json", "--contours", "-"}, '6',
                                               "C4 E4 D4 G4 F4 A4 G4 C5\n", "<0 3 1 2 4 2 5 1 0>\n",
                                               StreamedLines, errors);
    EXPECT_EQ(run.status, 1);
    EXPECT_LT(run.peakKib, MemoryBoundKib);
    EXPECT_EQ(run.errors,
              "morvane-contour: line 1 of standard input: longer than 64 KiB, passed over\n");
    std::filesystem::remove(errors);
}

// From a pipe, each line's answer comes out before the next line goes in, so a program can
// hold a conversation with it.
TEST(MorvaneContour, FromAPipeAnswersEachLineAsItIsRead)
{
    ChildProcess child(MORVANE_CONTOUR, {"--json", "--contours", "-"},
                       {.pipeInput = true, .pipeOutput = true});
    ASSERT_TRUE(child.write("C4 E4 D4\n"));
    const std::string answer = child.lineOfOutput();
    EXPECT_EQ(Json::parse(answer)["cseg"], Json::parse("[0, 2, 1]")) << answer;
    ASSERT_TRUE(child.write("<0 2 1 3>\n"));
    EXPECT_EQ(Json::parse(child.lineOfOutput())["cseg"], Json::parse("[0, 2, 1, 3]"));
    child.closeInput();
    EXPECT_EQ(child.lineOfOutput(), "");
    EXPECT_EQ(child.wait(), 0);
}

std::string unescaped(std::string text)
{
    const std::pair<const char *, const char *> entities[] = {
        {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&rarr;", "\u2192"}, {"&amp;", "&"}};
    for (const auto &[entity, character] : entities)
        for (std::size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1))
            text.replace(at, std::string_view(entity).size(), character);
    return text;
}

// The manual's examples of morvane-contour, run by the shell as it writes them, print what it
// shows; and it names every field of the report.
TEST(MorvaneContour, TheManualsExamplesPrintWhatItShowsAndItNamesEveryField)
{
    const std::string html = slurp(MORVANE_MANUAL);
    const std::regex example(R"(<pre class="term">\$ (morvane-contour[^\n]*)\n([^<]*)</pre>)");
    const std::string programs = fs::path(MORVANE_CONTOUR).parent_path().string();
    int examples = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), example);
         it != std::sregex_iterator(); ++it, ++examples) {
        const std::string command = unescaped((*it)[1]);
        const std::string line = "PATH='" + programs + "':\"$PATH\"; " + command;
        std::string out;
        if (FILE *pipe = ::popen(line.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                out.append(buffer, n);
            ::pclose(pipe);
        }
        EXPECT_EQ(out, unescaped((*it)[2])) << command;
    }
    EXPECT_GE(examples, 2);
    const PitchSequenceReading a = readPitchSequence("60 62"), b = readPitchSequence("60");
    for (const Field &field : ContourReportFields(a, &b))
        EXPECT_NE(html.find("<code>" + std::string(field.key) + "</code>"), std::string::npos)
            << field.key;
}

} // namespace
