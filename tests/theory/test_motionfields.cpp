// The card's and the relations' fields of triads, collections, scales, Fourier phases and voice
// leading: over every set and every pair of trichords they hold what the analyses give, the
// phases agree with a direct complex sum, and each new kind of value is written as the text
// forms promise.
#include "theory/fields.h"

#include "fouriersum.h"
#include "pcmask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace {

std::map<std::string_view, FieldValue> byKey(const Fields &fields)
{
    std::map<std::string_view, FieldValue> values;
    for (const Field &field : fields)
        values.emplace(field.key, field.value);
    return values;
}

PitchClassSet setOfMask(int mask)
{
    return PitchClassSet(static_cast<std::uint16_t>(mask));
}

// The gap between two phases on the circle of twelve.
double circularGap(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 12);
    return std::min(d, 12 - d);
}

constexpr std::pair<std::string_view, NeoRiemann> TriadKeys[] = {
    {"p", NeoRiemann::P}, {"l", NeoRiemann::L}, {"r", NeoRiemann::R},
    {"n", NeoRiemann::N}, {"s", NeoRiemann::S}, {"h", NeoRiemann::H},
};

} // namespace

TEST(MotionFields, EveryCardHoldsItsTriadCollectionsScaleAndTransform)
{
    for (int mask = 0; mask < 4096; ++mask) {
        SCOPED_TRACE(mask);
        const PitchClassSet set = setOfMask(mask);
        const auto fields = byKey(CardFields(ComputeSetCard(set)));
        const std::optional<Triad> triad = TriadOf(set);
        ASSERT_EQ(fields.at("triad"), triad ? FieldValue(TriadName(*triad, Spelling::Sharps))
                                            : FieldValue(NotApplicable{}));
        for (const auto &[key, step] : TriadKeys) {
            if (!triad) {
                ASSERT_EQ(fields.at(key), FieldValue(NotApplicable{})) << key;
                continue;
            }
            const std::array<int, 3> image = RootPosition(Transformed(*triad, step));
            ASSERT_EQ(fields.at(key), FieldValue(std::vector<int>(image.begin(), image.end())))
                << key;
        }
        ASSERT_EQ(fields.at("collections"), FieldValue(AnswerList{CollectionsContaining(set)}));

        const auto scale = ScalePropertiesOf(set);
        ASSERT_EQ(scale.has_value(), std::popcount(unsigned(mask)) >= 2);
        if (scale) {
            EXPECT_EQ(fields.at("maximally_even"), FieldValue(scale->maximally_even));
            EXPECT_EQ(fields.at("myhill"), FieldValue(scale->myhill));
            EXPECT_EQ(fields.at("propriety"),
                      FieldValue(std::string(ProprietyText(scale->propriety))));
            EXPECT_EQ(fields.at("interval_spectrum"), FieldValue(scale->spectrum));
        } else {
            for (const char *key : {"maximally_even", "myhill", "propriety", "interval_spectrum"})
                EXPECT_EQ(fields.at(key), FieldValue(NotApplicable{})) << key;
        }

        const auto &phases = std::get<std::vector<std::optional<Decimal>>>(fields.at("dft_phases"));
        const auto &squares = std::get<std::vector<Decimal>>(fields.at("dft_squared"));
        ASSERT_EQ(phases.size(), 6u);
        ASSERT_EQ(squares.size(), 6u);
        for (int k = 1; k <= 6; ++k) {
            const std::size_t i = static_cast<std::size_t>(k - 1);
            const std::complex<double> direct = directFourierSum(mask, k);
            EXPECT_NEAR(squares[i].value, std::norm(direct), 0.0005) << "f" << k;
            EXPECT_EQ(phases[i].has_value(), std::abs(direct) > 1e-6) << "f" << k;
            if (!phases[i])
                continue;
            // Rounded as written, into [0, 12): the phase of a singleton {x} is x.
            EXPECT_EQ(phases[i]->value, std::round(phases[i]->value * 1000) / 1000);
            EXPECT_GE(phases[i]->value, 0);
            EXPECT_LT(phases[i]->value, 12);
            EXPECT_LE(
                circularGap(phases[i]->value, -12 * std::arg(direct) / (2 * std::numbers::pi)),
                0.0005)
                << "f" << k;
        }
    }
}

