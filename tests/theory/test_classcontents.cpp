// A class's forms and the classes of its subsets and supersets, against published counts and
// brute force over masks (pcmask.h).
#include "pcmask.h"
#include "theory/card.h"
#include "theory/setclasses.h"
#include "theory/setfacts.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Tally = std::map<std::string, int>;

Tally named(const std::vector<ClassTally> &tally)
{
    Tally byName;
    for (const ClassTally &t : tally)
        byName[t.entry->name] = t.count;
    return byName;
}

// Every mask's class (its smallest image), worked out once.
const std::array<int, 4096> &classes()
{
    static const std::array<int, 4096> of = [] {
        std::array<int, 4096> built{};
        for (int m = 0; m < 4096; ++m)
            built[static_cast<std::size_t>(m)] = classOfMask(m);
        return built;
    }();
    return of;
}

// The subsets (or supersets) of mask other than itself and the empty set, counted by class.
std::map<int, int> bruteTally(int mask, bool supersets)
{
    std::map<int, int> tally;
    for (int m = 1; m < 4096; ++m) {
        const bool nested = supersets ? (m & mask) == mask : (m & mask) == m;
        if (nested && m != mask)
            ++tally[classes()[static_cast<std::size_t>(m)]];
    }
    return tally;
}

std::map<int, int> byClass(const std::vector<ClassTally> &tally)
{
    std::map<int, int> counts;
    for (const ClassTally &t : tally)
        counts[classes()[t.entry->prime.Mask()]] = t.count;
    return counts;
}

PitchClassSet setOf(std::initializer_list<int> pcs)
{
    std::vector<int> list(pcs);
    return PitchClassSet::Of(list);
}

struct PublishedCase {
    const char *name;
    PitchClassSet set;
    Tally expected; // classes among the subsets and how many of each
};

void PrintTo(const PublishedCase &c, std::ostream *out)
{
    *out << c.name;
}

class PublishedSubsets : public testing::TestWithParam<PublishedCase> {};

TEST_P(PublishedSubsets, AreCounted)
{
    const PublishedCase &c = GetParam();
    const Tally found = named(SubsetClasses(c.set));
    for (const auto &[name, count] : c.expected)
        EXPECT_EQ(found.contains(name) ? found.at(name) : 0, count) << name;
}

// The diatonic collection's seven triads are three major, three minor and one diminished; the
// octatonic collection holds four major and four minor triads, eight diminished triads and two
// diminished sevenths (Straus, Introduction to Post-Tonal Theory, 3rd ed., ch. 4 on the diatonic
// and octatonic collections); the whole-tone scale's twenty trichords are its six (024), twelve
// (026) and two augmented triads (048), and the major triad's three dyads its interval vector
// 001110: those two lists are the whole size.
INSTANTIATE_TEST_SUITE_P(
    Collections, PublishedSubsets,
    testing::Values(
        PublishedCase{"diatonic_triads", setOf({0, 2, 4, 5, 7, 9, 11}), {{"3-10", 1}, {"3-11", 6}}},
        PublishedCase{"octatonic_triads_and_sevenths",
                      setOf({0, 1, 3, 4, 6, 7, 9, 10}),
                      {{"3-10", 8}, {"3-11", 8}, {"4-28", 2}, {"7-31", 8}}},
        PublishedCase{"whole_tone_trichords",
                      setOf({0, 2, 4, 6, 8, 10}),
                      {{"3-6", 6}, {"3-8", 12}, {"3-12", 2}, {"3-1", 0}}},
        PublishedCase{"major_triad_dyads", setOf({0, 4, 7}), {{"2-3", 1}, {"2-4", 1}, {"2-5", 1}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ClassContents, EveryClassMatchesBruteForceAndIsTheSameForEveryForm)
{
    for (const SetClassEntry &entry : SetClassesInForteOrder()) {
        const int mask = entry.prime.Mask();
        ASSERT_EQ(byClass(SubsetClasses(entry.prime)), bruteTally(mask, false)) << entry.name;
        ASSERT_EQ(byClass(SupersetClasses(entry.prime)), bruteTally(mask, true)) << entry.name;
    }
    std::mt19937 random(31);
    for (int i = 0; i < 40; ++i) {
        const PitchClassSet set(static_cast<std::uint16_t>(random() & 0xFFF));
        const int n = static_cast<int>(random() % 12);
        const bool inverted = random() % 2 == 1;
        const PitchClassSet image(static_cast<std::uint16_t>(imageOfMask(set.Mask(), n, inverted)));
        EXPECT_EQ(named(SubsetClasses(image)), named(SubsetClasses(set)));
        EXPECT_EQ(named(SupersetClasses(image)), named(SupersetClasses(set)));
    }
}

TEST(ClassContents, RunBySizeThenInForteOrderAndCountEverySubsetOnce)
{
    const PitchClassSet set = setOf({0, 1, 2, 5, 6, 9}); // 6-Z44
    int total = 0;
    int lastSize = 0;
    for (const ClassTally &t : SubsetClasses(set)) {
        EXPECT_GE(t.entry->prime.Size(), lastSize);
        lastSize = t.entry->prime.Size();
        total += t.count;
    }
    EXPECT_EQ(total, 64 - 2); // every subset but the empty set and the set itself
    int supersets = 0;
    for (const ClassTally &t : SupersetClasses(set))
        supersets += t.count;
    EXPECT_EQ(supersets, 64 - 1);
    EXPECT_TRUE(SubsetClasses(PitchClassSet()).empty());
    EXPECT_TRUE(SupersetClasses(PitchClassSet::Aggregate()).empty());
    EXPECT_EQ(named(SupersetClasses(PitchClassSet())).at("1-1"), 12);
}

TEST(ClassForms, AreEveryImageOfFortesPrimeOnceWithTheOperatorsThatGiveIt)
{
    for (const SetClassEntry &entry : SetClassesInForteOrder()) {
        const SetCard card = ComputeSetCard(entry.prime);
        const std::vector<ClassForm> forms = ClassForms(entry.prime);
        ASSERT_EQ(static_cast<int>(forms.size()), card.forms) << entry.name;
        const int prime = ClassOf(entry.prime).fortePrime.Mask();
        EXPECT_EQ(forms.front().form.Mask(), prime) << entry.name;
        std::uint32_t seen = 0;
        for (const ClassForm &form : forms) {
            EXPECT_EQ(seen & form.operators, 0u) << entry.name;
            seen |= form.operators;
            for (int op = 0; op < 24; ++op)
                EXPECT_EQ((form.operators >> op & 1u) == 1u,
                          imageOfMask(prime, op % 12, op >= 12) == form.form.Mask())
                    << entry.name << " op " << op;
        }
        EXPECT_EQ(seen, 0xFFFFFFu) << entry.name;
    }
}

TEST(ClassForms, OfTheDiminishedSeventhAreThree)
{
    // 4-28 maps onto itself under T3, T6, T9 and four inversions: 24 / 8 forms.
    const std::vector<ClassForm> forms = ClassForms(setOf({1, 4, 7, 10}));
    ASSERT_EQ(forms.size(), 3u);
    EXPECT_EQ(OperatorNames(forms[0].operators),
              (std::vector<std::string>{"T0", "T3", "T6", "T9", "T0I", "T3I", "T6I", "T9I"}));
}

} // namespace
