// morvane-set with a second set: the card and the relations as the engine writes them.
#include "cli/fieldjson.h"
#include "readas.h"
#include "runprogram.h"
#include "theory/fields.h"

#include <gtest/gtest.h>

namespace {

Outcome run(const std::vector<std::string> &args)
{
    return runProgram(MORVANE_SET, args);
}

} // namespace

TEST(MorvaneSetWith, PrintsTheCardAndTheRelations)
{
    const std::vector<int> x = {0, 1, 4, 6};
    const std::vector<int> y = {0, 1, 3, 7};
    const SetCard card = ComputeSetCard(x);
    const struct {
        const char *what;
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {"as text",
         {"0", "1", "4", "6", "--with", "0", "1", "3", "7"},
         readAsLine("0 1 4 6") + readAsLine("0 1 3 7", "with_read_as") + ComparisonText(card, y)},
        {"each set in its own notation",
         {"4-Z15", "--with", "C", "Db", "Eb", "G"},
         readAsLine("4-Z15") + readAsLine("C Db Eb G", "with_read_as") + ComparisonText(card, y)},
        {"as JSON, sets in one text each",
         {"--json", "0,1,4,6", "--with", "0,1,3,7"},
         withReadAs("0,1,4,6",
                    withReadAs("0,1,3,7", JsonLine(ComparisonJson(card, y)), "with_read_as"))},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 0) << c.what;
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.err, "") << c.what;
    }
}

// The text tells "n/a" from "none"; so does the JSON, with null and "none".
TEST(MorvaneSetWith, SetComplexNotApplicableIsNullAndNoRelationIsNone)
{
    const struct {
        const char *what;
        std::vector<std::string> args;
        Json complex;
    } cases[] = {
        {"sizes equal", {"0", "4", "7", "--with", "0", "3", "7"}, nullptr},
        {"with the aggregate", {"0,1,2", "--with", "0,1,2,3,4,5,6,7,8,9,10,11"}, nullptr},
        {"sizes differ, neither K nor Kh", {"0,2,3,5,7", "--with", "0,2,3,4,5,8"}, "none"},
        {"K", {"0,4,7", "--with", "0,1"}, "K"},
        {"Kh", {"0,1,2,4,5,8", "--with", "0,1,3,7"}, "Kh"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "--json");
        const Outcome r = run(args);
        ASSERT_EQ(r.status, 0) << c.what << r.err;
        EXPECT_EQ(Json::parse(r.out).at("relations").at("set_complex"), c.complex) << c.what;
    }
}

TEST(MorvaneSetWith, RefusesAMissingOrBadSecondSet)
{
    const struct {
        const char *what;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"nothing after --with",
         {"0", "4", "7", "--with"},
         "morvane-set: no pitch classes given after --with (see --help)\n"},
        {"a bad pitch class after --with",
         {"0", "4", "7", "--with", "0", "-1"},
         "morvane-set: after --with: " + accountText(readSet("0 -1")) + " (see --help)\n"},
        {"two second sets, of which only one is compared",
         {"0", "4", "7", "--with", "0", "3", "7", "--with", "0", "4", "8"},
         "morvane-set: --with given twice: the second set follows one --with (see --help)\n"},
        {"no first set",
         {"--with", "0", "3", "7"},
         "morvane-set: no pitch classes given (see --help)\n"},
    };
    for (const auto &c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
    }
}
