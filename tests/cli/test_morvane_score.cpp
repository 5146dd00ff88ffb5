// morvane-score as a process: its text and JSON lines against the engine's own card, its
// options, the annotated score it writes, and its refusals.
#include "runprogram.h"
#include "theory/card.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string Program = MORVANE_SCORE;
const std::filesystem::path Fixtures = MORVANE_SCORE_FIXTURES;

std::string fixture(const char *name)
{
    return (Fixtures / name).string();
}

std::string list(const std::vector<int> &pcs, const char *separator)
{
    std::string out;
    for (std::size_t i = 0; i < pcs.size(); ++i)
        out += (i ? separator : "") + std::to_string(pcs[i]);
    return out;
}

TEST(MorvaneScore, TextLinesCarryTheCard)
{
    const Outcome run = runProgram(Program, {fixture("chord.musicxml")});
    ASSERT_EQ(run.status, 0) << run.err;
    const SetCard major = ComputeSetCard(std::vector<int>{0, 4, 7});
    const std::string first = "0\t1\t1\t4/4\t0 4 7\t" + list(major.normal_form, " ") + "\t" +
                              list(major.prime_form, " ") + "\t" + major.forte_name + "\t" +
                              major.tn_type + "\n";
    EXPECT_EQ(run.out.substr(0, first.size()), first);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 3);
}

TEST(MorvaneScore, JsonLinesHaveTheFieldsInOrder)
{
    const Outcome run =
        runProgram(Program, {"--json", "--by", "window", "2", fixture("parts.musicxml")});
    ASSERT_EQ(run.status, 0) << run.err;
    const SetCard card = ComputeSetCard(std::vector<int>{4, 7});
    const std::string first =
        R"({"time":"0","measure":"1","beat":"1","time_signature":"4/4","part":"Violin",)"
        R"("pitch_classes":[4,7],"normal_form":[)" +
        list(card.normal_form, ",") + R"(],"prime_form":[)" + list(card.prime_form, ",") +
        R"(],"forte_name":")" + card.forte_name + R"(","tn_type":")" + card.tn_type + "\"}\n";
    EXPECT_EQ(run.out.substr(0, first.size()), first);
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2);
    // Segments of every part carry no part.
    const Outcome attacks = runProgram(Program, {"--json", fixture("parts.musicxml")});
    EXPECT_EQ(attacks.out.find("\"part\""), std::string::npos);
}

struct OptionCase {
    const char *what;
    std::vector<std::string> args;
    std::string firstColumns; // time and measure of each line, one per line
};

TEST(MorvaneScore, OptionsChooseSegmentsAndParts)
{
    const OptionCase cases[] = {
        {"attacks by default", {fixture("divisions.musicxml")}, "0 1|2 1|4 2|9/2 2|5 2|"},
        {"sonorities", {"--by", "sonority", fixture("tie.musicxml")}, "0 1|2 1|4 2|6 2|"},
        {"measures", {"--by", "measure", fixture("tie.musicxml")}, "0 1|4 2|"},
        {"one part", {"--part", "Cello", fixture("parts.musicxml")}, "0 1|"},
        {"a MIDI file", {fixture("real.mid"), "--by", "measure"}, "0 1|4 2|8 3|12 4|16 5|20 6|"},
    };
    for (const OptionCase &c : cases) {
        const Outcome run = runProgram(Program, c.args);
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        std::string columns;
        std::size_t at = 0;
        while (at < run.out.size()) {
            const std::size_t end = run.out.find('\n', at);
            const std::size_t tab = run.out.find('\t', at), tab2 = run.out.find('\t', tab + 1);
            columns +=
                run.out.substr(at, tab - at) + " " + run.out.substr(tab + 1, tab2 - tab - 1) + "|";
            at = end + 1;
        }
        EXPECT_EQ(columns, c.firstColumns) << c.what;
    }
}

struct ContourCase {
    const char *what;
    std::vector<std::string> args;
    std::string lines; // the whole output
};

