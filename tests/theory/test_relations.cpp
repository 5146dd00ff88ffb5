// Relations between two sets, checked against brute force over masks written here from the
// definitions, and against values published in the similarity literature.
#include "theory/relations.h"

#include "pcmask.h"
#include "theory/fields.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <random>
#include <sstream>

namespace {

constexpr int Full = 0xFFF;

int sizeOf(int mask)
{
    return __builtin_popcount(static_cast<unsigned>(mask));
}

std::array<int, 6> vectorOf(int mask)
{
    std::array<int, 6> v{};
    const auto m = membersOfMask(mask);
    for (std::size_t a = 0; a < m.size(); ++a)
        for (std::size_t b = a + 1; b < m.size(); ++b) {
            const int d = m[b] - m[a];
            v[static_cast<std::size_t>(std::min(d, 12 - d) - 1)]++;
        }
    return v;
}

const std::array<int, 4096> &classTable()
{
    static const std::array<int, 4096> table = [] {
        std::array<int, 4096> t{};
        for (int mask = 0; mask < 4096; ++mask)
            t[static_cast<std::size_t>(mask)] = classOfMask(mask);
        return t;
    }();
    return table;
}

int classOf(int mask)
{
    return classTable()[static_cast<std::size_t>(mask)];
}

// Every subset of set, as masks.
std::vector<int> subsetsOf(int set)
{
    std::vector<int> subsets;
    for (int mask = 0; mask < 4096; ++mask)
        if ((mask & set) == mask)
            subsets.push_back(mask);
    return subsets;
}

bool relatedByInclusion(int x, int z)
{
    for (const bool inverted : {false, true})
        for (int n = 0; n < 12; ++n) {
            const int image = imageOfMask(x, n, inverted);
            if ((image | z) == z || (image | z) == image)
                return true;
        }
    return false;
}

// The relations from their definitions.
SetRelations bruteForce(int x, int y)
{
    SetRelations r;
    const int nx = sizeOf(x);
    const int ny = sizeOf(y);
    r.operators = operatorsWhere(x, [&](int image) { return image == y; });
    r.z_related = nx == ny && classOf(x) != classOf(y) && vectorOf(x) == vectorOf(y);
    int times5 = 0;
    for (const int pc : membersOfMask(x))
        times5 |= 1 << (5 * pc % 12);
    r.m_related = classOf(times5) == classOf(y);
    r.complement_related = classOf(Full & ~x) == classOf(y);
    r.common = membersOfMask(x & y);
    if (nx <= ny) {
        int count = 0;
        for (const int s : subsetsOf(y))
            count += sizeOf(s) == nx && classOf(s) == classOf(x);
        r.embeddings = count;
    }
    r.inclusion_operators = operatorsWhere(x, [&](int image) { return (image & y) == image; });

    const auto vx = vectorOf(x);
    const auto vy = vectorOf(y);
    if (nx == ny) {
        std::vector<std::string> holding;
        int equal = 0;
        std::vector<std::size_t> other;
        for (std::size_t i = 0; i < 6; ++i) {
            if (vx[i] == vy[i])
                ++equal;
            else
                other.push_back(i);
        }
        if (equal == 0)
            holding.push_back("R0");
        if (equal == 4) {
            const bool swapped = vx[other[0]] == vy[other[1]] && vx[other[1]] == vy[other[0]];
            holding.push_back(swapped ? "R1" : "R2");
        }
        bool shared = false;
        for (const int s : subsetsOf(x))
            for (const int t : subsetsOf(y))
                if (sizeOf(s) == nx - 1 && sizeOf(t) == nx - 1 && classOf(s) == classOf(t))
                    shared = true;
        if (shared)
            holding.push_back("Rp");
        r.forte_relations = holding;
    }
    const bool definedK = nx != ny && x != 0 && y != 0 && x != Full && y != Full;
    if (definedK) {
        const bool withY = relatedByInclusion(x, y);
        const bool withComplement = relatedByInclusion(x, Full & ~y);
        r.set_complex = withY && withComplement ? "Kh" : withY || withComplement ? "K" : "";
    }

    int total = 0;
    std::array<double, 6> d{};
    for (std::size_t i = 0; i < 6; ++i) {
        r.sim += std::abs(vx[i] - vy[i]);
        total += vx[i] + vy[i];
        d[i] = vx[i] - vy[i];
    }
    if (total) {
        r.asim = double(r.sim) / total;
        r.asim_fraction = std::to_string(r.sim) + "/" + std::to_string(total);
    }
    const double mean = (d[0] + d[1] + d[2] + d[3] + d[4] + d[5]) / 6;
    double var = 0;
    for (const double e : d)
        var += (e - mean) * (e - mean) / 6;
    r.icvsim = std::sqrt(var);

    const int largest = std::min(nx, ny);
    if (largest >= 2) {
        std::map<int, int> inX, inY;
        int totX = 0, totY = 0;
        for (const int s : subsetsOf(x))
            if (sizeOf(s) >= 2 && sizeOf(s) <= largest) {
                ++inX[classOf(s)];
                ++totX;
            }
        for (const int s : subsetsOf(y))
            if (sizeOf(s) >= 2 && sizeOf(s) <= largest) {
                ++inY[classOf(s)];
                ++totY;
            }
        double sum = 0;
        for (const auto &[c, count] : inX)
            if (inY.count(c))
                sum += std::sqrt(double(count) * inY[c]);
        r.rel = sum / std::sqrt(double(totX) * totY);
    }
    return r;
}

std::string setText(int mask)
{
    std::string text;
    for (const int pc : membersOfMask(mask))
        text += (text.empty() ? "" : " ") + std::to_string(pc);
    return "{" + text + "}";
}

bool near(std::optional<double> a, std::optional<double> b)
{
    return a.has_value() == b.has_value() && (!a || std::abs(*a - *b) < 1e-9);
}

// "" when got equals the brute force, else the first field that differs.
std::string difference(const SetRelations &got, const SetRelations &want)
{
#define MORVANE_FIELD(f, same)                                                                     \
    if (!(same))                                                                                   \
        return #f;
    MORVANE_FIELD(operators, got.operators == want.operators)
    MORVANE_FIELD(z_related, got.z_related == want.z_related)
    MORVANE_FIELD(m_related, got.m_related == want.m_related)
    MORVANE_FIELD(complement_related, got.complement_related == want.complement_related)
    MORVANE_FIELD(common, got.common == want.common)
    MORVANE_FIELD(embeddings, got.embeddings == want.embeddings)
    MORVANE_FIELD(inclusion_operators, got.inclusion_operators == want.inclusion_operators)
    MORVANE_FIELD(forte_relations, got.forte_relations == want.forte_relations)
    MORVANE_FIELD(set_complex, got.set_complex == want.set_complex)
    MORVANE_FIELD(sim, got.sim == want.sim)
    MORVANE_FIELD(asim, near(got.asim, want.asim))
    MORVANE_FIELD(asim_fraction, got.asim_fraction == want.asim_fraction)
    MORVANE_FIELD(icvsim, near(got.icvsim, want.icvsim))
    MORVANE_FIELD(rel, near(got.rel, want.rel))
#undef MORVANE_FIELD
    return {};
}

SetRelations relate(int x, int y)
{
    return RelateSets(membersOfMask(x), membersOfMask(y));
}

// One representative (the smallest mask) of every set class, by size.
std::map<int, std::vector<int>> classesBySize()
{
    std::map<int, std::vector<int>> classes;
    for (int mask = 0; mask < 4096; ++mask)
        if (classOf(mask) == mask)
            classes[sizeOf(mask)].push_back(mask);
    return classes;
}

// Sizes of X and Y, 3..9 each.
class RelationsOfClassPairs : public testing::TestWithParam<std::pair<int, int>> {};

std::vector<std::pair<int, int>> sizePairs()
{
    std::vector<std::pair<int, int>> pairs;
    for (int a = 3; a <= 9; ++a)
        for (int b = 3; b <= 9; ++b)
            pairs.emplace_back(a, b);
    return pairs;
}

} // namespace

