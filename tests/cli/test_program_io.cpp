// What every program does with its standard output and its files as a careless user meets
// them: a full disk, its own output named as its input, an export option given a set.
#include "runprogram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Program {
    const char *name;
    std::string path;
    std::string answer; // arguments of a run that prints an answer
};

const Program Programs[] = {
    {"morvane-keys", MORVANE_KEYS, "0 4 7 PF"},
    {"morvane-set", MORVANE_SET, "0 4 7"},
    {"morvane-row", MORVANE_ROW, "0 11 7 8 3 1 2 10 6 5 4 9"},
    {"morvane-score", MORVANE_SCORE, "'" MORVANE_SCORE_FIXTURES "/chord.musicxml'"},
    {"morvane-contour", MORVANE_CONTOUR, "0 4 2 7"},
};

TEST(ProgramOutput, AFullDiskIsAnErrorWithItsReason)
{
    for (const Program &program : Programs)
        for (const std::string &args :
             {std::string("--help"), std::string("--version"), program.answer}) {
            const Outcome run = runShell("'" + program.path + "' " + args + " >/dev/full");
            EXPECT_EQ(run.status, 1) << program.name << " " << args;
            EXPECT_NE(run.err.find(std::string(program.name) + ": writing "), std::string::npos)
                << program.name << " " << args << ": " << run.err;
            EXPECT_NE(run.err.find("No space left on device"), std::string::npos)
                << program.name << " " << args << ": " << run.err;
        }
}

// morvane-set --sets f >> f would read its own answers without end.
TEST(ProgramOutput, TheInputFileIsNotTheOutputFile)
{
    const struct {
        const char *name;
        std::string command;
        const char *line;
    } cases[] = {
        {"morvane-set --sets", "'" MORVANE_SET "' --sets", "0 4 7\n"},
        {"morvane-row --rows", "'" MORVANE_ROW "' --rows", "0 11 7 8 3 1 2 10 6 5 4 9\n"},
    };
    for (const auto &c : cases) {
        const auto file =
            fs::temp_directory_path() / ("morvane-io-self-" + std::to_string(::getpid()));
        std::ofstream(file) << c.line;
        const Outcome run =
            runShell(c.command + " '" + file.string() + "' >>'" + file.string() + "'");
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_NE(run.err.find("input file is output file"), std::string::npos)
            << c.name << ": " << run.err;
        EXPECT_EQ(slurp(file), c.line) << c.name;
        fs::remove(file);
    }
}

// "--midi 0 4 7" left out the file name; it is refused with a hint, and no file "0" is made.
TEST(ProgramOutput, AnExportNamedLikeASetIsRefused)
{
    const auto folder =
        fs::temp_directory_path() / ("morvane-io-set-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char *option : {"--midi", "--clock-svg", "--staff-svg"}) {
        const Outcome run = runShell("cd '" + folder.string() + "' && '" MORVANE_SET "' " + option +
                                     " 0 4 7 >/dev/null");
        EXPECT_EQ(run.status, 2) << option;
        EXPECT_NE(run.err.find(std::string(option) +
                               " needs a file name first: '0' reads as a set (write ./0"),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(fs::is_empty(folder)) << option;
    }
    const Outcome named =
        runShell("cd '" + folder.string() + "' && '" MORVANE_SET "' --midi ./0 4 7 >/dev/null");
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_TRUE(fs::exists(folder / "0"));
    fs::remove_all(folder);
}

// One picture named twice wrote the last file only; it is refused, and neither is made.
TEST(ProgramOutput, AnExportNamedTwiceIsRefused)
{
    const auto folder =
        fs::temp_directory_path() / ("morvane-io-twice-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char *option : {"--midi", "--clock-svg", "--staff-svg", "--tonnetz-svg"}) {
        const Outcome run = runShell("cd '" + folder.string() + "' && '" MORVANE_SET "' " + option +
                                     " one.out " + option + " two.out 0 4 7 >/dev/null");
        EXPECT_EQ(run.status, 2) << option;
        EXPECT_EQ(run.err,
                  "morvane-set: " + std::string(option) +
                      " given twice ('one.out' and 'two.out'): one file for each (see --help)\n");
        EXPECT_TRUE(fs::is_empty(folder)) << option;
    }
    fs::remove_all(folder);
}

// A stream of digits alone grows the calculator's Entry: the run stops at the line that passes
// the limit, from a file or from standard input, and prints nothing.
TEST(ProgramOutput, AnEntryPastItsLimitStopsTheRun)
{
    const auto keys = fs::temp_directory_path() / ("morvane-io-keys-" + std::to_string(::getpid()));
    {
        std::ofstream out(keys);
        for (int line = 0; line < 40'000; ++line)
            out << "0\n";
    }
    for (const std::string &source :
         {"--keys '" + keys.string() + "'", "--keys - <'" + keys.string() + "'"}) {
        const auto out = keys.string() + ".out";
        const Outcome run = runShell("'" MORVANE_KEYS "' --display " + source + " >'" + out + "'");
        EXPECT_EQ(run.status, 2) << source;
        EXPECT_NE(run.err.find("the keys on line 32769 of "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("make the Entry longer than 65536 characters"), std::string::npos)
            << run.err;
        EXPECT_EQ(slurp(out), "") << source;
        fs::remove(out);
    }
    fs::remove(keys);
}

} // namespace
