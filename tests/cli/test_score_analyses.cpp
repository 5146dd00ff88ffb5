// morvane-score as a theorist asks it: parts, staves, voices and bars chosen, beats and time
// signatures, CSV, voice windows, labels read back from the annotated score, and a corpus of
// files at once, its summary and --find held against one run per file.
#include "runprogram.h"
#include "score/readers.h"
#include "testfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string Program = MORVANE_SCORE;
const std::filesystem::path Fixtures = MORVANE_SCORE_FIXTURES;

std::string fixture(const char *name)
{
    return (Fixtures / name).string();
}

// The records of CSV text (RFC 4180: quoted fields, doubled quotes, line ends inside quotes),
// written here independently of the program's writer.
std::vector<std::vector<std::string>> csvRecords(const std::string &text)
{
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        any = true;
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            record.push_back(field);
            field.clear();
        } else if (c == '\n') {
            record.push_back(field);
            records.push_back(record);
            record.clear();
            field.clear();
            any = false;
        } else {
            field += c;
        }
    }
    if (any)
        ADD_FAILURE() << "CSV text without a final line end";
    return records;
}

// The columns named of every CSV record after the header, each record's joined by " " and
// ended by "|": "0 0 4 7|1 2|".
std::string columns(const std::string &csv, const std::vector<std::string> &names)
{
    const auto records = csvRecords(csv);
    if (records.empty())
        return "no header";
    std::string out;
    for (std::size_t r = 1; r < records.size(); ++r) {
        for (std::size_t n = 0; n < names.size(); ++n) {
            const auto at = std::find(records[0].begin(), records[0].end(), names[n]);
            if (at == records[0].end())
                return "no column " + names[n];
            out += (n ? " " : "") + records[r][static_cast<std::size_t>(at - records[0].begin())];
        }
        out += "|";
    }
    return out;
}

struct SelectionCase {
    const char *what;
    std::vector<std::string> args; // the file last
    std::vector<std::string> shown;
    std::string expected;
};

