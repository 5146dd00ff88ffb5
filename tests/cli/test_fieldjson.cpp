// The JSON form of the fields: its bytes for published examples, and over every card that it is
// JSON that reads back to what was written.
#include "cli/fieldjson.h"

#include "pcmask.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(FieldJson, CardOfAZRelatedTetrachord)
{
    EXPECT_EQ(JsonLine(CardJson(ComputeSetCard(std::vector<int>{6, 0, 1, 4}))),
              "{\"set\": [6, 0, 1, 4], \"cardinality\": 4, \"normal_form\": [0, 1, 4, 6], "
              "\"prime_form\": [0, 1, 4, 6], \"forte_name\": \"4-Z15\", "
              "\"forte_prime\": [0, 1, 4, 6], \"rahn_prime\": [0, 1, 4, 6], "
              "\"tn_type\": \"4-Z15A\", \"common_names\": [\"all-interval tetrachord\"], "
              "\"interval_vector\": [1, 1, 1, 1, 1, 1], "
              "\"z_partner\": \"4-Z29\", \"complement\": \"8-Z15\", \"m5_partner\": \"4-Z29\", "
              "\"operators\": [\"T0\"], \"tn_symmetry\": 1, \"tni_symmetry\": 0, \"forms\": 24, "
              "\"triad\": null, \"p\": null, \"l\": null, \"r\": null, \"n\": null, \"s\": null, "
              "\"h\": null, \"collections\": [\"OCT0,1\"], \"maximally_even\": false, "
              "\"myhill\": false, \"propriety\": \"improper\", "
              "\"interval_spectrum\": [[1, 2, 3, 6], [4, 5, 7, 8], [6, 9, 10, 11]], "
              "\"dft_magnitudes\": [1.414, 2.000, 1.414, 2.000, 1.414, 2.000], "
              "\"dft_phases\": [2.500, 0.000, 1.500, 2.000, 6.500, 0.000], "
              "\"dft_squared\": [2.000, 4.000, 2.000, 4.000, 2.000, 4.000]}\n");
}

TEST(FieldJson, AbsentValuesAreNull)
{
    const Json augmented = CardJson(ComputeSetCard(std::vector<int>{0, 4, 8}));
    EXPECT_TRUE(augmented.at("z_partner").is_null());
    const Json empty = CardJson(ComputeSetCard(std::vector<int>{}));
    EXPECT_EQ(empty.at("set"), Json::array());
    EXPECT_EQ(empty.at("cardinality"), 0);
    const Json relations =
        JsonOf(RelationFields(RelateSets(std::vector<int>{0}, std::vector<int>{5})));
    // Two single pitch classes have no intervals, and a set complex needs two sizes.
    for (const char *key : {"asim", "asim_fraction", "rel", "set_complex"})
        EXPECT_TRUE(relations.at(key).is_null()) << key;
    EXPECT_EQ(relations.at("embeddings"), 1);
    EXPECT_EQ(relations.at("forte_relations"), Json::array({"Rp"}));
}

TEST(FieldJson, RelationsOfTheTriads)
{
    const std::string line = JsonLine(
        ComparisonJson(ComputeSetCard(std::vector<int>{0, 4, 7}), std::vector<int>{0, 3, 7, 3}));
    EXPECT_TRUE(line.ends_with(
        ", \"with\": [0, 3, 7], \"relations\": {\"operators\": [\"T7I\"], \"z_related\": false, "
        "\"m_related\": false, \"complement_related\": false, \"common\": [0, 7], \"embeddings\": "
        "1, "
        "\"inclusion_operators\": [\"T7I\"], \"forte_relations\": [\"Rp\"], \"set_complex\": null, "
        "\"sim\": 0, \"asim\": 0.000, \"asim_fraction\": \"0/6\", \"icvsim\": 0.000, \"rel\": "
        "1.000, \"vl_l1\": 1, \"vl_l1_moves\": [[[0, 0, 0], [4, 3, -1], [7, 7, 0]]], "
        "\"vl_l2\": 1.000, \"vl_l2_moves\": [[[0, 0, 0], [4, 3, -1], [7, 7, 0]]], "
        "\"vl_linf\": 1, \"vl_linf_moves\": [[[0, 0, 0], [4, 3, -1], [7, 7, 0]]], "
        "\"fuzzy_tn\": [{\"n\": 0, \"offset\": 1}, {\"n\": 8, \"offset\": 1}, "
        "{\"n\": 3, \"offset\": 2}, {\"n\": 7, \"offset\": 2}, {\"n\": 11, \"offset\": 2}, "
        "{\"n\": 4, \"offset\": 3}, {\"n\": 1, \"offset\": 4}, {\"n\": 5, \"offset\": 4}, "
        "{\"n\": 9, \"offset\": 4}, {\"n\": 2, \"offset\": 5}, {\"n\": 6, \"offset\": 5}, "
        "{\"n\": 10, \"offset\": 5}], "
        "\"fuzzy_tni\": [{\"n\": 7, \"offset\": 0}, {\"n\": 3, \"offset\": 2}, "
        "{\"n\": 11, \"offset\": 2}, {\"n\": 0, \"offset\": 3}, {\"n\": 2, \"offset\": 3}, "
        "{\"n\": 4, \"offset\": 3}, {\"n\": 6, \"offset\": 3}, {\"n\": 8, \"offset\": 3}, "
        "{\"n\": 10, \"offset\": 3}, {\"n\": 1, \"offset\": 6}, {\"n\": 5, \"offset\": 6}, "
        "{\"n\": 9, \"offset\": 6}], \"plr_distance\": 1, \"plr_paths\": [\"P\"]}}\n"))
        << line;
}