TEST(MotionFields, ATriadIsNamedByTheCardsSpelling)
{
    const std::vector<int> aFlatMinor = {8, 11, 3};
    EXPECT_EQ(ComputeSetCard(aFlatMinor).triad_name, "G♯ minor");
    EXPECT_EQ(ComputeSetCard(aFlatMinor, Spelling::Flats).triad_name, "A♭ minor");
    EXPECT_NE(CardText(ComputeSetCard(std::vector<int>{0, 4, 8})).find("\ntriad: n/a\n"),
              std::string::npos);
}

// The compounds' labels say the words they are, from the table that defines them.
TEST(MotionFields, LabelsOfTheTransformationsSayTheirNamesAndWords)
{
    for (const NeoRiemannRow &row : NeoRiemannTable) {
        const char key[] = {static_cast<char>(row.letter - 'A' + 'a'), '\0'};
        const auto field = FieldNamed(key);
        ASSERT_TRUE(field) << key;
        EXPECT_EQ(field->key, key);
        EXPECT_NE(field->label.find(row.name), std::string_view::npos) << field->label;
        if (row.word.size() > 1) {
            EXPECT_NE(field->label.find(std::string("= ") + std::string(row.word)),
                      std::string_view::npos)
                << field->label;
        }
        EXPECT_EQ(field->shows, FieldShows::Set);
    }
}

// Every pair of trichords, the 24 triads among them: the relations hold the voice leadings, the
// fuzzy offsets and, for two triads, the PLR paths; pairs of other sizes say why they hold none.
TEST(MotionFields, RelationsHoldTheVoiceLeadingsAndPlrPaths)
{
    std::vector<int> trichords;
    for (int mask = 0; mask < 4096; ++mask)
        if (std::popcount(unsigned(mask)) == 3)
            trichords.push_back(mask);
    int triadPairs = 0;
    for (const int a : trichords)
        for (const int b : trichords) {
            const PitchClassSet x = setOfMask(a), y = setOfMask(b);
            const auto fields = byKey(RelationFields(RelateSets(x, y)));
            const auto expected = RelateVoiceLeading(x, y);
            ASSERT_TRUE(expected);
            ASSERT_EQ(fields.at("vl_l1"), FieldValue(expected->l1.exact_size)) << a << " " << b;
            ASSERT_EQ(fields.at("vl_l1_moves"), FieldValue(expected->l1.leadings));
            ASSERT_EQ(fields.at("vl_l2"), FieldValue(Decimal{expected->l2.size}));
            ASSERT_EQ(fields.at("vl_l2_moves"), FieldValue(expected->l2.leadings));
            ASSERT_EQ(fields.at("vl_linf"), FieldValue(expected->linf.exact_size));
            ASSERT_EQ(fields.at("vl_linf_moves"), FieldValue(expected->linf.leadings));
            const auto &tn = std::get<OperatorOffsets>(fields.at("fuzzy_tn"));
            const auto &tni = std::get<OperatorOffsets>(fields.at("fuzzy_tni"));
            ASSERT_FALSE(tn.inversion);
            ASSERT_TRUE(tni.inversion);
            ASSERT_TRUE(std::equal(tn.offsets.begin(), tn.offsets.end(), expected->fuzzy_tn.begin(),
                                   expected->fuzzy_tn.end()));
            ASSERT_TRUE(std::equal(tni.offsets.begin(), tni.offsets.end(),
                                   expected->fuzzy_tni.begin(), expected->fuzzy_tni.end()));
            const auto tx = TriadOf(x), ty = TriadOf(y);
            if (tx && ty) {
                ++triadPairs;
                const PlrPaths paths = ShortestPlrPaths(*tx, *ty);
                ASSERT_EQ(fields.at("plr_distance"), FieldValue(paths.distance));
                ASSERT_EQ(fields.at("plr_paths"), FieldValue(paths.words));
            } else {
                ASSERT_EQ(fields.at("plr_distance"), FieldValue(NotApplicable{NotBothTriads}));
                ASSERT_EQ(fields.at("plr_paths"), FieldValue(NotApplicable{NotBothTriads}));
            }
        }
    EXPECT_EQ(triadPairs, 24 * 24);

    const auto differ =
        byKey(RelationFields(RelateSets(std::vector<int>{0, 4, 7}, std::vector<int>{0, 4, 7, 10})));
    for (const char *key : {"vl_l1", "vl_l1_moves", "vl_l2", "vl_l2_moves", "vl_linf",
                            "vl_linf_moves", "fuzzy_tn", "fuzzy_tni"})
        EXPECT_EQ(differ.at(key), FieldValue(NotApplicable{VoiceLeadingSizesDiffer})) << key;
    EXPECT_EQ(differ.at("plr_paths"), FieldValue(NotApplicable{NotBothTriads}));
}