// Each window's cseg and Marvin & Laprade prime stand before its pitch classes; a window with a
// chord has neither (empty, null in JSON), since a chord is no one point of a contour.
TEST(MorvaneScore, ContourOfEachWindow)
{
    const ContourCase cases[] = {
        {"a chord, then a melody",
         {"--by", "window", "2", "--contour", fixture("chord.musicxml")},
         "0\t1\t1\t4/4\tPiano\t\t\t0 2 4 7\t0 2 4 7\t0 2 4 7\t4-22\t4-22A\n"
         "1\t1\t2\t4/4\tPiano\t0 1\t0 1\t2 6\t2 6\t0 4\t2-4\t2-4\n"},
        {"null in JSON",
         {"--json", "--by", "window", "2", "--contour", fixture("chord.musicxml")},
         R"({"time":"0","measure":"1","beat":"1","time_signature":"4/4","part":"Piano",)"
         R"("cseg":null,"contour_prime":null,"pitch_classes":[0,2,4,7],"normal_form":[0,2,4,7],)"
         R"("prime_form":[0,2,4,7],"forte_name":"4-22","tn_type":"4-22A"})"
         "\n"
         R"({"time":"1","measure":"1","beat":"2","time_signature":"4/4","part":"Piano",)"
         R"("cseg":[0,1],"contour_prime":[0,1],"pitch_classes":[2,6],"normal_form":[2,6],)"
         R"("prime_form":[0,4],"forte_name":"2-4","tn_type":"2-4"})"
         "\n"},
        {"CSV columns after the voice",
         {"--csv", "--by", "voice-window", "2", "--contour", fixture("parts.musicxml")},
         "time,measure,beat,time_signature,part,voice,cseg,contour_prime,pitch_classes,"
         "normal_form,prime_form,forte_name,tn_type\n"
         "0,1,1,4/4,Violin,1,0 1,0 1,4 7,4 7,0 3,2-3,2-3\n"
         "1,1,2,4/4,Violin,1,0 1,0 1,7 11,7 11,0 4,2-4,2-4\n"},
    };
    for (const ContourCase &c : cases) {
        const Outcome run = runProgram(Program, c.args);
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        EXPECT_EQ(run.out, c.lines) << c.what;
    }
    // F5 G5 E5 C5, <2 3 1 0>: Marvin & Laprade's prime is its retrograde <0 1 3 2>.
    const Outcome real =
        runProgram(Program, {"--by", "window", "4", "--contour", fixture("real.musicxml")});
    ASSERT_EQ(real.status, 0) << real.err;
    EXPECT_NE(real.out.find("\n2\t1\t3\t4/4\tGrand Piano, Right hand\t2 3 1 0\t0 1 3 2\t0 4 5 7\t"),
              std::string::npos)
        << real.out.substr(0, 400);
}

class Annotate : public testing::TestWithParam<const char *> {};

TEST_P(Annotate, WritesAScoreThatReadsTheSame)
{
    const auto out = std::filesystem::temp_directory_path() /
                     ("morvane-annotated-" + std::to_string(::getpid()) + ".musicxml");
    const Outcome run = runProgram(Program, {"--annotate", out.string(), fixture(GetParam())});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string xml = slurp(out);
    EXPECT_NE(xml.find("<words>3-11</words>"), std::string::npos);
    const Outcome again = runProgram(Program, {out.string()});
    EXPECT_EQ(again.out, run.out);
    // No temporary file is left beside it.
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(out.parent_path()))
        files +=
            entry.path().filename().string().find(out.filename().string()) != std::string::npos;
    EXPECT_EQ(files, 1);
    std::filesystem::remove(out);
}

// The compressed MusicXML export, and the MIDI export (written out as MusicXML first).
INSTANTIATE_TEST_SUITE_P(MorvaneScore, Annotate, testing::Values("real.mxl", "real.mid"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             return std::string(info.param).substr(5);
                         });

struct Refusal {
    const char *what;
    std::vector<std::string> args;
    const char *message;
};

TEST(MorvaneScore, RefusesWithAMessage)
{
    const Refusal refusals[] = {
        {"no file", {}, "no score file given"},
        {"an unknown option", {"--beats", fixture("chord.musicxml")}, "unknown option '--beats'"},
        {"an unknown segmentation",
         {"--by", "beat", fixture("chord.musicxml")},
         "--by needs attack"},
        {"a window without a size",
         {"--by", "window", "x", fixture("chord.musicxml")},
         "number of attacks"},
        {"an unknown part", {"--part", "Tuba", fixture("parts.musicxml")}, "no part 'Tuba'"},
        {"an annotation of two files",
         {"--annotate", "out.musicxml", fixture("chord.musicxml"), fixture("tie.musicxml")},
         "--annotate writes one score"},
        {"a contour of no window",
         {"--contour", fixture("chord.musicxml")},
         "--contour gives the contour of melodic segments: give --by window N"},
        {"a contour in a summary",
         {"--contour", "--summary", "--by", "window", "2", fixture("chord.musicxml")},
         "--contour adds columns to the segments; it does not go with --summary"},
        {"a missing file", {"/nonexistent.musicxml"}, "cannot open"},
        // The place of a fault at the text's end, as pugixml gives it for the text itself.
        {"not XML",
         {fixture("notxml.musicxml")},
         "not a MusicXML file: No document element found at byte 24"},
        {"a zip bomb", {fixture("bomb.mxl")}, "larger than 32 MiB uncompressed"},
    };
    for (const Refusal &r : refusals) {
        const Outcome run = runProgram(Program, r.args);
        EXPECT_EQ(run.status, 2) << r.what;
        EXPECT_NE(run.err.find(r.message), std::string::npos) << r.what << ": " << run.err;
        EXPECT_EQ(run.err.rfind("morvane-score: ", 0), 0u) << r.what;
    }
}

