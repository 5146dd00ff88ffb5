// Every key on the empty working set, reached both ways the keys reach it: the complement of
// the aggregate (a chain on the empty set) and XY after that empty result (the empty set as the
// entered set). Each gives the answer of set theory, the same on both routes.
#include "keys.h"

#include <vector>

namespace {

using Lines = std::vector<std::string>;

const std::string Aggregate = " 0 1 2 3 4 5 6 7 8 9 10 11";
const std::string EveryAxis =
    " 0-6 0/1-6/7 1-7 1/2-7/8 2-8 2/3-8/9 3-9 3/4-9/10 4-10 4/5-10/11 5-11 5/6-11/0";
const std::string ToTheEmptySet = "0 1 2 3 4 5 6 7 8 9 10 11 C";

struct EmptySet : CalculatorFixture {
    // What the keys write after the route: the text after ": " of a result line, or the lines
    // after the heading of a block or listing; blank lines left out.
    Lines answerTo(const std::string &route, const std::string &keys)
    {
        calc.LimparVisor();
        transcript.clear();
        press(route);
        const std::size_t before = transcript.text().size();
        press(keys);
        Lines lines;
        const std::string written = transcript.text().substr(before);
        for (std::size_t at = 0, end; (end = written.find("\r\n", at)) != std::string::npos;
             at = end + 2)
            if (end > at)
                lines.push_back(written.substr(at, end - at));
        if (lines.empty())
            return lines;
        if (const auto colon = lines.front().find(": "); colon != std::string::npos)
            return {lines.front().substr(colon + 2)};
        lines.erase(lines.begin());
        return lines;
    }
};

} // namespace

TEST_F(EmptySet, EveryKey)
{
    const struct {
        const char *name;
        const char *keys;
        Lines answer;
    } cases[] = {
        {"C gives the aggregate back", "C Enter", {Aggregate}},
        {"Ti maps nothing", "Ti 5 Enter", {""}},
        {"Tn has no first element to move", "Tn 5 Enter", {""}},
        {"Ix maps nothing", "Ix 3 4 Enter", {""}},
        {"In has no first element to move", "In 5 Enter", {""}},
        {"Rp", "Rp 2 Enter", {""}},
        {"R", "R Enter", {""}},
        {"M5", "M5 Enter", {""}},
        {"M7", "M7 Enter", {""}},
        {"RE", "RE Enter", {""}},
        {"NF", "NF", {""}},
        {"PF", "PF", {""}},
        {"Oi", "Oi", {""}},
        {"iC", "iC", {""}},
        {"iV counts no interval", "iV", {"000000"}},
        {"IV counts no sum", "IV", {"000000000000"}},
        {"TS: every transposition maps it onto itself", "TS", {Aggregate}},
        {"IS: every inversion maps it onto itself", "IS", {Aggregate}},
        {"IX: every axis", "IX", {EveryAxis}},
        {"TM needs twelve pitch classes", "TM", {}},
        {"IM writes its heading and rule, no rows", "IM", {"     |", " \x97\x97\x97\x97|\x97"}},
        {"SC: the one form of its class", "SC", {"    []"}},
        {"Sb lists every semitone",
         "Sb 0 1 Enter",
         {"  [01]:   [01] [B0] [12] [23] [34] [45] [56] [67] [78] [89] [9A] [AB]"}},
        {"Sb lists every augmented triad",
         "Sb 0 4 8 Enter",
         {"  [048] (3-12):    [048] [159] [26A] [37B]"}},
        {"Sb of the aggregate",
         "Sb 0 1 2 3 4 5 6 7 8 9 10 11 Enter",
         {"  [0123456789AB]:   [0123456789AB]"}},
        {"Sn 1 lists every pitch class",
         "Sn 1",
         {"  [0]:   [0] [1] [2] [3] [4] [5] [6] [7] [8] [9] [A] [B]"}},
        {"Sn 11 lists every eleven-note set, each from the pitch class after its gap",
         "Sn 11",
         {"  [0123456789A]:   [0123456789A] [B0123456789] [AB012345678] [9AB01234567] ",
          "                   [89AB0123456] [789AB012345] [6789AB01234] [56789AB0123] ",
          "                   [456789AB012] [3456789AB01] [23456789AB0] [123456789AB]"}},
        {"sb: no subsets", "sb 0 4 Enter", {}},
        {"sn: no subsets", "sn 2", {}},
        {"sn u: no subsets", "sn Enter", {}},
        {"db: no segments", "db 0 4 Enter", {}},
        {"dn: no segments", "dn 2", {}},
        {"dn u: no segments", "dn Enter", {}},
    };
    for (const std::string &route : {ToTheEmptySet, ToTheEmptySet + " XY"})
        for (const auto &c : cases)
            EXPECT_EQ(answerTo(route, c.keys), c.answer) << c.name << ", after " << route;
}
