// The identity card against brute force over every set, against published values, and its
// text form.
#include "pcmask.h"
#include "theory/card.h"
#include "theory/fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <set>

namespace {

int maskOfList(const std::vector<int> &pcs)
{
    int mask = 0;
    for (const int pc : pcs)
        mask |= 1 << pc;
    return mask;
}

// The 24 images of a set, Tn first, then TnI.
std::array<int, 24> imagesOf(int mask)
{
    std::array<int, 24> images{};
    for (int k = 0; k < 24; ++k)
        images[static_cast<std::size_t>(k)] = imageOfMask(mask, k % 12, k >= 12);
    return images;
}

// Every image of the set that contains 0, as an ascending list: the orderings that the prime
// form rules choose from.
std::vector<std::vector<int>> zeroBasedImages(int mask)
{
    std::vector<std::vector<int>> lists;
    for (const int image : imagesOf(mask))
        if (image & 1)
            lists.push_back(membersOfMask(image));
    return lists;
}

// Forte: smallest span, then smallest interval from 0 to the 2nd, 3rd... element.
std::vector<int> forteByRule(int mask)
{
    auto lists = zeroBasedImages(mask);
    return *std::min_element(lists.begin(), lists.end(), [](const auto &a, const auto &b) {
        return std::make_pair(a.back(), a) < std::make_pair(b.back(), b);
    });
}

// Rahn: smallest span, then smallest interval from 0 to the next-to-last, then the one before...
std::vector<int> rahnByRule(int mask)
{
    auto lists = zeroBasedImages(mask);
    return *std::min_element(lists.begin(), lists.end(), [](const auto &a, const auto &b) {
        return std::vector<int>(a.rbegin(), a.rend()) < std::vector<int>(b.rbegin(), b.rend());
    });
}

std::array<int, 6> vectorOf(int mask)
{
    std::array<int, 6> v{};
    const auto pcs = membersOfMask(mask);
    for (std::size_t i = 0; i < pcs.size(); ++i)
        for (std::size_t j = i + 1; j < pcs.size(); ++j) {
            const int d = pcs[j] - pcs[i];
            ++v[static_cast<std::size_t>(std::min(d, 12 - d) - 1)];
        }
    return v;
}

SetCard cardOf(int mask)
{
    return ComputeSetCard(membersOfMask(mask));
}

// The card of every non-empty set, by mask.
const std::vector<SetCard> &allCards()
{
    static const std::vector<SetCard> cards = [] {
        std::vector<SetCard> built(4096);
        for (int mask = 0; mask < 4096; ++mask)
            built[static_cast<std::size_t>(mask)] = cardOf(mask);
        return built;
    }();
    return cards;
}

const SetCard &card(int mask)
{
    return allCards()[static_cast<std::size_t>(mask)];
}

} // namespace

TEST(CardBruteForce, PrimeFormsByForteAndRahnDifferForExactlySixClasses)
{
    std::set<std::string> differing;
    for (int mask = 1; mask < 4096; ++mask) {
        const SetCard &c = card(mask);
        ASSERT_EQ(c.forte_prime, forteByRule(mask)) << c.forte_name;
        ASSERT_EQ(c.rahn_prime, rahnByRule(mask)) << c.forte_name;
        if (c.forte_prime != c.rahn_prime)
            differing.insert(c.forte_name);
    }
    EXPECT_EQ(differing, (std::set<std::string>{"5-20", "6-Z29", "6-31", "7-Z18", "7-20", "8-26"}));
}

TEST(CardBruteForce, NamesOneClassEach)
{
    // Number of set classes of each size 0..12 under transposition and inversion.
    const int classesOfSize[13] = {1, 1, 6, 12, 29, 38, 50, 38, 29, 12, 6, 1, 1};
    std::map<std::string, int> classOfName;
    std::map<int, std::set<std::string>> namesOfSize;
    for (int mask = 0; mask < 4096; ++mask) {
        const SetCard &c = card(mask);
        const auto [it, fresh] = classOfName.emplace(c.forte_name, classOfMask(mask));
        ASSERT_EQ(it->second, classOfMask(mask)) << c.forte_name << " names two classes";
        ASSERT_TRUE(c.forte_name.starts_with(std::to_string(std::popcount(unsigned(mask))) + "-"));
        namesOfSize[c.cardinality].insert(c.forte_name);
        EXPECT_EQ(classOfMask(maskOfList(c.prime_form)), classOfMask(mask));
        EXPECT_EQ(maskOfList(c.normal_form), mask);
    }
    for (int n = 0; n <= 12; ++n)
        EXPECT_EQ(namesOfSize[n].size(), std::size_t(classesOfSize[n])) << "size " << n;
}