// Y is a random form of its class, so that the operators found are not always T0.
TEST_P(RelationsOfClassPairs, AgreeWithBruteForce)
{
    const auto [sizeX, sizeY] = GetParam();
    const auto classes = classesBySize();
    std::mt19937 random(static_cast<unsigned>(100 * sizeX + sizeY));
    for (const int x : classes.at(sizeX))
        for (const int prime : classes.at(sizeY)) {
            const int y = imageOfMask(prime, int(random() % 12), random() % 2 == 1);
            const std::string diff = difference(relate(x, y), bruteForce(x, y));
            ASSERT_EQ(diff, "") << setText(x) << " with " << setText(y);
        }
}

INSTANTIATE_TEST_SUITE_P(AllSizes, RelationsOfClassPairs, testing::ValuesIn(sizePairs()),
                         [](const auto &info) {
                             return std::to_string(info.param.first) + "_with_" +
                                    std::to_string(info.param.second);
                         });

TEST(Relations, RandomPairsOfAnySizeAgreeWithBruteForce)
{
    std::mt19937 random(7);
    for (int k = 0; k < 3000; ++k) {
        const int x = int(random() % 4096);
        // Half of the pairs from one class, so that operators and the Z and R relations occur.
        const int y = k % 2 ? int(random() % 4096) : imageOfMask(x, int(random() % 12), k % 4 == 0);
        ASSERT_EQ(difference(relate(x, y), bruteForce(x, y)), "")
            << setText(x) << " with " << setText(y);
    }
    for (const int x : {0, Full, 1, 0x7})
        for (const int y : {0, Full, 1, 0x7})
            ASSERT_EQ(difference(relate(x, y), bruteForce(x, y)), "")
                << setText(x) << " with " << setText(y);
}

