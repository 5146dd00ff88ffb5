// morvane-set run as a process: the card as text and JSON, the files it writes, and the
// arguments it refuses.
#include "fieldjson.h"
#include "fields.h"
#include "media.h"
#include "runprogram.h"

#include <gtest/gtest.h>

namespace {

Outcome run(const std::vector<std::string> &args) { return runProgram(MORVANE_SET, args); }

// What the engine writes for a set, the text morvane-set must print.
std::string engineText(std::vector<int> set) { return CardText(ComputeSetCard(set)); }

} // namespace

TEST(MorvaneSet, TextCardFromSeparateNumbersOrOneText)
{
    for (const auto &args : std::vector<std::vector<std::string>>{
             {"0", "4", "7"}, {"0,4,7"}, {"0 4 7"}, {"0,4", "7"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, 0) << args[0];
        EXPECT_EQ(r.out, engineText({0, 4, 7})) << args[0];
        EXPECT_EQ(r.err, "");
    }
}

TEST(MorvaneSet, JsonCard)
{
    const Outcome r = run({"--json", "0", "1", "4", "6"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, JsonLine(CardJson(ComputeSetCard(std::vector<int>{0, 1, 4, 6}))));
    EXPECT_TRUE(r.out.starts_with("{\"set\": [0, 1, 4, 6], \"cardinality\": 4,"));
}

TEST(MorvaneSet, WritesThePicturesAndTheMidiFile)
{
    const auto dir = std::filesystem::temp_directory_path() /
                     ("morvane-set-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string clock = (dir / "clock.svg").string();
    const std::string staff = (dir / "staff.svg").string();
    const std::string midi = (dir / "set.mid").string();
    const Outcome r = run({"--clock-svg", clock, "--staff-svg", staff, "--midi", midi, "--flats",
                           "1", "3"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<int> set{1, 3};
    EXPECT_EQ(slurp(clock), ClockSvg(set));
    EXPECT_EQ(slurp(staff), StaffSvg(set, Spelling::Flats));
    EXPECT_EQ(slurp(midi), MidiFile(set));
    EXPECT_EQ(run({"--staff-svg", staff, "1", "3"}).status, 0);
    EXPECT_EQ(slurp(staff), StaffSvg(set, Spelling::Sharps));
    std::filesystem::remove_all(dir);
}

TEST(MorvaneSet, RefusesBadArgumentsNamingThem)
{
    const struct {
        const char *name;
        std::vector<std::string> args;
        std::string named;
    } cases[] = {
        {"twelve is no pitch class", {"0", "12"}, "'12'"},
        {"negative number", {"-1"}, "'-1'"},
        {"word", {"0", "four"}, "'four'"},
        {"trailing letters", {"4x"}, "'4x'"},
        {"bad item in a list", {"0,4,y"}, "'0,4,y'"},
        {"unknown option", {"--chord", "0"}, "'--chord'"},
        {"option without its file", {"0", "--midi"}, "--midi"},
        {"no pitch classes", {"--json"}, "no pitch classes"},
        {"only separators", {","}, "','"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
}

TEST(MorvaneSet, UnwritableFileFailsWithItsName)
{
    const Outcome r = run({"--midi", "/nonexistent-dir/set.mid", "0"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("/nonexistent-dir/set.mid"), std::string::npos);
}