TEST(CardBruteForce, TnTypesPairUpAndSymmetricClassesCarryNone)
{
    std::map<std::string, std::set<char>> lettersOfClass;
    for (int mask = 1; mask < 4096; ++mask) {
        const SetCard &c = card(mask);
        const auto images = imagesOf(mask);
        const bool symmetric = std::any_of(images.begin() + 12, images.end(),
                                           [&](int image) { return image == mask; });
        if (symmetric) {
            EXPECT_EQ(c.tn_type, c.forte_name);
            continue;
        }
        ASSERT_EQ(c.tn_type.size(), c.forte_name.size() + 1) << c.tn_type;
        const int forte = maskOfList(c.forte_prime);
        bool transposition = false;
        for (int n = 0; n < 12; ++n)
            transposition = transposition || imageOfMask(forte, n, false) == mask;
        EXPECT_EQ(c.tn_type.back(), transposition ? 'A' : 'B') << c.tn_type;
        lettersOfClass[c.forte_name].insert(c.tn_type.back());
    }
    for (const auto &[name, letters] : lettersOfClass)
        EXPECT_EQ(letters, (std::set<char>{'A', 'B'})) << name;
}

TEST(CardBruteForce, ZPartnersShareTheVector)
{
    std::map<std::pair<int, std::array<int, 6>>, std::set<std::string>> namesOfVector;
    for (int mask = 1; mask < 4096; ++mask)
        namesOfVector[{std::popcount(unsigned(mask)), vectorOf(mask)}].insert(
            card(mask).forte_name);
    for (int mask = 1; mask < 4096; ++mask) {
        const SetCard &c = card(mask);
        ASSERT_EQ(c.interval_vector, vectorOf(mask));
        std::set<std::string> others = namesOfVector[{c.cardinality, vectorOf(mask)}];
        others.erase(c.forte_name);
        ASSERT_LE(others.size(), 1u);
        if (others.empty())
            EXPECT_FALSE(c.z_partner) << c.forte_name;
        else
            EXPECT_EQ(c.z_partner, *others.begin()) << c.forte_name;
        // Forte marks exactly the classes that have a partner.
        EXPECT_EQ(c.forte_name.find("-Z") != std::string::npos, !others.empty()) << c.forte_name;
    }
}

TEST(CardBruteForce, ComplementAndM5AreNamedFromTheSetsThemselves)
{
    for (int mask = 1; mask < 4096; ++mask) {
        const SetCard &c = card(mask);
        EXPECT_EQ(c.complement, card(4095 & ~mask).forte_name);
        int m5 = 0;
        for (const int pc : membersOfMask(mask))
            m5 |= 1 << (pc * 5 % 12);
        EXPECT_EQ(c.m5_partner, card(m5).forte_name);
    }
}

TEST(CardBruteForce, SymmetriesOperatorsAndForms)
{
    for (int mask = 1; mask < 4096; ++mask) {
        const SetCard &c = card(mask);
        const auto images = imagesOf(mask);
        const int tn = static_cast<int>(std::count(images.begin(), images.begin() + 12, mask));
        const int tni = static_cast<int>(std::count(images.begin() + 12, images.end(), mask));
        ASSERT_EQ(c.tn_symmetry, tn) << c.forte_name;
        ASSERT_EQ(c.tni_symmetry, tni) << c.forte_name;
        EXPECT_EQ(c.forms * (tn + tni), 24);
        EXPECT_EQ(std::set<int>(images.begin(), images.end()).size(), std::size_t(c.forms));

        // Measured from Forte's prime form, the form the Tn-type is named from.
        std::vector<std::string> mapping;
        const auto fromPrime = imagesOf(maskOfList(forteByRule(mask)));
        for (int k = 0; k < 24; ++k)
            if (fromPrime[static_cast<std::size_t>(k)] == mask)
                mapping.push_back("T" + std::to_string(k % 12) + (k >= 12 ? "I" : ""));
        EXPECT_EQ(c.operators, mapping) << c.forte_name;
    }
}

TEST(CardBruteForce, TnOperatorsExactlyForAFormAOrASymmetricClass)
{
    for (int mask = 1; mask < 4096; ++mask) {
        const SetCard &c = card(mask);
        const bool transposition =
            std::any_of(c.operators.begin(), c.operators.end(),
                        [](const std::string &op) { return !op.ends_with('I'); });
        EXPECT_EQ(transposition, c.tn_type.ends_with('A') || c.tni_symmetry > 0)
            << c.tn_type << " with operators " << testing::PrintToString(c.operators);
    }
}

TEST(CardBruteForce, FourierMagnitudesAreInvariantsOfTheClassAndOfZPartners)
{
    std::map<std::pair<int, std::array<int, 6>>, std::array<double, 6>> magnitudesOfVector;
    for (int mask = 1; mask < 4096; ++mask) {
        const SetCard &c = card(mask);
        for (const int image : imagesOf(mask))
            ASSERT_EQ(card(image).dft_magnitudes, c.dft_magnitudes);
        const auto [it, fresh] = magnitudesOfVector.emplace(
            std::make_pair(c.cardinality, vectorOf(mask)), c.dft_magnitudes);
        ASSERT_EQ(it->second, c.dft_magnitudes) << c.forte_name << " and its Z partner";
    }
}

