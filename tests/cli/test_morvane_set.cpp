// morvane-set run as a process: the card as text and JSON, the files it writes, and the
// arguments it refuses.
#include "cli/fieldjson.h"
#include "media/media.h"
#include "readas.h"
#include "readercases.h"
#include "runprogram.h"
#include "theory/fields.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

Outcome run(const std::vector<std::string> &args)
{
    return runProgram(MORVANE_SET, args);
}

// What the engine writes for a set written as text, the text morvane-set must print: how the
// text was read, then the card.
std::string engineText(const std::string &text, std::vector<int> set)
{
    return readAsLine(text) + CardText(ComputeSetCard(set));
}

// The arguments as the program reads them: one text, joined with blanks.
std::string joined(const std::vector<std::string> &args)
{
    std::string text;
    for (const std::string &arg : args)
        text += (text.empty() ? "" : " ") + arg;
    return text;
}

} // namespace

TEST(MorvaneSet, TextCardFromSeparateNumbersOrOneText)
{
    for (const auto &args : std::vector<std::vector<std::string>>{
             {"0", "4", "7"}, {"0,4,7"}, {"0 4 7"}, {"0,4", "7"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 0) << args[0];
        EXPECT_EQ(r.out, engineText(joined(args), {0, 4, 7})) << args[0];
        EXPECT_EQ(r.err, "");
    }
}

TEST(MorvaneSet, JsonCard)
{
    const Outcome r = run({"--json", "0", "1", "4", "6"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, withReadAs("0 1 4 6",
                                JsonLine(CardJson(ComputeSetCard(std::vector<int>{0, 1, 4, 6})))));
    EXPECT_TRUE(r.out.starts_with("{\"read_as\": \"pitch classes: 0 1 4 6 → 0 1 4 6\", \"set\": "
                                  "[0, 1, 4, 6], \"cardinality\": 4,"));
}

TEST(MorvaneSet, WritesThePicturesAndTheMidiFile)
{
    const auto dir = std::filesystem::temp_directory_path() /
                     ("morvane-set-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string clock = (dir / "clock.svg").string();
    const std::string staff = (dir / "staff.svg").string();
    const std::string midi = (dir / "set.mid").string();
    const Outcome r =
        run({"--clock-svg", clock, "--staff-svg", staff, "--midi", midi, "--flats", "1", "3"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<int> set{1, 3};
    EXPECT_EQ(slurp(clock), ClockSvg(set));
    EXPECT_EQ(slurp(staff), StaffSvg(set, Spelling::Flats));
    EXPECT_EQ(slurp(midi), MidiFile(set));
    EXPECT_EQ(run({"--staff-svg", staff, "1", "3"}).status, 0);
    EXPECT_EQ(slurp(staff), StaffSvg(set, Spelling::Sharps));
    std::filesystem::remove_all(dir);
}

// The staff spells note names as typed, numbers by the rule, and every black key flat with
// --flats.
TEST(MorvaneSet, TheStaffSpellsTheSetAsTyped)
{
    const auto dir = std::filesystem::temp_directory_path() /
                     ("morvane-set-staff-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string staff = (dir / "staff.svg").string();
    const std::vector<SpelledNote> bFlat{{6, -1}, {1, 0}, {3, 0}}, aSharp{{5, 1}, {1, 0}, {3, 0}};
    const struct {
        const char *name;
        std::vector<std::string> args;
        std::string svg;
    } cases[] = {
        {"flats typed", {"Bb", "D", "F"}, StaffSvg(bFlat)},
        {"sharps typed", {"A#", "D", "F"}, StaffSvg(aSharp)},
        {"numbers by the rule", {"10", "2", "5"}, StaffSvg(bFlat)},
        {"a chord symbol's notes",
         {"Bbm"},
         StaffSvg(std::vector<SpelledNote>{{6, -1}, {1, -1}, {3, 0}})},
        {"--flats on every black key",
         {"--flats", "A#", "D", "F"},
         StaffSvg(std::vector<int>{10, 2, 5}, Spelling::Flats)},
    };
    for (const auto &c : cases) {
        std::vector<std::string> args{"--staff-svg", staff};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(slurp(staff), c.svg) << c.name;
    }
    std::filesystem::remove_all(dir);
}

// Each notation, in one argument or spread over several, reaches the set the reader reads.
TEST(MorvaneSet, ReadsTheArgumentsAsOneTextAsAPasteIs)
{
    const struct {
        const char *name;
        std::vector<std::string> args;
        std::vector<int> set;
    } cases[] = {
        {"note names", {"C", "E", "G"}, {0, 4, 7}},
        {"note names in one text", {"C E G"}, {0, 4, 7}},
        {"one per character", {"047"}, {0, 4, 7}},
        {"forte name with its letter", {"3-11B"}, {0, 4, 7}},
        {"as copied, with its class name", {"0", "3", "7", "(3-11)"}, {0, 3, 7}},
        {"a transcript line", {"PF:  0 3 7 (3-11)"}, {0, 3, 7}},
        {"braces over several arguments", {"{0,", "4,", "7}"}, {0, 4, 7}},
        {"the empty set by its name", {"0-1"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = joined(c.args);
        EXPECT_EQ(readSet(text).pitchClasses, c.set);
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, engineText(text, c.set));
        EXPECT_EQ(r.err, "");
    }
}

// The reader's table through the program: each text as one argument, its card's JSON led by the
// account, or its refusal on standard error. A NUL cannot be an argument: --sets reads it.
TEST(MorvaneSet, ReadsEveryCaseOfTheReadersTable)
{
    for (const ReadCase &c : ReaderCases) {
        SCOPED_TRACE(c.name);
        const bool nul = c.text.find('\0') != std::string::npos;
        Outcome r;
        if (nul) {
            const auto input = std::filesystem::temp_directory_path() /
                               ("morvane-set-case-" + std::to_string(::getpid()));
            std::ofstream(input, std::ios::binary) << c.text << '\n';
            r = run({"--json", "--sets", input.string()});
            std::filesystem::remove(input);
            EXPECT_EQ(r.status, 1);
            EXPECT_EQ(r.err, "morvane-set: line 1 of " + input.string() + ": " + c.account + "\n");
            continue;
        }
        r = run({"--json", c.text});
        if (c.refused) {
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "morvane-set: " + c.account + " (see --help)\n");
            continue;
        }
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, withReadAs(c.text, JsonLine(CardJson(ComputeSetCard(c.pitchClasses)))));
        EXPECT_NE(r.out.find("{\"read_as\": " + nlohmann::json(c.account.substr(8)).dump() + ", "),
                  std::string::npos);
    }
}

// A refusal gives the reader's reason, naming the token.
TEST(MorvaneSet, RefusesBadArgumentsNamingThem)
{
    const struct {
        const char *name;
        std::vector<std::string> args;
        std::string named;
    } cases[] = {
        {"negative number", {"-1"}, "\"-1\""},
        {"word", {"0", "four"}, "\"four\""},
        {"trailing letters", {"4x"}, "\"4x\""},
        {"bad item in a list", {"0,4,y"}, "\"y\""},
        {"an operation after the set", {"0", "4", "7", "PF"}, "\"PF\""},
        {"zeros in front", {"007"}, "\"007\""},
        {"no such class", {"3-13"}, "\"3-13\""},
        {"notes among numbers", {"0", "C"}, "\"C\""},
        {"unknown option", {"--chord", "0"}, "'--chord'"},
        {"option without its file", {"0", "--midi"}, "--midi"},
        {"no pitch classes", {"--json"}, "no pitch classes"},
        {"only separators", {","}, "no pitch classes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
    const Outcome r = run({"0", "4,y"});
    EXPECT_EQ(r.err, "morvane-set: " + accountText(readSet("0 4,y")) + " (see --help)\n");
}

TEST(MorvaneSet, VersionAndHelp)
{
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "morvane-set " MORVANE_VERSION "\n");
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char *named : {"--version", "C E G", "047", "3-11B"})
        EXPECT_NE(help.out.find(named), std::string::npos) << named;
}

TEST(MorvaneSet, UnwritableFileFailsWithItsName)
{
    const Outcome r = run({"--midi", "/nonexistent-dir/set.mid", "0"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("/nonexistent-dir/set.mid"), std::string::npos);
}