// piano.musicxml: a violin, and a piano of two staves, its right hand in voices 1 and 2, its
// left hand's G held (tied) across the bar line; meters.musicxml: a quarter pickup in 4/4, a 4/4
// bar, a 6/8 bar and a 3/4 bar.
TEST(ScoreAnalyses, SelectionsChooseTheNotes)
{
    const std::vector<std::string> tp = {"time", "pitch_classes"};
    const SelectionCase cases[] = {
        {"every part", {fixture("piano.musicxml")}, tp, "0 0 4 7 9|1 2|2 4 7 11|3 5|4 0|"},
        {"two parts named, by name and by id",
         {"--part", "P1", "--part", "Piano", fixture("piano.musicxml")},
         tp,
         "0 0 4 7 9|1 2|2 4 7 11|3 5|4 0|"},
        {"one part",
         {"--part", "Piano", fixture("piano.musicxml")},
         tp,
         "0 0 7 9|1 2|2 4 11|3 5|4 0|"},
        {"the piano's right hand",
         {"--part", "Piano", "--staff", "1", fixture("piano.musicxml")},
         tp,
         "0 0 9|1 2|2 4 11|3 5|4 0|"},
        {"the left hand, a tied note one note",
         {"--staff", "2", fixture("piano.musicxml")},
         tp,
         "0 7|"},
        {"the right hand's second voice",
         {"--part", "Piano", "--voice", "2", fixture("piano.musicxml")},
         tp,
         "0 9|2 11|"},
        {"windows of one voice name their part and voice",
         {"--by", "voice-window", "2", "--part", "Piano", fixture("piano.musicxml")},
         {"time", "part", "voice", "pitch_classes"},
         "0 Piano 1 0 2|1 Piano 1 2 4|2 Piano 1 4 5|3 Piano 1 0 5|0 Piano 2 9 11|"},
        {"segments of several parts name them",
         {"--part", "Piano", "--part", "P1", fixture("piano.musicxml")},
         {"time", "part"},
         "0 Violin I, \"solo\" + Piano|1 Piano|2 Violin I, \"solo\" + Piano|3 Piano|4 Violin I, "
         "\"solo\" + Piano|"},
        {"a bar range across the pickup",
         {"--bars", "0-1", fixture("meters.musicxml")},
         {"time", "measure"},
         "0 0|1 1|3/2 1|2 1|3 1|"},
        {"one bar", {"--bars", "3", fixture("meters.musicxml")}, tp, "8 11|9 0|10 2|"},
        {"a note held into the bar sounds in its sonority",
         {"--by", "sonority", "--bars", "2-2", fixture("piano.musicxml")},
         tp,
         "4 0 7|"},
        {"but is no attack of it", {"--bars", "2", fixture("piano.musicxml")}, tp, "4 0|"},
        {"windows hold the attacks of the bars only",
         {"--by", "window", "2", "--bars", "1", "--part", "P1", fixture("piano.musicxml")},
         tp,
         "0 4 7|"},
    };
    for (const SelectionCase &c : cases) {
        std::vector<std::string> args = {"--csv"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = runProgram(Program, args);
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        EXPECT_EQ(columns(run.out, c.shown), c.expected) << c.what;
    }
}

// The beat counts the time signature's beat from 1, the dotted quarter in 6/8; a pickup ends on
// its bar's last beat. Worked out by hand from the fixture's durations.
TEST(ScoreAnalyses, BeatsInFourFourSixEightAndAChange)
{
    const Outcome run = runProgram(Program, {"--csv", fixture("meters.musicxml")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(columns(run.out, {"measure", "beat", "time_signature"}),
              "0 4 4/4|"
              "1 1 4/4|1 3/2 4/4|1 2 4/4|1 3 4/4|"
              "2 1 6/8|2 4/3 6/8|2 5/3 6/8|2 2 6/8|2 7/3 6/8|2 8/3 6/8|"
              "3 1 3/4|3 2 3/4|3 3 3/4|");
    // The text form shows them as columns after the measure, JSON as strings.
    const Outcome text = runProgram(Program, {fixture("meters.musicxml")});
    EXPECT_EQ(text.out.substr(0, text.out.find('\n')), "0\t0\t4\t4/4\t7\t7\t0\t1-1\t1-1");
    const Outcome json = runProgram(Program, {"--json", fixture("meters.musicxml")});
    EXPECT_NE(json.out.find(R"({"time":"11/2","measure":"2","beat":"4/3","time_signature":"6/8",)"),
              std::string::npos)
        << json.out;
    // Without a time signature the beat is the quarter, the time signature empty (null).
    const Outcome none = runProgram(Program, {"--json", fixture("decimal-duration.musicxml")});
    EXPECT_NE(none.out.find(R"("beat":"1","time_signature":null,)"), std::string::npos) << none.out;
}

TEST(ScoreAnalyses, CsvQuotesWhatNeedsIt)
{
    const Outcome run = runProgram(Program, {"--csv", fixture("piano.musicxml")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n', run.out.find('\n') + 1) + 1),
              "time,measure,beat,time_signature,part,pitch_classes,normal_form,prime_form,"
              "forte_name,tn_type\n"
              "0,1,1,4/4,\"Violin I, \"\"solo\"\" + Piano\",0 4 7 9,4 7 9 0,0 3 5 8,4-26,4-26\n");
    // A measure number with a line end is one quoted field: the record count is the segments'.
    const Outcome controls = runProgram(Program, {"--csv", fixture("controls.musicxml")});
    const auto records = csvRecords(controls.out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1][1], "1\n0 1 2 3 4 5 6");
}

struct OptionRefusal {
    const char *what;
    std::vector<std::string> args;
    const char *message;
};

TEST(ScoreAnalyses, RefusesWhatIsNotThere)
{
    TestFolder folder("score-refusals");
    // Bars numbered 1, 2, 1: a second movement numbered from 1 again.
    const std::string twice = folder.file("twice.musicxml");
    std::ofstream(twice) << "<score-partwise><part-list><score-part id=\"P1\"/></part-list><part "
                            "id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions>"
                            "</attributes><note><pitch><step>C</step><octave>4</octave></pitch>"
                            "<duration>1</duration></note></measure><measure number=\"2\"/>"
                            "<measure number=\"1\"/></part></score-partwise>";
    const OptionRefusal refusals[] = {
        {"a staff no part has",
         {"--staff", "3", fixture("piano.musicxml")},
         "no staff 3 (the parts have 2 staves at most)"},
        {"a voice with no notes",
         {"--part", "Piano", "--voice", "7", fixture("piano.musicxml")},
         "no notes in voice 7 (its voices: 1, 2, 5)"},
        {"a bar the score does not number",
         {"--bars", "5-6", fixture("meters.musicxml")},
         "no bar is numbered 5 (the score's bars are 0 to 3)"},
        {"bars backwards",
         {"--bars", "3-1", fixture("meters.musicxml")},
         "bar 1 comes before bar 3"},
        {"a bar numbered twice, both named",
         {"--bars", "1-2", twice},
         "bar 1 is numbered twice: the 1st bar of the score and the 3rd bar"},
        {"no range", {"--bars", "3-", fixture("meters.musicxml")}, "--bars needs FROM-TO"},
        {"two forms", {"--json", "--csv", fixture("chord.musicxml")}, "choose one"},
        {"a summary and a find",
         {"--summary", "--find", "3-11", fixture("chord.musicxml")},
         "choose one"},
        {"a set --find cannot read", {"--find", "hello", fixture("chord.musicxml")}, "--find: "},
        {"label options without an annotation",
         {"--label", "pcs", fixture("chord.musicxml")},
         "give --annotate OUT too"},
        {"an unknown label",
         {"--annotate", "out.musicxml", "--label", "roman", fixture("chord.musicxml")},
         "--label needs forte, prime, normal or pcs"},
        {"a label staff the score has not",
         {"--annotate", folder.file("out.musicxml"), "--label-staff", "4",
          fixture("piano.musicxml")},
         "--label-staff 4: the score has 3 staves"},
        {"a voice window without a size",
         {"--by", "voice-window", fixture("piano.musicxml")},
         "--by voice-window needs a number of attacks"},
        {"no jobs", {"--jobs", "0", fixture("chord.musicxml")}, "--jobs needs a number"},
    };
    for (const OptionRefusal &r : refusals) {
        const Outcome run = runProgram(Program, r.args);
        EXPECT_EQ(run.status, 2) << r.what << ": " << run.err;
        EXPECT_NE(run.err.find(r.message), std::string::npos) << r.what << ": " << run.err;
        EXPECT_EQ(run.out.find("time,"), std::string::npos) << r.what;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.file("out.musicxml")));
}

TEST(ScoreAnalyses, FindSaysHowItReadTheSet)
{
    const Outcome run = runProgram(Program, {"--find", "C E G", fixture("real.musicxml")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("--find: read as note names: C E G → 0 4 7; the segments of set class "
                           "3-11"),
              std::string::npos)
        << run.err;
    const Outcome all = runProgram(Program, {fixture("real.musicxml")});
    std::string expected;
    std::size_t at = 0;
    while (at < all.out.size()) {
        const std::size_t end = all.out.find('\n', at);
        const std::string line = all.out.substr(at, end - at + 1);
        if (line.find("\t3-11\t") != std::string::npos)
            expected += line;
        at = end + 1;
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(run.out, expected);
}

// The annotated score, read back by the program's own reader: every label of the kind asked
// for, at the staff asked for, at its segment's time.
TEST(ScoreAnalyses, LabelsReadBackOfTheirKindAtTheirStaff)
{
    TestFolder folder("score-labels");
    const std::string out = folder.file("labelled.musicxml");
    struct LabelCase {
        const char *what;
        std::vector<std::string> options;
        int part, staff;
        bool below;
        std::vector<std::pair<std::string, std::string>> labels; // time, text
    };
    const LabelCase cases[] = {
        {"Forte names above the top part",
         {},
         0,
         1,
         false,
         {{"0", "4-26"}, {"1", "1-1"}, {"2", "3-11"}, {"3", "1-1"}, {"4", "1-1"}}},
        {"pitch classes below the left hand",
         {"--label", "pcs", "--label-staff", "3", "--below"},
         1,
         2,
         true,
         {{"0", "{0479}"}, {"1", "{2}"}, {"2", "{47E}"}, {"3", "{5}"}, {"4", "{0}"}}},
        {"prime forms at the right hand",
         {"--label", "prime", "--label-staff", "2"},
         1,
         1,
         false,
         {{"0", "(0358)"}, {"1", "(0)"}, {"2", "(037)"}, {"3", "(0)"}, {"4", "(0)"}}},
        {"normal forms, only where they change",
         {"--label", "normal", "--changes"},
         0,
         1,
         false,
         {{"0", "[4790]"}, {"1", "[2]"}, {"2", "[47E]"}, {"3", "[5]"}, {"4", "[0]"}}},
        {"Forte names only where the class changes",
         {"--changes"},
         0,
         1,
         false,
         {{"0", "4-26"}, {"1", "1-1"}, {"2", "3-11"}, {"3", "1-1"}}},
    };
    for (const LabelCase &c : cases) {
        std::vector<std::string> args = {"--annotate", out};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(fixture("piano.musicxml"));
        const Outcome run = runProgram(Program, args);
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        const LoadedScore again = ReadScoreFile(out);
        ASSERT_TRUE(again.reading.score) << again.reading.error;
        std::vector<std::pair<std::string, std::string>> labels;
        for (const ScoreAnnotation &label : again.reading.score->annotations) {
            EXPECT_EQ(label.part, c.part) << c.what;
            EXPECT_EQ(label.staff, c.staff) << c.what;
            EXPECT_EQ(label.below, c.below) << c.what;
            labels.emplace_back(label.time.text(), label.text);
        }
        std::sort(labels.begin(), labels.end(), [](const auto &a, const auto &b) {
            return std::stod(a.first) < std::stod(b.first);
        });
        EXPECT_EQ(labels, c.labels) << c.what;
        // The labelled score reads as the score did.
        EXPECT_EQ(runProgram(Program, {out}).out,
                  runProgram(Program, {fixture("piano.musicxml")}).out)
            << c.what;
    }
}

// A corpus: nested folders of scores, one file that is no score, files that are not scores by
// name or are hidden (left out). The summary over all files is the sum of the runs of each file,
// the stream is in path order whatever the number of threads, and --find finds exactly the
// segments of its class.
class ScoreCorpus : public testing::Test {
protected:
    TestFolder folder{"score-corpus"};
    std::vector<std::string> scores; // the score files, in path order

    void SetUp() override
    {
        namespace fs = std::filesystem;
        const std::pair<const char *, const char *> files[] = {
            {"a/chorale.musicxml", "real.musicxml"},
            {"a/b/piano.musicxml", "piano.musicxml"},
            {"a/b/tie.MusicXML", "tie.musicxml"},
            {"c/meters.musicxml", "meters.musicxml"},
            {"c/real.mid", "real.mid"},
            {"c/zipped.mxl", "real.mxl"},
            {"d/parts.xml", "parts.musicxml"},
            {"d/broken.musicxml", "notxml.musicxml"},
            {"d/.hidden.musicxml", "chord.musicxml"},
            {"d/notes.txt", "chord.musicxml"},
            {".git/x.musicxml", "chord.musicxml"},
        };
        for (const auto &[name, source] : files) {
            fs::create_directories(fs::path(folder.file(name)).parent_path());
            fs::copy_file(fixture(source), folder.file(name));
        }
        for (const char *name :
             {"a/b/piano.musicxml", "a/b/tie.MusicXML", "a/chorale.musicxml", "c/meters.musicxml",
              "c/real.mid", "c/zipped.mxl", "d/broken.musicxml", "d/parts.xml"})
            scores.push_back(folder.file(name));
    }
};

TEST_F(ScoreCorpus, SummaryIsTheSumOfTheFilesRuns)
{
    const Outcome run = runProgram(Program, {"--summary", "--csv", folder.path.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("d/broken.musicxml: not a MusicXML file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("1 of 8 files not read"), std::string::npos) << run.err;
    const auto records = csvRecords(run.out);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0], (std::vector<std::string>{"file", "forte_name", "count", "share"}));
    std::map<std::string, long> perFile, total, sum;
    std::vector<std::string> order;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const auto &record = records[r];
        if (record[0].empty()) {
            total[record[1]] = std::stol(record[2]);
            continue;
        }
        perFile[record[0] + " " + record[1]] = std::stol(record[2]);
        if (order.empty() || order.back() != record[0])
            order.push_back(record[0]);
    }
    std::vector<std::string> readable = scores;
    std::erase(readable, folder.file("d/broken.musicxml"));
    EXPECT_EQ(order, readable);
    for (const std::string &file : readable) {
        const Outcome one = runProgram(Program, {"--summary", "--csv", file});
        ASSERT_EQ(one.status, 0) << file << ": " << one.err;
        const auto rows = csvRecords(one.out);
        ASSERT_EQ(rows[0], (std::vector<std::string>{"forte_name", "count", "share"}));
        long segments = 0;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            EXPECT_EQ(perFile[file + " " + rows[r][0]], std::stol(rows[r][1])) << file;
            sum[rows[r][0]] += std::stol(rows[r][1]);
            segments += std::stol(rows[r][1]);
        }
        // Each file's count is its number of segments.
        const Outcome lines = runProgram(Program, {file});
        EXPECT_EQ(segments, std::count(lines.out.begin(), lines.out.end(), '\n')) << file;
    }
    EXPECT_EQ(total, sum);
    // The JSON form's rows over all files have a null file.
    const Outcome json = runProgram(Program, {"--summary", "--json", folder.path.string()});
    EXPECT_NE(json.out.find(R"({"file":null,"forte_name":"1-1","count":)"), std::string::npos);
}

TEST_F(ScoreCorpus, OneStreamInPathOrderWhateverTheThreads)
{
    const Outcome one = runProgram(Program, {"--jobs", "1", folder.path.string()});
    const Outcome many = runProgram(Program, {"--jobs", "8", folder.path.string()});
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(many.out, one.out);
    EXPECT_EQ(many.err, one.err);
    // The file is the first column: the segments of each file, as its own run gives them.
    std::string expected;
    for (const std::string &file : scores) {
        const Outcome alone = runProgram(Program, {file});
        std::size_t at = 0;
        while (at < alone.out.size()) {
            const std::size_t end = alone.out.find('\n', at);
            expected += file + "\t" + alone.out.substr(at, end - at + 1);
            at = end + 1;
        }
    }
    EXPECT_EQ(one.out, expected);
    // Files and folders named together, in the order named.
    const Outcome named =
        runProgram(Program, {"--csv", folder.file("d/parts.xml"), folder.file("a/b")});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out.rfind("file,time,", 0), 0u);
    EXPECT_NE(named.out.find("\n" + folder.file("d/parts.xml") + ",0,"), std::string::npos);
    EXPECT_LT(named.out.find(folder.file("d/parts.xml")), named.out.find(folder.file("a/b/piano")));
}

// On a terminal a line says how many files are read, and is taken away before a message and at
// the end; into a file or a pipe nothing of it is written.
TEST_F(ScoreCorpus, ProgressOnATerminalOnly)
{
    if (std::system("command -v script >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "util-linux's script is not installed";
    const std::string typescript = folder.file("typescript");
    const Outcome run =
        runShell("script -qec \"'" + Program + "' --summary '" + folder.path.string() +
                 "' >/dev/null\" '" + typescript + "' >/dev/null");
    EXPECT_EQ(run.status, 1) << run.err; // one file of the corpus is no score
    const std::string screen = slurp(typescript);
    EXPECT_NE(screen.find("morvane-score: 8 of 8 files read"), std::string::npos) << screen;
    EXPECT_NE(screen.find("\r\033[K"), std::string::npos) << screen;
    EXPECT_NE(screen.find("broken.musicxml: not a MusicXML file"), std::string::npos) << screen;
    const Outcome piped = runProgram(Program, {"--summary", folder.path.string()});
    EXPECT_EQ(piped.err.find("files read"), std::string::npos) << piped.err;
}

TEST_F(ScoreCorpus, FindFindsExactlyTheSegmentsOfItsClass)
{
    const Outcome found = runProgram(Program, {"--csv", "--find", "0 4 7", folder.path.string()});
    const Outcome all = runProgram(Program, {"--csv", folder.path.string()});
    const auto records = csvRecords(all.out);
    std::string expected = columns(all.out, {"file", "measure", "part", "time"});
    std::string want;
    std::size_t start = 0;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const std::size_t end = expected.find('|', start);
        if (records[r][records[0].size() - 2] == "3-11")
            want += expected.substr(start, end - start + 1);
        start = end + 1;
    }
    EXPECT_FALSE(want.empty());
    EXPECT_EQ(columns(found.out, {"file", "measure", "part", "time"}), want);
    EXPECT_NE(found.err.find("the segments of set class 3-11"), std::string::npos);
}

} // namespace