// Each kind of value in JSON: lists of lists as arrays of arrays, absent items as null, a voice
// as [from, to, move], a fuzzy offset as {"n", "offset"}, a list of one empty word as [""].
TEST(FieldJson, EachKindOfValue)
{
    const struct {
        const char *what;
        FieldValue value;
        std::string json;
    } cases[] = {
        {"rows", std::vector<std::vector<int>>{{1, 2}, {}, {7}}, "[[1, 2], [], [7]]"},
        {"absent items", std::vector<std::optional<Decimal>>{Decimal{4.5}, std::nullopt},
         "[4.500, null]"},
        {"voice leadings", std::vector<VoiceLeading>{{{0, 11, -1}, {4, 4, 0}}, {}},
         "[[[0, 11, -1], [4, 4, 0]], []]"},
        {"offsets", OperatorOffsets{true, {{7, 0}, {3, 2}}},
         "[{\"n\": 7, \"offset\": 0}, {\"n\": 3, \"offset\": 2}]"},
        {"answers", AnswerList{{"OCT0,1", "DIA1#"}}, "[\"OCT0,1\", \"DIA1#\"]"},
        {"no answer", AnswerList{}, "[]"},
        {"one empty word", std::vector<std::string>{""}, "[\"\"]"},
        {"does not apply, with why", NotApplicable{VoiceLeadingSizesDiffer}, "null"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JsonLine(JsonOf(c.value)), c.json + "\n") << c.what;

    // A refilled document takes a new shape as a fresh one does.
    Json document;
    for (const auto &c : cases) {
        const Fields fields = {{"value", "Value", c.value}};
        AssignJson(document, fields);
        EXPECT_EQ(JsonLine(document), "{\"value\": " + c.json + "}\n") << c.what;
    }
}

TEST(FieldJson, VoiceLeadingOfSetsOfTwoSizesIsNull)
{
    const Json relations = JsonOf(
        RelationFields(RelateSets(std::vector<int>{0, 4, 7}, std::vector<int>{0, 4, 7, 10})));
    for (const char *key : {"vl_l1", "vl_l1_moves", "vl_l2", "vl_l2_moves", "vl_linf",
                            "vl_linf_moves", "fuzzy_tn", "fuzzy_tni", "plr_distance", "plr_paths"})
        EXPECT_TRUE(relations.at(key).is_null()) << key;
}

TEST(FieldJson, RowOfBergsConcerto)
{
    const auto berg = ReadRow(std::vector<int>{5, 4, 0, 9, 7, 2, 8, 1, 3, 6, 10, 11});
    const std::string line = JsonLine(RowJson(*berg));
    EXPECT_TRUE(
        line.starts_with("{\"kind\": \"row\", \"matrix\": {\"cells\": [[5, 4, 0, 9, 7, 2, 8, 1, "
                         "3, 6, 10, 11], [6, 5, 1, 10,"))
        << line;
    EXPECT_NE(line.find("\"left\": [\"P5\", \"P6\", \"P10\","), std::string::npos) << line;
    EXPECT_TRUE(
        line.ends_with("\"all_combinatorial\": \"C\", \"derived\": [], \"twelve_tone_reason\": "
                       "null, \"invariances_fixed_zero\": [\"P5\", \"R11\"], "
                       "\"invariances_movable_zero\": [\"P0\", \"R6\"]}\n"))
        << line;
    EXPECT_EQ(Json::parse(line).at("matrix").at("cells").at(2).at(3), 2);
}

// Every card's line parses back to the document (its decimals are already rounded to the
// places written), with the fields in their order.
TEST(FieldJson, EveryCardReadsBack)
{
    for (int mask = 0; mask < 4096; ++mask) {
        const std::vector<int> pcs = membersOfMask(mask);
        const SetCard card = ComputeSetCard(pcs);
        const Json document = CardJson(card);
        const std::string line = JsonLine(document);
        ASSERT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        const Json read = Json::parse(line);
        ASSERT_EQ(read, document) << line;
        std::size_t i = 0;
        for (const Field &field : CardFields(card))
            ASSERT_EQ(std::next(read.begin(), std::ptrdiff_t(i++)).key(), field.key);
    }
}

// Measures not rounded by the engine read back to within the places written.
TEST(FieldJson, RelationMeasuresReadBackToTheirPlaces)
{
    const SetRelations r =
        RelateSets(std::vector<int>{0, 1, 2, 4, 5, 8}, std::vector<int>{0, 1, 3, 7});
    const Json read = Json::parse(JsonLine(JsonOf(RelationFields(r))));
    EXPECT_NEAR(read.at("asim").get<double>(), *r.asim, 0.0005);
    EXPECT_NEAR(read.at("icvsim").get<double>(), r.icvsim, 0.0005);
    EXPECT_NEAR(read.at("rel").get<double>(), *r.rel, 0.0005);
    EXPECT_EQ(read.at("set_complex"), "Kh");
}

// A batch refills one document: lists that shrink, fields that turn null and a change of record
// must leave nothing of the line before.
TEST(FieldJson, RefilledDocumentWritesWhatAFreshOneWrites)
{
    const auto row = [](std::vector<int> pcs) { return RowFields(*ReadRow(pcs)); };
    // A segment with its array: the row-only fields turn null, the matrix and lists shrink.
    const auto segment = [](std::vector<int> pcs) {
        const RowProperties read = *ReadSegment(pcs, FormsSearched::WithMultiplication);
        Fields fields = RowFields(read);
        for (Field &field : RotationalArrayFields(read, ArrayTransposition::ToFirst))
            fields.push_back(std::move(field));
        return fields;
    };
    const auto card = [](std::vector<int> pcs) { return CardFields(ComputeSetCard(pcs)); };
    const std::vector<std::pair<const char *, Fields>> lines = {
        {"all-combinatorial row", row({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})},
        {"Berg's row", row({5, 4, 0, 9, 7, 2, 8, 1, 3, 6, 10, 11})},
        {"all-interval row", row({0, 11, 7, 8, 3, 1, 2, 10, 6, 5, 4, 9})},
        {"segment after rows", segment({0, 1, 4, 6, 9})},
        {"shorter segment", segment({7, 2})},
        {"row after segments", row({0, 11, 7, 8, 3, 1, 2, 10, 6, 5, 4, 9})},
        {"card after rows", card({0, 1, 4, 6})},
        {"empty card", card({})},
        {"aggregate", card({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})},
        {"row after cards", row({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})},
    };
    Json document;
    for (const auto &[name, fields] : lines) {
        AssignJson(document, fields);
        EXPECT_EQ(JsonLine(document), JsonLine(JsonOf(fields))) << name;
    }
}

// A text goes out as the library writes it, whether it passes as it is (ASCII, well-formed
// UTF-8 such as the accounts' arrows) or must be escaped or mended.
TEST(FieldJson, TextsAreWrittenAsTheLibraryWritesThem)
{
    const std::string texts[] = {
        "3-11B",
        "pitch classes: 0 4 7 \xE2\x86\x92 0 4 7",
        "caf\xC3\xA9",
        "\xF0\x9D\x84\x9E clef",
        "quote \" and \\ backslash",
        std::string("tab\tand\x01", 8),
        "\x7F",
        "overlong \xC0\xAF",
        "surrogate \xED\xA0\x80",
        "past U+10FFFF \xF4\x90\x80\x80",
        "cut short \xE2\x86",
        "lone \x80 continuation",
        "",
    };
    for (const std::string &text : texts)
        EXPECT_EQ(JsonLine(Json(text)),
                  Json(text).dump(-1, ' ', false, Json::error_handler_t::replace) + "\n")
            << text;
}