TEST(Relations, InputIsReducedAndRepeatsAreIgnored)
{
    const std::vector<int> x = {12, 4, -5, 4, 0};
    const std::vector<int> y = {0, 4, 7};
    const SetRelations r = RelateSets(x, y);
    EXPECT_EQ(r.operators, (std::vector<std::string>{"T0"}));
    EXPECT_EQ(r.common, (std::vector<int>{0, 4, 7}));
    EXPECT_EQ(r.embeddings, 1);
}

// Values as published. SIM and ASIM: Morris, "A Similarity Index for Pitch-Class Sets",
// Perspectives of New Music 18 (1980), 445-460. REL (Lewin, "A Response to a Response: On PCSet
// Relatedness", Perspectives of New Music 18 (1980), 498-502) at three places as Buchler
// tabulates it: "Relative Saturation of Subsets and Interval Cycles as a Means for Determining
// Set-Class Similarity", PhD diss., University of Rochester, 1998, Fig. 3.38.
TEST(Relations, PublishedValues)
{
    const struct {
        const char *what;
        std::vector<int> x, y;
        std::optional<int> sim;
        std::optional<std::string> asimFraction;
        std::optional<double> asim, rel;
    } cases[] = {
        {"Morris: SIM 6 and ASIM 6/12 for 4-13 and 4-22",
         {0, 1, 3, 6},
         {0, 2, 4, 7},
         6,
         "6/12",
         0.5,
         {}},
        {"Morris: ASIM 9/21 across sizes, 6-15 with 4-Z29",
         {0, 1, 2, 4, 5, 8},
         {0, 1, 3, 7},
         9,
         "9/21",
         9.0 / 21,
         {}},
        {"Morris: ASIM 2/5 for 5-1 and 5-Z18, kept unreduced as 8/20",
         {0, 1, 2, 3, 4},
         {0, 1, 4, 5, 7},
         8,
         "8/20",
         0.4,
         {}},
        {"Morris: ASIM 3/5 for 5-1 and 5-33, unreduced 12/20",
         {0, 1, 2, 3, 4},
         {0, 2, 4, 6, 8},
         12,
         "12/20",
         0.6,
         {}},
        {"Morris: ASIM 3/5 for 5-Z18 and 5-33",
         {0, 1, 4, 5, 7},
         {0, 2, 4, 6, 8},
         12,
         "12/20",
         0.6,
         {}},
        {"Buchler: REL 0.593 for 5-23 and 6-Z39",
         {0, 2, 3, 5, 7},
         {0, 2, 3, 4, 5, 8},
         {},
         {},
         {},
         0.593},
        {"Buchler: REL 0.648 for 5-23 and 8-22",
         {0, 2, 3, 5, 7},
         {0, 1, 2, 3, 5, 6, 8, 10},
         {},
         {},
         {},
         0.648},
        {"Buchler: REL 0.509 for 5-23 and 7-8",
         {0, 2, 3, 5, 7},
         {0, 2, 3, 4, 5, 6, 8},
         {},
         {},
         {},
         0.509},
        {"Buchler: REL 0.712 for 6-Z39 and 8-22",
         {0, 2, 3, 4, 5, 8},
         {0, 1, 2, 3, 5, 6, 8, 10},
         {},
         {},
         {},
         0.712},
        {"Buchler: REL 0.892 for 6-Z39 and 7-8",
         {0, 2, 3, 4, 5, 8},
         {0, 2, 3, 4, 5, 6, 8},
         {},
         {},
         {},
         0.892},
        {"Buchler: REL 0.707 for 8-22 and 7-8",
         {0, 1, 2, 3, 5, 6, 8, 10},
         {0, 2, 3, 4, 5, 6, 8},
         {},
         {},
         {},
         0.707},
        {"Z-related sets: SIM 0, ASIM 0 (4-Z15, 4-Z29)",
         {0, 1, 4, 6},
         {0, 1, 3, 7},
         0,
         "0/12",
         0.0,
         {}},
        {"a set with itself: REL 1",
         {0, 2, 4, 5, 7, 9, 11},
         {11, 9, 7, 5, 4, 2, 0},
         0,
         "0/42",
         0.0,
         1.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const SetRelations r = RelateSets(c.x, c.y);
        if (c.sim) {
            EXPECT_EQ(r.sim, *c.sim);
        }
        if (c.asimFraction) {
            EXPECT_EQ(r.asim_fraction, c.asimFraction);
        }
        if (c.asim) {
            EXPECT_NEAR(*r.asim, *c.asim, 1e-12);
        }
        if (c.rel) {
            EXPECT_NEAR(*r.rel, *c.rel, 0.0005);
        }
    }
}

// Babbitt's hexachord theorem: a hexachord and its complement share their interval vector,
// so they are of one class or Z-related.
TEST(Relations, EveryHexachordIsOfItsComplementsClassOrZRelatedToIt)
{
    for (int x = 0; x < 4096; ++x) {
        if (sizeOf(x) != 6)
            continue;
        const SetRelations r = relate(x, Full & ~x);
        ASSERT_TRUE(r.z_related != !r.operators.empty()) << setText(x);
        ASSERT_EQ(r.sim, 0) << setText(x);
        ASSERT_EQ(r.icvsim, 0) << setText(x);
        ASSERT_TRUE(r.complement_related) << setText(x);
    }
}

TEST(Relations, FieldsWithNoValueShowAsAbsent)
{
    const struct {
        const char *what;
        std::vector<int> x, y;
        const char *line;
    } cases[] = {
        {"no embeddings of a larger set", {0, 1, 2, 3}, {0, 4, 7}, "embeddings: n/a\n"},
        {"no Forte relations across sizes", {0, 1, 2, 3}, {0, 4, 7}, "forte_relations: n/a\n"},
        {"no operators between different classes", {0, 1, 2}, {0, 4, 7}, "operators: none\n"},
        {"no K for equal sizes", {0, 1, 2}, {0, 4, 7}, "set_complex: n/a\n"},
        {"sizes differ, neither K nor Kh",
         {0, 2, 3, 5, 7},
         {0, 2, 3, 4, 5, 8},
         "set_complex: none\n"},
        {"no K with the aggregate",
         {0, 1, 2},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         "set_complex: n/a\n"},
        {"no ASIM without intervals", {0}, {5}, "asim: n/a\n"},
        {"no REL below two pitch classes", {0}, {0, 4, 7}, "rel: n/a\n"},
    };
    for (const auto &c : cases)
        EXPECT_NE(RelationsText(RelateSets(c.x, c.y)).find(c.line), std::string::npos) << c.what;
}

TEST(Relations, TextWritesAbsentValuesAsNotApplicableAndEmptyAnswersAsNone)
{
    const std::vector<int> x = {0, 1, 2, 4, 5, 8};
    const std::vector<int> y = {0, 1, 3, 7};
    const SetRelations r = RelateSets(x, y);
    EXPECT_EQ(RelationsText(r), "operators: none\n"
                                "z_related: no\n"
                                "m_related: no\n"
                                "complement_related: no\n"
                                "common: 0 1\n"
                                "embeddings: n/a\n"
                                "inclusion_operators: none\n"
                                "forte_relations: n/a\n"
                                "set_complex: Kh\n"
                                "sim: 9\n"
                                "asim: 0.429\n"
                                "asim_fraction: 9/21\n"
                                "icvsim: 0.957\n"
                                "rel: 0.676\n"
                                "vl_l1: n/a (the sets differ in size)\n"
                                "vl_l1_moves: n/a (the sets differ in size)\n"
                                "vl_l2: n/a (the sets differ in size)\n"
                                "vl_l2_moves: n/a (the sets differ in size)\n"
                                "vl_linf: n/a (the sets differ in size)\n"
                                "vl_linf_moves: n/a (the sets differ in size)\n"
                                "fuzzy_tn: n/a (the sets differ in size)\n"
                                "fuzzy_tni: n/a (the sets differ in size)\n"
                                "plr_distance: n/a (not both major or minor triads)\n"
                                "plr_paths: n/a (not both major or minor triads)\n");
}

TEST(Relations, ComparisonFollowsTheCardWithTheSecondSetAndTheRelations)
{
    const std::vector<int> x = {0, 1, 4, 6};
    const std::vector<int> y = {7, 0, 1, 3, 1};
    const SetCard card = ComputeSetCard(x);
    const std::string relations = RelationsText(RelateSets(x, y));
    EXPECT_EQ(ComparisonText(card, y), CardText(card) + "\nwith: 7 0 1 3\n" + relations);
    EXPECT_NE(relations.find("z_related: yes\n"), std::string::npos) << "4-Z15 and 4-Z29";
}

// Isaacson's IcVSIM is the standard deviation of the signed differences: for 3-1 [210000] and
// 3-12 [000300] they are 2 1 0 -3 0 0 (mean 0, variance 14/6), where the absolute differences
// would give 1.155 and a correlation of the vectors -0.293.
TEST(Relations, IcvsimIsTheDeviationOfTheSignedDifferences)
{
    const SetRelations r = RelateSets(std::vector<int>{0, 1, 2}, std::vector<int>{0, 4, 8});
    EXPECT_NEAR(r.icvsim, std::sqrt(14.0 / 6), 1e-12);
    EXPECT_NE(RelationsText(r).find("icvsim: 1.528\n"), std::string::npos);
}
