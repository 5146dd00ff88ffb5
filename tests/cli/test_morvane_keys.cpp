// morvane-keys run as a process: exit status, streams and the exact bytes it prints.
#include "childprocess.h"
#include "runprogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

Outcome run(const std::vector<std::string> &args, const std::string &input = "/dev/null")
{
    return runProgram(MORVANE_KEYS, args, input);
}

// A key file in the temporary folder, removed with the object.
struct KeyFile {
    explicit KeyFile(const std::string &text)
        : path(std::filesystem::temp_directory_path() /
               ("morvane-keys-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) +
                ".keys"))
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    ~KeyFile() { std::filesystem::remove(path); }
    std::string name() const { return path.string(); }

    std::filesystem::path path;
    static inline int serial = 0;
};

} // namespace

TEST(MorvaneKeys, PrintsTheTranscriptAsRawBytes)
{
    const Outcome r = run({"0", "4", "7", "PF", "iV"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Original:  0 4 7\r\n  PF:  0 3 7 (3-11)\r\n  iV: 001110\r\n");
    EXPECT_EQ(r.err, "");
}

TEST(MorvaneKeys, ListingsAndMatricesByteForByte)
{
    EXPECT_EQ(run({"0", "4", "7", "11", "sb", "0", "3", "7", "Enter"}).out,
              "Original:  0 4 7 11\r\n\r\n  s{0 3 7}\r\n  [037] (3-11):    [047] [47B]\r\n");
    EXPECT_EQ(run({"10", "11", "2", "IM"}).out,
              "Original:  10 11 2\r\n  IM\r\n     | 10 11  2\r\n"
              " \x97\x97\x97\x97|\x97\x97\x97\x97\x97\x97\x97\x97\x97\x97\r\n"
              "  10 |  8  9  0\r\n  11 |  9 10  1\r\n   2 |  0  1  4\r\n");
}

TEST(MorvaneKeys, DisplayAndState)
{
    EXPECT_EQ(run({"--display", "0", "4", "7", "C", "M7"}).out,
              " 0 4 7\n C M7\n 7 2 9 11 6 8 3 10 5\n");
    const Outcome r = run({"--state", "0", "4", "7", "Ti", "-", "5", "Erase"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Working= 0 4 7\nEntry= 0 4 7\nExpression= T(-\nLastResult=\nTrail=DG\n"
                     "State=G\nHistory=|0\nOriginalPending=0\nDisplay1= 0 4 7\n"
                     "Display2= T(-\nDisplay3=\n");
}

TEST(MorvaneKeys, RawKeysAndCommands)
{
    EXPECT_EQ(run({"--state", "key:200:0"}).out, run({"--state"}).out);
    EXPECT_EQ(run({"0", "4", "7", "key:70:0"}).out, run({"0", "4", "7", "PF"}).out);
    EXPECT_EQ(run({"0", "4", "7", "key:70:7"}).out, "") << "a layer other than 0 and 1";
    EXPECT_EQ(run({"0", "4", "7", "PF", "ClearOutput", "iV"}).out, "  iV: 001110\r\n");
    EXPECT_EQ(run({"0", "4", "7", "PF", "ClearAll", "1", "2", "PF"}).out,
              "Original:  1 2\r\n  PF:  0 1\r\n");
    EXPECT_EQ(run({"--display", "0", "4", "7", "PF", "ClearProcessor"}).out, "\n\n\n");
}

TEST(MorvaneKeys, RefusesUnknownTokensBeforeAnyKeyRuns)
{
    for (const std::string token :
         {"pf", "12", "key:256:0", "key:13", "key:-1:0", "key:13:0x", "--verbose", "Enter2", ""}) {
        const Outcome r = run({"0", "4", "7", "PF", token});
        EXPECT_EQ(r.status, 2) << token;
        EXPECT_EQ(r.out, "") << token;
        EXPECT_NE(r.err.find("'" + token + "'"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_EQ(run({"--state", "--display", "0"}).status, 2);
}

TEST(MorvaneKeys, Help)
{
    const Outcome r = run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: morvane-keys [--state | --display] KEY...", 0), 0u);
    EXPECT_NE(r.out.find("key:CODE:LAYER"), std::string::npos);
    EXPECT_NE(r.out.find("--version"), std::string::npos);
}

TEST(MorvaneKeys, Version)
{
    const Outcome r = run({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "morvane-keys " MORVANE_VERSION "\n");
}

// The manual shows --help as the program prints it.
TEST(MorvaneKeys, ManualShowsTheHelp)
{
    std::ifstream file(MORVANE_MANUAL);
    ASSERT_TRUE(file) << MORVANE_MANUAL;
    std::stringstream html;
    html << file.rdbuf();
    const std::string text = html.str();
    const std::string opening = "<pre class=\"term\">$ morvane-keys --help\n";
    const auto from = text.find(opening);
    ASSERT_NE(from, std::string::npos);
    const auto to = text.find("</pre>", from);
    std::string shown = text.substr(from + opening.size(), to - from - opening.size()) + "\n";
    for (const auto &[entity, character] :
         {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&amp;", "&"}})
        for (auto at = shown.find(entity); at != std::string::npos; at = shown.find(entity, at))
            shown.replace(at, std::strlen(entity), character);
    EXPECT_EQ(shown, run({"--help"}).out);
}

// The key list of --help names every key of the face, and each name it gives is a key.
TEST(MorvaneKeys, HelpListsEveryKeyByItsName)
{
    const std::string out = run({"--help"}).out;
    const auto from = out.find("KEY is one of:\n");
    const auto to = out.find("  ClearProcessor");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    std::set<std::string> listed;
    std::istringstream lines(out.substr(from + 15, to - from - 15));
    for (std::string line; std::getline(lines, line);) {
        // The names stand before the words that say what they are, two blanks or more apart.
        const auto words = line.find("  ", 2);
        std::istringstream names(line.substr(2, words == std::string::npos ? words : words - 2));
        for (std::string name; names >> name;)
            listed.insert(name);
    }
    std::set<std::string> wanted = {"0", "...", "11"};
    for (const char *name :
         {"RE", "C",  "M5", "M7", "Rp", "R",  "In",    "Ix",    "Tn",   "Ti",   "IV", "NF",
          "iC", "iV", "PF", "Oi", "SC", "IS", "IM",    "TM",    "TS",   "IX",   "Sb", "sb",
          "Sn", "sn", "db", "dn", "XY", "-",  "Enter", "Erase", "Left", "Right"})
        wanted.insert(name);
    EXPECT_EQ(listed, wanted);
    for (const std::string &name : listed) {
        if (name == "...")
            continue;
        EXPECT_EQ(run({name}).status, 0) << name;
    }
}

TEST(MorvaneKeys, KeyFilesGiveWhatTheCommandLineGives)
{
    const std::vector<std::string> keys = {"0",  "4", "7",           "C", "M7", "Enter",   "PF",
                                           "sn", "2", "ClearOutput", "1", "iV", "key:86:0"};
    const Outcome expected = run(keys);
    ASSERT_EQ(expected.status, 0);
    ASSERT_NE(expected.out, "");
    const struct {
        const char *name;
        std::vector<std::string> args; // "@" stands for the key file
        std::string file;
    } cases[] = {
        {"one key a line",
         {"--keys", "@"},
         "0\n4\n7\nC\nM7\nEnter\nPF\nsn\n2\nClearOutput\n1\niV\nkey:86:0\n"},
        {"many a line, blanks, tabs and CR LF",
         {"--keys", "@"},
         "  0 4\t7 C M7\r\nEnter PF\n\n\tsn 2 ClearOutput\r\n1 iV key:86:0"},
        {"after the keys of the command line",
         {"0", "4", "7", "C", "--keys", "@"},
         "M7 Enter PF sn 2 ClearOutput 1 iV key:86:0\n"},
        {"after them even when named first",
         {"--keys", "@", "0", "4", "7", "C", "M7"},
         "Enter PF sn 2 ClearOutput 1 iV key:86:0"},
        {"an empty file adds nothing",
         {"0", "4", "7", "C", "M7", "Enter", "PF", "sn", "2", "ClearOutput", "1", "iV", "key:86:0",
          "--keys", "@"},
         ""},
    };
    for (const auto &c : cases) {
        const KeyFile file(c.file);
        std::vector<std::string> args = c.args;
        std::replace(args.begin(), args.end(), std::string("@"), file.name());
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(r.out, expected.out) << c.name;

        std::replace(args.begin(), args.end(), file.name(), std::string("-"));
        const Outcome piped = run(args, file.name());
        EXPECT_EQ(piped.status, 0) << c.name << ", from standard input: " << piped.err;
        EXPECT_EQ(piped.out, expected.out) << c.name << ", from standard input";
    }
    EXPECT_NE(run({"--help"}).out.find("--keys FILE"), std::string::npos);
    const KeyFile display("0 4 7 C M7");
    EXPECT_EQ(run({"--display", "--keys", display.name()}).out,
              run({"--display", "0", "4", "7", "C", "M7"}).out);
}

TEST(MorvaneKeys, KeyFilesNameTheLineOfAnUnknownToken)
{
    const struct {
        const char *name;
        std::string file;
        std::string token;
        std::string where;
    } cases[] = {
        {"on the first line", "0 4 pf", "'pf'", " on line 1 of "},
        {"after empty lines", "0 4 7\n\nPF\n\n  Enter2 iV\n", "'Enter2'", " on line 5 of "},
        {"CR LF lines count once", "0\r\n4\r\n7\r\nkey:256:0\r\n", "'key:256:0'", " on line 4 of "},
        {"the last token without a line end", "0 4 7\nPF\n12", "'12'", " on line 3 of "},
        {"a token without end is cut", std::string(100'000, 'x'),
         "'" + std::string(32, 'x') + "...'", " on line 1 of "},
    };
    for (const auto &c : cases) {
        const KeyFile file(c.file);
        for (const bool piped : {false, true}) {
            const Outcome r =
                piped ? run({"0", "--keys", "-"}, file.name()) : run({"0", "--keys", file.name()});
            const std::string source = piped ? "standard input" : file.name();
            EXPECT_EQ(r.status, 2) << c.name;
            EXPECT_EQ(r.out, "") << c.name << ": no key runs";
            EXPECT_NE(r.err.find(c.token + c.where + source), std::string::npos)
                << c.name << ": " << r.err.substr(0, 200);
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.name;
        }
    }
}

TEST(MorvaneKeys, KeyFileOptionMistakes)
{
    const KeyFile file("PF");
    const struct {
        const char *name;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {"a missing file", {"--keys", "/nonexistent/keys"}, "'/nonexistent/keys'"},
        {"a folder", {"--keys", "/"}, "'/'"},
        {"no file named", {"0", "--keys"}, "--keys"},
        {"two files", {"--keys", file.name(), "--keys", file.name()}, "--keys"},
        {"an unknown key on the command line still comes first",
         {"pf", "--keys", file.name()},
         "'pf'"},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    }
}

namespace {

constexpr long MemoryBoundKib = 64 * 1024;
// Enough keys that holding them all would pass the bound; the sanitized build runs keys some
// twenty times slower, and its run only checks that nothing breaks on the way.
#ifdef __SANITIZE_ADDRESS__
constexpr long StreamLines = 250'000;
#else
constexpr long StreamLines = 2'500'000;
#endif

} // namespace

// Input without end, or without separators, ends at once (a guard of minutes, never a timing).
TEST(MorvaneKeysStreams, TokensWithoutEndAreRefusedAtOnce)
{
    const std::string errors = std::filesystem::temp_directory_path() /
                               ("morvane-keys-endless-" + std::to_string(::getpid()));
    {
        ChildProcess zeros(MORVANE_KEYS, {"--keys", "/dev/zero"}, {.errorFile = errors});
        ASSERT_TRUE(zeros.endsWithin(std::chrono::minutes(1)));
        EXPECT_EQ(zeros.wait(), 2);
        std::string nuls;
        for (int i = 0; i < 32; ++i)
            nuls += "\\x00";
        EXPECT_NE(slurp(errors).find("'" + nuls + "...' on line 1 of /dev/zero"), std::string::npos)
            << slurp(errors);
    }
    {
        ChildProcess endless(MORVANE_KEYS, {"--keys", "-"},
                             {.pipeInput = true, .errorFile = errors});
        Feeder feeder(endless, [](long) { return std::string(1000, 'x'); });
        ASSERT_TRUE(endless.endsWithin(std::chrono::minutes(1)));
        EXPECT_EQ(endless.wait(), 2);
        feeder.join();
        EXPECT_NE(
            slurp(errors).find("'" + std::string(32, 'x') + "...' on line 1 of standard input"),
            std::string::npos);
    }
    std::filesystem::remove(errors);
}

// Keys from a pipe run as their lines come: memory stays flat however many come, and an
// unknown token stops the run at its line while the writer would go on for ever.
TEST(MorvaneKeysStreams, AStreamRunsInFlatMemoryAndStopsAtItsLine)
{
    // Six keys a line, mostly quick ones; now and then an analysis and a clear.
    const auto clearing = [](long n) {
        return n % 1000 ? "0 Erase 1 Erase 2 Erase\n" : "0 4 7 PF ClearAll\n";
    };
    // A transcript that only grows, far past the bound: it waits on the disk to be printed.
    const auto growing = [](long) { return std::string("0 4 7 PF\n"); };
    const struct {
        const char *name;
        std::vector<std::string> args;
        std::function<std::string(long)> line;
    } cases[] = {
        {"--state", {"--state", "--keys", "-"}, clearing},
        {"--display", {"--display", "--keys", "-"}, clearing},
        {"the transcript", {"--keys", "-"}, clearing},
        {"a transcript without end", {"--keys", "-"}, growing},
    };
    for (const auto &c : cases) {
        ChildProcess child(MORVANE_KEYS, c.args, {.pipeInput = true});
        Feeder feeder(child, c.line, StreamLines);
        long peak = 0;
        while (!child.endsWithin(std::chrono::milliseconds(20))) {
            peak = std::max(peak, child.residentKib());
            if (peak > MemoryBoundKib)
                break;
        }
        feeder.join();
        EXPECT_LT(peak, MemoryBoundKib) << c.name;
        EXPECT_EQ(child.wait(), 0) << c.name;
    }

    const std::string errors = std::filesystem::temp_directory_path() /
                               ("morvane-keys-stream-" + std::to_string(::getpid()));
    ChildProcess child(MORVANE_KEYS, {"--keys", "-"}, {.pipeInput = true, .errorFile = errors});
    Feeder feeder(child, [](long n) { return n == 100'000 ? "0 4 pf\n" : "0 4 7 PF ClearAll\n"; });
    ASSERT_TRUE(child.endsWithin(std::chrono::minutes(1)));
    EXPECT_EQ(child.wait(), 2);
    feeder.join();
    EXPECT_EQ(slurp(errors),
              "morvane-keys: unknown key 'pf' on line 100000 of standard input (see --help)\n");
    std::filesystem::remove(errors);
}

// A pipe named as a file cannot be read twice: its keys run as they come, as from standard
// input.
TEST(MorvaneKeys, APipeNamedAsTheKeyFileRunsAsItComes)
{
    const std::string keys = "0 4 7\nPF Enter\n0 1 6 iV\n";
    const KeyFile file(keys);
    const Outcome fromFile = run({"--keys", file.name()});
    ASSERT_EQ(fromFile.status, 0);
    const Outcome fromPipe = runProgram(
        "/bin/sh", {"-c", "cat \"$1\" | \"$0\" --keys /dev/stdin", MORVANE_KEYS, file.name()});
    EXPECT_EQ(fromPipe.status, 0) << fromPipe.err;
    EXPECT_EQ(fromPipe.out, fromFile.out);
    const KeyFile bad("0 4 7\npf\n");
    const Outcome refused = runProgram(
        "/bin/sh", {"-c", "cat \"$1\" | \"$0\" --keys /dev/stdin", MORVANE_KEYS, bad.name()});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("'pf' on line 2 of /dev/stdin"), std::string::npos) << refused.err;
}

// A transcript of many MiB, held on the disk on the way, comes out as the calculator wrote it:
// each repeated analysis adds what the second one added to the first.
TEST(MorvaneKeys, ALongTranscriptComesOutWhole)
{
    const std::string once = run({"0", "4", "7", "PF"}).out;
    const std::string twice = run({"0", "4", "7", "PF", "0", "4", "7", "PF"}).out;
    ASSERT_TRUE(twice.starts_with(once));
    const std::string added = twice.substr(once.size());
    const long repeats = 400'000; // some 8 MB
    std::string keys, expected = once;
    for (long n = 0; n < repeats; ++n)
        keys += "0 4 7 PF\n";
    for (long n = 1; n < repeats; ++n)
        expected += added;
    const KeyFile file(keys);
    for (const bool piped : {false, true}) {
        const Outcome r = piped ? run({"--keys", "-"}, file.name()) : run({"--keys", file.name()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.out == expected)
            << "piped " << piped << ": " << r.out.size() << " bytes of " << expected.size();
    }
    // Cleared after that much: only what follows is printed.
    const KeyFile cleared(keys + "ClearOutput\n0 1 6 iV\n");
    const Outcome r = run({"--keys", cleared.name()});
    EXPECT_EQ(r.out, run({"0", "4", "7", "PF", "ClearOutput", "0", "1", "6", "iV"}).out);
}

TEST(MorvaneKeys, RefusedTokensShowBytesATerminalCannotShowEscaped)
{
    const std::string token("a\0\x1b[2J\xff\xc3\xa9", 9);
    const KeyFile file("0 4\n" + token + "\n");
    for (const bool piped : {false, true}) {
        const Outcome r = piped ? run({"--keys", "-"}, file.name()) : run({"--keys", file.name()});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find("'a\\x00\\x1b[2J\\xff\\xc3\\xa9' on line 2 of "), std::string::npos)
            << r.err;
    }
    const Outcome r = run({"0", "\x07"
                                "7"});
    EXPECT_EQ(r.err, "morvane-keys: unknown key '\\x077' (see --help)\n");
}