TEST(MorvaneScore, HelpAndVersion)
{
    const Outcome help = runProgram(Program, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--by window N"), std::string::npos);
    const Outcome version = runProgram(Program, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("morvane-score ", 0), 0u);
}

// What a careless or hostile user may give, each with the answer it gets: a refusal naming
// the fault (exit status 2), or a reading that says on standard error what it read through.
struct Hostile {
    const char *what;
    std::vector<std::string> args;
    int status;
    const char *message;   // on standard error ("" for none)
    const char *firstLine; // the first line printed, or nullptr for none
};

TEST(MorvaneScore, HostileInputGetsItsAnswer)
{
    const Hostile cases[] = {
        {"an alter of 999",
         {fixture("alter-999.musicxml")},
         2,
         "an alter must be a number of semitones from -3 to 3, not '999', on the note C in "
         "measure 1 of part P1",
         nullptr},
        {"an octave of 100",
         {fixture("octave-100.musicxml")},
         2,
         "an octave must be a whole number from 0 to 9, not '100'",
         nullptr},
        {"an octave of -2^31", {fixture("octave-min.musicxml")}, 2, "not '-2147483648'", nullptr},
        {"a quarter-tone alter",
         {fixture("microtone.musicxml")},
         2,
         "the note D4 has a microtonal alter of 0.5 semitone, which no pitch class holds, in "
         "measure 1 of part P1 (--round-microtones counts it as the nearest semitone)",
         nullptr},
        {"a quarter-tone alter rounded",
         {"--round-microtones", fixture("microtone.musicxml")},
         0,
         "",
         "0\t1\t2\t4/4\t0\t"},
        {"a duration of 1.5 divisions",
         {fixture("decimal-duration.musicxml"), "--by", "sonority"},
         0,
         "",
         "0\t1\t1\t\t0\t"},
        {"divisions 0x10", {fixture("divisions-hex.musicxml")}, 2, "not '0x10'", nullptr},
        {"a duration of 4abc", {fixture("duration-junk.musicxml")}, 2, "not '4abc'", nullptr},
        {"divisions nan", {fixture("divisions-nan.musicxml")}, 2, "not 'nan'", nullptr},
        {"a MIDI header of 1 track for 3",
         {fixture("tracks-mismatch.mid")},
         0,
         "tracks-mismatch.mid: the MIDI header says 1 track; the file has 3, all read",
         "0\t1\t1\t4/4\t0 4 7\t"},
        {"a MIDI file of no tracks",
         {fixture("no-tracks.mid")},
         2,
         "the MIDI file has no tracks",
         nullptr},
        {"an overfull bar",
         {fixture("overfull.musicxml")},
         0,
         "measure 1 of part Violin I runs 1 quarter notes past its 3/4 bar",
         "0\t1\t1\t3/4\t0\t"},
        {"a measure number with a line end and tabs",
         {fixture("controls.musicxml")},
         0,
         "",
         "0\t1\\x0a0 1 2 3 4 5 6\t4\t4/4\t0\t"},
        {"an archive its headers disagree on",
         {fixture("inconsistent.mxl")},
         0,
         "",
         "0\t1\t1\t4/4\t0 4 7\t"},
        {"an archive failing its CRC", {fixture("bad-crc.mxl")}, 2, "CRC error", nullptr},
        {"a device",
         {"/dev/zero"},
         2,
         "'/dev/zero' is a character device, not a score file",
         nullptr},
        {"a folder of no scores",
         {(Fixtures.parent_path().parent_path() / "cli").string()},
         2,
         "the folder holds no score files",
         nullptr},
        {"annotating over the score read",
         {"--annotate", fixture("real.mid"), fixture("real.mid")},
         2,
         "is the score being read",
         nullptr},
        {"an annotation into a missing folder",
         {"--annotate", "/nonexistent/x.musicxml", fixture("chord.musicxml")},
         1,
         "cannot write '/nonexistent/x.musicxml': No such file or directory",
         "0\t1\t"},
    };
    for (const Hostile &c : cases) {
        const Outcome run = runProgram(Program, c.args);
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
        if (*c.message)
            EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
        else
            EXPECT_EQ(run.err, "") << c.what;
        if (c.firstLine)
            EXPECT_EQ(run.out.rfind(c.firstLine, 0), 0u) << c.what << ": " << run.out;
        else
            EXPECT_EQ(run.out, "") << c.what;
    }
    // The line end is written \x0a: the measure number makes one line, not two.
    const Outcome controls = runProgram(Program, {fixture("controls.musicxml")});
    EXPECT_EQ(std::count(controls.out.begin(), controls.out.end(), '\n'), 1);
}

TEST(MorvaneScore, AFifoWithNoWriterIsNamedNotWaitedOn)
{
    const auto fifo = std::filesystem::temp_directory_path() /
                      ("morvane-score-fifo-" + std::to_string(::getpid()));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Outcome run = runProgram(Program, {fifo.string()});
    std::filesystem::remove(fifo);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("is a FIFO (a named pipe), not a score file"), std::string::npos)
        << run.err;
}