TEST(Card, FourierMagnitudes)
{
    const struct {
        const char *name;
        std::vector<int> set;
        std::array<double, 6> magnitudes;
    } cases[] = {
        {"chromatic tetrachord", {0, 1, 2, 3}, {3.346, 1.732, 0, 1, 0.897, 0}},
        {"diatonic set has |f5| 3.732", {0, 2, 4, 5, 7, 9, 11}, {0.268, 1, 1, 1, 3.732, 1}},
        {"whole-tone set lives in f6", {0, 2, 4, 6, 8, 10}, {0, 0, 0, 0, 0, 6}},
        {"one pitch class", {5}, {1, 1, 1, 1, 1, 1}},
        {"aggregate", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SetCard card = ComputeSetCard(c.set);
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_NEAR(card.dft_magnitudes[k], c.magnitudes[k], 1e-9) << "f" << k + 1;
    }
    EXPECT_EQ(ComputeSetCard(std::vector<int>{0, 1, 4, 6}).dft_magnitudes,
              ComputeSetCard(std::vector<int>{0, 1, 3, 7}).dft_magnitudes);
}

TEST(Card, PublishedForms)
{
    const struct {
        const char *name;
        std::vector<int> set;
        std::string forte, tnType;
        std::vector<int> fortePrime, rahnPrime;
    } cases[] = {
        {"minor triad is 3-11A", {0, 3, 7}, "3-11", "3-11A", {0, 3, 7}, {0, 3, 7}},
        {"major triad is 3-11B", {0, 4, 7}, "3-11", "3-11B", {0, 3, 7}, {0, 3, 7}},
        {"4-Z15", {0, 1, 4, 6}, "4-Z15", "4-Z15A", {0, 1, 4, 6}, {0, 1, 4, 6}},
        {"5-20 in Forte's and Rahn's forms",
         {0, 1, 5, 6, 8},
         "5-20",
         "5-20A",
         {0, 1, 3, 7, 8},
         {0, 1, 5, 6, 8}},
        {"6-Z29", {0, 1, 3, 6, 8, 9}, "6-Z29", "6-Z29", {0, 1, 3, 6, 8, 9}, {0, 2, 3, 6, 7, 9}},
        {"6-31", {0, 1, 3, 5, 8, 9}, "6-31", "6-31A", {0, 1, 3, 5, 8, 9}, {0, 1, 4, 5, 7, 9}},
        {"7-Z18",
         {0, 1, 2, 3, 5, 8, 9},
         "7-Z18",
         "7-Z18A",
         {0, 1, 2, 3, 5, 8, 9},
         {0, 1, 4, 5, 6, 7, 9}},
        {"7-20",
         {0, 1, 2, 4, 7, 8, 9},
         "7-20",
         "7-20A",
         {0, 1, 2, 4, 7, 8, 9},
         {0, 1, 2, 5, 6, 7, 9}},
        {"8-26",
         {0, 1, 2, 4, 5, 7, 9, 10},
         "8-26",
         "8-26",
         {0, 1, 2, 4, 5, 7, 9, 10},
         {0, 1, 3, 4, 5, 7, 8, 10}},
        {"diatonic set",
         {0, 2, 4, 5, 7, 9, 11},
         "7-35",
         "7-35",
         {0, 1, 3, 5, 6, 8, 10},
         {0, 1, 3, 5, 6, 8, 10}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SetCard card = ComputeSetCard(c.set);
        EXPECT_EQ(card.forte_name, c.forte);
        EXPECT_EQ(card.tn_type, c.tnType);
        EXPECT_EQ(card.forte_prime, c.fortePrime);
        EXPECT_EQ(card.rahn_prime, c.rahnPrime);
    }
}

TEST(Card, NamesBeyondTheCatalogue)
{
    const struct {
        const char *name;
        std::vector<int> set;
        std::string forte, complement;
    } cases[] = {
        {"empty set", {}, "0-1", "12-1"},
        {"one pitch class", {7}, "1-1", "11-1"},
        {"semitone", {11, 0}, "2-1", "10-1"},
        {"tritone", {3, 9}, "2-6", "10-6"},
        {"fourth is interval class 5", {0, 5}, "2-5", "10-5"},
        {"ten pitch classes lacking a major third",
         {0, 1, 2, 3, 5, 6, 7, 9, 10, 11},
         "10-4",
         "2-4"},
        {"eleven", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "11-1", "1-1"},
        {"aggregate", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, "12-1", "0-1"},
        {"nine pitch classes from the catalogue", {0, 1, 2, 3, 4, 5, 6, 7, 8}, "9-1", "3-1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SetCard card = ComputeSetCard(c.set);
        EXPECT_EQ(card.forte_name, c.forte);
        EXPECT_EQ(card.complement, c.complement);
    }
}

TEST(Card, KeepsTheOrderGivenAndDropsRepeats)
{
    const SetCard c = ComputeSetCard(std::vector<int>{7, 4, 7, 0, 16});
    EXPECT_EQ(c.set, (std::vector<int>{7, 4, 0}));
    EXPECT_EQ(c.cardinality, 3);
    EXPECT_EQ(c.normal_form, (std::vector<int>{0, 4, 7}));
    EXPECT_EQ(c.operators, (std::vector<std::string>{"T7I"}));
}

TEST(Card, EmptySetMapsOntoItselfEveryWay)
{
    const SetCard c = ComputeSetCard(std::vector<int>{});
    EXPECT_EQ(c.tn_symmetry, 12);
    EXPECT_EQ(c.tni_symmetry, 12);
    EXPECT_EQ(c.forms, 1);
    EXPECT_EQ(c.operators.size(), 24u);
    EXPECT_EQ(c.m5_partner, "0-1");
    EXPECT_FALSE(c.z_partner);
}

TEST(CardForms, TextOfTheMajorTriad)
{
    EXPECT_EQ(CardText(ComputeSetCard(std::vector<int>{0, 4, 7})),
              "set: 0 4 7\n"
              "cardinality: 3\n"
              "normal_form: 0 4 7\n"
              "prime_form: 0 3 7\n"
              "forte_name: 3-11\n"
              "forte_prime: 0 3 7\n"
              "rahn_prime: 0 3 7\n"
              "tn_type: 3-11B\n"
              "common_names: major triad\n"
              "interval_vector: 0 0 1 1 1 0\n"
              "z_partner: none\n"
              "complement: 9-11\n"
              "m5_partner: 3-3\n"
              "operators: T7I\n"
              "tn_symmetry: 1\n"
              "tni_symmetry: 0\n"
              "forms: 24\n"
              // Cohn, Audacious Euphony (2012), ch. 2: P, L, R of C major are C minor, E minor
              // and A minor; N (RLP) F minor, S (LPR) C♯ minor, H (LPL) A♭ minor.
              "triad: C major\n"
              "p: 0 3 7\n"
              "l: 4 7 11\n"
              "r: 9 0 4\n"
              "n: 5 8 0\n"
              "s: 1 4 8\n"
              "h: 8 11 3\n"
              // Straus, Introduction to Post-Tonal Theory: a major triad lies in one octatonic,
              // one hexatonic and three diatonic collections (C, G and F major's).
              "collections: OCT0,1 HEX3,4 DIA0 DIA1# DIA1b\n"
              "maximally_even: no\n"
              "myhill: no\n"
              "propriety: strictly proper\n"
              "interval_spectrum: 3 4 5 | 7 8 9\n"
              "dft_magnitudes: 0.518 1.000 2.236 1.732 1.932 1.000\n"
              "dft_phases: 4.500 0.000 11.114 3.000 10.500 0.000\n"
              "dft_squared: 0.268 1.000 5.000 3.000 3.732 1.000\n");
}

TEST(CardForms, TextOfTheEmptySetWritesItsFormsAsNothing)
{
    const std::string text = CardText(ComputeSetCard(std::vector<int>{}));
    EXPECT_TRUE(text.starts_with("set:\ncardinality: 0\nnormal_form:\nprime_form:\n")) << text;
    EXPECT_NE(text.find("\nz_partner: none\n"), std::string::npos) << text;
}

// The inverted form the PF key gives (0 2 3 4 5 8 9) is not the form 7-Z18A is named from.
TEST(CardForms, OperatorsOf7Z18AgreeWithItsTnType)
{
    const std::string text = CardText(ComputeSetCard(std::vector<int>{0, 1, 2, 3, 5, 8, 9}));
    for (const char *line : {"\nprime_form: 0 2 3 4 5 8 9\n", "\nforte_prime: 0 1 2 3 5 8 9\n",
                             "\ntn_type: 7-Z18A\n", "\noperators: T0\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
}

TEST(CardForms, EveryFieldIsWrittenOnceWithALabel)
{
    const SetCard c = ComputeSetCard(std::vector<int>{0, 4, 8});
    const std::string text = CardText(c);
    const Fields fields = CardFields(c);
    std::set<std::string_view> keys;
    for (const Field &field : fields) {
        EXPECT_NE(text.find(std::string(field.key) + ":"), std::string::npos) << field.key;
        EXPECT_TRUE(keys.insert(field.key).second) << field.key;
        EXPECT_FALSE(field.label.empty()) << field.key;
    }
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::ssize(fields));
}