// Cohn, Audacious Euphony (2012), ch. 2 and 4: C major and A♭ minor are hexatonic poles, three
// steps apart by LPL or PLP; C major and E major two (LP). The farthest triad from C major is B♭
// minor, five steps; the words of the two longest cases were listed by trying all 3^4 and 3^5
// words of P, L and R outside the program.
TEST(MotionFields, PublishedPlrPathsAsTheRelationsWriteThem)
{
    const struct {
        const char *what;
        std::vector<int> x, y;
        std::string distance, paths;
    } cases[] = {
        {"a triad and itself: one empty word, not none", {0, 4, 7}, {0, 4, 7}, "0", "\"\""},
        {"P alone", {0, 4, 7}, {0, 3, 7}, "1", "P"},
        {"major thirds apart", {0, 4, 7}, {4, 8, 11}, "2", "LP"},
        {"hexatonic poles", {0, 4, 7}, {8, 11, 3}, "3", "LPL PLP"},
        {"a tritone apart", {0, 4, 7}, {6, 10, 1}, "4", "PRPR RPRP"},
        {"the farthest",
         {0, 4, 7},
         {10, 1, 5},
         "5",
         "LPRPR LRPRP PLRLR PRLRP PRPRL RLPLR RLRLP RPLPR RPRPL"},
    };
    for (const auto &c : cases) {
        const auto fields = byKey(RelationFields(RelateSets(c.x, c.y)));
        EXPECT_EQ(FieldValueText(fields.at("plr_distance"), EmptyList::None), c.distance) << c.what;
        EXPECT_EQ(FieldValueText(fields.at("plr_paths"), EmptyList::None), c.paths) << c.what;
    }
}

TEST(MotionFields, EachKindOfValueIsWrittenAsTheTextFormsPromise)
{
    const VoiceLeading cToCMinor = {{0, 0, 0}, {4, 3, -1}, {7, 7, 0}};
    const VoiceLeading crossing = {{0, 11, -1}, {4, 3, -1}, {7, 8, 1}};
    const struct {
        const char *what;
        FieldValue value;
        EmptyList empty;
        std::string text;
    } cases[] = {
        {"rows of numbers", std::vector<std::vector<int>>{{1, 2}, {3, 4}, {7}}, EmptyList::Blank,
         "1 2 | 3 4 | 7"},
        {"no rows, where an empty answer reads none", std::vector<std::vector<int>>{},
         EmptyList::None, "none"},
        {"no rows, in a card", std::vector<std::vector<int>>{}, EmptyList::Blank, ""},
        {"absent items of a list",
         std::vector<std::optional<Decimal>>{Decimal{4.5}, std::nullopt, Decimal{0}},
         EmptyList::Blank, "4.500 n/a 0.000"},
        {"voice leadings, ties apart", std::vector<VoiceLeading>{cToCMinor, crossing},
         EmptyList::None, "0→0 4→3 7→7 (0 −1 0) | 0→11 4→3 7→8 (−1 −1 +1)"},
        {"no collection holds the set: none even in a card", AnswerList{}, EmptyList::Blank,
         "none"},
        {"collections, commas in their names", AnswerList{{"OCT0,1", "DIA0"}}, EmptyList::Blank,
         "OCT0,1 DIA0"},
        {"transposition offsets", OperatorOffsets{false, {{4, 0}, {0, 2}}}, EmptyList::None,
         "T4 (0), T0 (2)"},
        {"inversion offsets", OperatorOffsets{true, {{7, 1}, {11, 1}}}, EmptyList::None,
         "T7I (1), T11I (1)"},
        {"one empty word is told from no word", std::vector<std::string>{""}, EmptyList::None,
         "\"\""},
        {"no word at all", std::vector<std::string>{}, EmptyList::None, "none"},
        {"does not apply, with why", NotApplicable{VoiceLeadingSizesDiffer}, EmptyList::None,
         "n/a (the sets differ in size)"},
        {"does not apply", NotApplicable{}, EmptyList::None, "n/a"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FieldValueText(c.value, c.empty), c.text) << c.what;

    // In a list of fields, a value written as nothing leaves no blank after the colon.
    const Fields fields = {{"rows", "Rows", std::vector<std::vector<int>>{}},
                           {"spectrum", "Spectrum", std::vector<std::vector<int>>{{1, 2}}}};
    EXPECT_EQ(FieldsText(fields, EmptyList::Blank), "rows:\nspectrum: 1 2\n");
}