// A label 30 MB long was repeated on every line: it is cut.
TEST(MorvaneScore, AnOverlongMeasureNumberIsCut)
{
    const auto path = std::filesystem::temp_directory_path() /
                      ("morvane-score-long-" + std::to_string(::getpid()) + ".musicxml");
    std::ofstream(path) << "<score-partwise><part-list><score-part id=\"P1\"/></part-list><part "
                           "id=\"P1\"><measure number=\""
                        << std::string(1 << 20, '9')
                        << "\"><note><pitch><step>C</step><octave>4</octave></pitch>"
                           "<duration>1</duration></note><note><pitch><step>D</step><octave>4"
                           "</octave></pitch><duration>1</duration></note></measure></part>"
                           "</score-partwise>";
    const Outcome run = runProgram(Program, {path.string()});
    std::filesystem::remove(path);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_LT(run.out.size(), 400u);
    EXPECT_NE(run.out.find("\t" + std::string(97, '9') + "...\t"), std::string::npos);
}

// A full disk under standard output: exit status 1 and the system's reason, in text and JSON.
TEST(MorvaneScore, AFailedWriteOfTheSegmentsIsAnError)
{
    for (const char *json : {"", "--json"}) {
        const Outcome run = runShell("'" + Program + "' " + json + " '" + fixture("real.musicxml") +
                                     "' >/dev/full");
        EXPECT_EQ(run.status, 1) << json;
        EXPECT_EQ(run.err, "morvane-score: writing standard output: No space left on device\n")
            << json;
    }
}

// A second annotation replaces the names of the first instead of adding to them, and the
// file's comments stay; an annotation through a link replaces the link's target.
TEST(MorvaneScore, AnnotatingAgainReplacesTheNames)
{
    const auto folder = std::filesystem::temp_directory_path() /
                        ("morvane-score-again-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto first = folder / "first.musicxml", second = folder / "second.musicxml",
               target = folder / "target.musicxml", link = folder / "link.musicxml";
    const Outcome once =
        runProgram(Program, {"--annotate", first.string(), fixture("real.musicxml")});
    ASSERT_EQ(once.status, 0) << once.err;
    const Outcome twice =
        runProgram(Program, {"--by", "measure", "--annotate", second.string(), first.string()});
    ASSERT_EQ(twice.status, 0) << twice.err;
    const std::string text = slurp(second);
    const auto count = [&text](const std::string &what) {
        std::size_t n = 0;
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("<?morvane?>"),
              static_cast<std::size_t>(std::count(twice.out.begin(), twice.out.end(), '\n')));
    EXPECT_EQ(slurp(first).find("<!DOCTYPE"), slurp(fixture("real.musicxml")).find("<!DOCTYPE"));
    std::ofstream(target) << "old";
    std::filesystem::create_symlink("target.musicxml", link);
    EXPECT_EQ(runProgram(Program, {"--annotate", link.string(), fixture("chord.musicxml")}).status,
              0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(slurp(target).find("<words>3-11</words>"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST(MorvaneScore, ReadingOptionsChooseWhatCounts)
{
    const struct {
        std::vector<std::string> args;
        std::string pitchClasses; // of each line, joined by |
    } cases[] = {
        {{fixture("transpose.musicxml")}, "0 7|4|1 9|"},
        {{"--written", fixture("transpose.musicxml")}, "2 7|6|4 9|"},
        {{fixture("grace-cue.musicxml")}, "0|"},
        {{"--grace", fixture("grace-cue.musicxml")}, "0 2|"},
        {{"--cue", fixture("grace-cue.musicxml")}, "0|9|"},
    };
    for (const auto &c : cases) {
        const Outcome run = runProgram(Program, c.args);
        ASSERT_EQ(run.status, 0) << run.err;
        std::string got;
        std::size_t at = 0;
        while (at < run.out.size()) {
            const std::size_t end = run.out.find('\n', at);
            // The pitch classes follow the time, measure, beat and time signature.
            std::size_t third = at;
            for (int column = 0; column < 4; ++column)
                third = run.out.find('\t', third) + (column < 3 ? 1 : 0);
            got += run.out.substr(third + 1, run.out.find('\t', third + 1) - third - 1) + "|";
            at = end + 1;
        }
        EXPECT_EQ(got, c.pitchClasses) << c.args.front();
    }
}

} // namespace
