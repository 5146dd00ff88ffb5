// Twelve-tone rows: the labelled matrix and the properties, against brute force written here
// and against rows from the repertoire whose properties are well documented.
#include "theory/row.h"

#include "pcmask.h"
#include "theory/catalogue.h"
#include "theory/fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <set>

namespace {

using Row = std::vector<int>;

int mod12(int v)
{
    return ((v % 12) + 12) % 12;
}

int maskOf(const Row &pcs, std::size_t from, std::size_t count)
{
    int mask = 0;
    for (std::size_t k = from; k < from + count; ++k)
        mask |= 1 << pcs[k];
    return mask;
}

std::vector<std::string> operatorsTaking(int from, int to, bool inverted)
{
    std::vector<std::string> names;
    for (int n = 0; n < 12; ++n)
        if (imageOfMask(from, n, inverted) == to)
            names.push_back("T" + std::to_string(n) + (inverted ? "I" : ""));
    return names;
}

std::string nameOf(int mask)
{
    const int prime = classOfMask(mask);
    std::string text;
    int n = 0;
    for (int pc = 0; pc < 12; ++pc)
        if (prime & (1 << pc)) {
            text += ' ' + std::to_string(pc);
            ++n;
        }
    // The catalogue's prime forms differ from the smallest mask for a few classes; look the
    // class up by trying each of its forms.
    for (const bool inverted : {false, true})
        for (int t = 0; t < 12; ++t) {
            const int form = imageOfMask(mask, t, inverted);
            if (!(form & 1))
                continue;
            std::string formText;
            for (int pc = 0; pc < 12; ++pc)
                if (form & (1 << pc))
                    formText += ' ' + std::to_string(pc);
            const auto rows = SetClassCatalogue(n);
            for (std::size_t k = 0; k < rows.size(); ++k)
                if (formText == " 0 " + std::string(rows[k]))
                    return std::to_string(n) + (IsZMarked(n, int(k) + 1) ? "-Z" : "-") +
                           std::to_string(k + 1);
        }
    return {};
}

bool hasDistinctIntervals(const Row &row)
{
    std::set<int> intervals;
    for (std::size_t k = 0; k + 1 < row.size(); ++k)
        intervals.insert(mod12(row[k + 1] - row[k]));
    return intervals.size() == 11;
}

// One class for all segments of the given size, or "".
std::string derivingClassOf(const Row &row, std::size_t size)
{
    std::set<int> classes;
    for (std::size_t start = 0; start < 12; start += size)
        classes.insert(classOfMask(maskOf(row, start, size)));
    return classes.size() == 1 ? nameOf(maskOf(row, 0, size)) : "";
}

// The properties from their definitions, and the matrix from the forms it must hold.
void expectAgreesWithBruteForce(const Row &row)
{
    SCOPED_TRACE(::testing::PrintToString(row));
    const auto read = ReadRow(row);
    ASSERT_TRUE(read);
    const SegmentMatrix &m = read->matrix;
    EXPECT_TRUE(std::equal(row.begin(), row.end(), m.cells[0].begin()));
    for (std::size_t i = 0; i < 12; ++i) {
        const int p = m.cells[i][0];
        const int in = m.cells[0][i];
        EXPECT_EQ(m.left[i], "P" + std::to_string(p));
        EXPECT_EQ(m.right[i], "R" + std::to_string(p));
        EXPECT_EQ(m.top[i], "I" + std::to_string(in));
        EXPECT_EQ(m.bottom[i], "RI" + std::to_string(in));
        for (std::size_t j = 0; j < 12; ++j) {
            // Row i is P starting on p: the row's intervals from p; column i is I starting
            // on in: the row's intervals inverted.
            EXPECT_EQ(m.cells[i][j], mod12(p + row[j] - row[0]));
            EXPECT_EQ(m.cells[j][i], mod12(in - (row[j] - row[0])));
        }
    }
    EXPECT_EQ(read->all_interval, hasDistinctIntervals(row));

    const int h = maskOf(row, 0, 6);
    const int complement = 0xFFF & ~h;
    EXPECT_EQ(read->p_combinatorial, operatorsTaking(h, complement, false));
    EXPECT_EQ(read->i_combinatorial, operatorsTaking(h, complement, true));
    EXPECT_EQ(read->r_combinatorial, operatorsTaking(h, h, false));
    EXPECT_EQ(read->ri_combinatorial, operatorsTaking(h, h, true));
    EXPECT_EQ(read->all_combinatorial.has_value(),
              !read->p_combinatorial.empty() && !read->i_combinatorial.empty());

    std::vector<std::string> derived;
    for (const std::size_t size : {3u, 4u})
        if (const auto name = derivingClassOf(row, size); !name.empty())
            derived.push_back(name);
    EXPECT_EQ(read->derived, derived);
}

Row randomRow(std::mt19937 &random)
{
    Row row(12);
    std::iota(row.begin(), row.end(), 0);
    std::shuffle(row.begin(), row.end(), random);
    return row;
}

} // namespace

TEST(Row, RandomRowsAgreeWithBruteForce)
{
    std::mt19937 random(12);
    for (int k = 0; k < 500; ++k)
        expectAgreesWithBruteForce(randomRow(random));
}

// Rows whose first hexachord is each hexachord class in turn, its complement after it in
// scrambled order, so that derived rows turn up too.
TEST(Row, OnlyBabbittsSixHexachordsAreAllCombinatorialEachWithItsLetter)
{
    const std::map<std::string, std::string> letters = {{"6-1", "A"}, {"6-8", "B"},  {"6-32", "C"},
                                                        {"6-7", "D"}, {"6-20", "E"}, {"6-35", "F"}};
    std::mt19937 random(6);
    std::map<std::string, std::string> found;
    int hexachords = 0;
    for (int mask = 0; mask < 4096; ++mask) {
        if (__builtin_popcount(static_cast<unsigned>(mask)) != 6 || classOfMask(mask) != mask)
            continue;
        ++hexachords;
        Row row;
        for (const bool inside : {true, false}) {
            Row part;
            for (int pc = 0; pc < 12; ++pc)
                if (bool(mask & (1 << pc)) == inside)
                    part.push_back(pc);
            std::shuffle(part.begin(), part.end(), random);
            row.insert(row.end(), part.begin(), part.end());
        }
        expectAgreesWithBruteForce(row);
        const auto read = ReadRow(row);
        if (read->all_combinatorial)
            found[nameOf(mask)] = *read->all_combinatorial;
    }
    EXPECT_EQ(hexachords, 50);
    EXPECT_EQ(found, letters);
}

// Bauer-Mengelberg and Ferentz, "On Eleven-Interval Twelve-Tone Rows", Perspectives of New
// Music 3/2 (1965): 3856 all-interval rows start on pitch class 0 (46272 in all); 1928 when a
// row and its inversion are counted once. Counted here by search, independently of ReadRow,
// then every row found is checked with it.
TEST(Row, AllIntervalRowsStartingOnZero)
{
    std::vector<Row> found;
    Row row = {0};
    int usedPcs = 1;
    int usedIntervals = 0;
    const auto extend = [&](auto &self) -> void {
        if (row.size() == 12) {
            found.push_back(row);
            return;
        }
        for (int interval = 1; interval < 12; ++interval) {
            const int next = mod12(row.back() + interval);
            if ((usedIntervals & (1 << interval)) || (usedPcs & (1 << next)))
                continue;
            usedIntervals |= 1 << interval;
            usedPcs |= 1 << next;
            row.push_back(next);
            self(self);
            row.pop_back();
            usedPcs &= ~(1 << next);
            usedIntervals &= ~(1 << interval);
        }
    };
    extend(extend);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found.size(), 3856u);

    std::set<Row> upToInversion;
    for (const Row &r : found) {
        Row inverted;
        for (const int pc : r)
            inverted.push_back(mod12(-pc));
        upToInversion.insert(std::min(r, inverted));
        const auto read = ReadRow(r);
        ASSERT_TRUE(read && read->all_interval) << ::testing::PrintToString(r);
        // The intervals 1..11 sum to 66: every all-interval row ends a tritone from its start.
        ASSERT_EQ(mod12(r.back() - r.front()), 6);
    }
    EXPECT_EQ(upToInversion.size(), 1928u);

    std::mt19937 random(3856);
    int others = 0;
    for (int k = 0; k < 20000; ++k) {
        Row r = randomRow(random);
        const int start = r.front();
        for (int &pc : r)
            pc = mod12(pc - start);
        const bool listed = std::binary_search(found.begin(), found.end(), r);
        ASSERT_EQ(ReadRow(r)->all_interval, listed) << ::testing::PrintToString(r);
        others += !listed;
    }
    EXPECT_GT(others, 0);
}

TEST(Row, RowsFromTheRepertoire)
{
    // Berg, Lyric Suite: F E C A G D Ab Db Eb Gb Bb B. An all-interval row whose first
    // hexachord is diatonic (6-32, Babbitt's C) and whose retrograde is its transposition at
    // the tritone.
    const auto berg = ReadRow(Row{5, 4, 0, 9, 7, 2, 8, 1, 3, 6, 10, 11});
    ASSERT_TRUE(berg);
    EXPECT_TRUE(berg->all_interval);
    EXPECT_EQ(berg->intervals, (std::vector<int>{11, 8, 9, 10, 7, 6, 5, 2, 3, 4, 1}));
    EXPECT_EQ(berg->all_combinatorial, "C");
    EXPECT_EQ(berg->p_combinatorial, (std::vector<std::string>{"T6"}));
    EXPECT_EQ(berg->i_combinatorial, (std::vector<std::string>{"T3I"}));
    EXPECT_EQ(berg->ri_combinatorial, (std::vector<std::string>{"T9I"}));
    EXPECT_TRUE(berg->derived.empty());
    const SegmentMatrix &m = berg->matrix;
    const auto p11 = std::find(m.left.begin(), m.left.end(), "P11") - m.left.begin();
    PitchClassSegment r5 = m.cells[0];
    std::reverse(r5.begin(), r5.end());
    EXPECT_EQ(m.right[0], "R5");
    EXPECT_EQ(r5, m.cells[static_cast<std::size_t>(p11)]) << "R5 is P11";

    // Webern, Concerto op. 24: B Bb D Eb G F# Ab E F C C# A, derived from four forms of the
    // trichord 0 1 4 (3-3); its hexachords are hexatonic (6-20, Babbitt's E).
    const auto webern = ReadRow(Row{11, 10, 2, 3, 7, 6, 8, 4, 5, 0, 1, 9});
    ASSERT_TRUE(webern);
    EXPECT_EQ(webern->derived, (std::vector<std::string>{"3-3"}));
    EXPECT_EQ(webern->all_combinatorial, "E");
    EXPECT_FALSE(webern->all_interval);

    // Webern, Symphony op. 21: A F# G Ab E F B Bb D C# C Eb, a palindrome at the tritone whose
    // first hexachord is chromatic (6-1, Babbitt's A).
    const auto symphony = ReadRow(Row{9, 6, 7, 8, 4, 5, 11, 10, 2, 1, 0, 3});
    ASSERT_TRUE(symphony);
    EXPECT_EQ(symphony->all_combinatorial, "A");
    EXPECT_EQ(symphony->p_combinatorial, (std::vector<std::string>{"T6"}));
    PitchClassSegment backwards = symphony->matrix.cells[0];
    std::reverse(backwards.begin(), backwards.end());
    for (int &pc : backwards)
        pc = mod12(pc + 6);
    EXPECT_EQ(backwards, symphony->matrix.cells[0]);

    // The chromatic scale: derived from 0 1 2 and from 0 1 2 3 both.
    EXPECT_EQ(ReadRow(Row{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})->derived,
              (std::vector<std::string>{"3-1", "4-1"}));
}

TEST(Row, WhatIsNotARowSaysWhatIsNeeded)
{
    const struct {
        const char *what;
        Row pcs;
        std::string message;
    } cases[] = {
        {"a triad",
         {0, 4, 7},
         "A row needs the twelve pitch classes, each once; 3 given, "
         "1 2 3 5 6 8 9 10 11 missing."},
        {"a repeat in place of a pitch class",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10},
         "A row needs the twelve pitch classes, each once; 12 given, 11 missing, 10 repeated."},
        {"thirteen notes",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0},
         "A row needs the twelve pitch classes, each once; 13 given, 0 repeated."},
        {"nothing",
         {},
         "A row needs the twelve pitch classes, each once; 0 given, "
         "0 1 2 3 4 5 6 7 8 9 10 11 missing."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RowRequirement(c.pcs), c.message) << c.what;
        EXPECT_FALSE(ReadRow(c.pcs)) << c.what;
    }
    EXPECT_EQ(RowRequirement(Row{12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, -1}), "")
        << "pitch classes are reduced";
}

TEST(Row, TextShowsTheLabelledMatrixThenTheProperties)
{
    const auto berg = ReadRow(Row{5, 4, 0, 9, 7, 2, 8, 1, 3, 6, 10, 11});
    const std::string text = RowText(*berg);
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n', text.find('\n') + 1) + 1) + 1),
              "kind: row\n"
              "matrix:\n"
              "        I5   I4   I0   I9   I7   I2   I8   I1   I3   I6  I10  I11\n");
    EXPECT_NE(
        text.find("\n  P10   10    9    5    2    0    7    1    6    8   11    3    4  R10\n"),
        std::string::npos);
    EXPECT_NE(text.find("\n       RI5  RI4  RI0  RI9  RI7  RI2  RI8  RI1  RI3  RI6 RI10 RI11\n"
                        "row: 5 4 0 9 7 2 8 1 3 6 10 11\n"
                        "intervals: 11 8 9 10 7 6 5 2 3 4 1\n"
                        "all_interval: yes\n"
                        "p_combinatorial: T6\n"
                        "i_combinatorial: T3I\n"
                        "r_combinatorial: T0\n"
                        "ri_combinatorial: T9I\n"
                        "all_combinatorial: C\n"
                        "derived: none\n"
                        "twelve_tone_reason: n/a\n"
                        "invariances_fixed_zero: P5 R11\n"
                        "invariances_movable_zero: P0 R6\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.substr(text.find("row: ")), RowPropertiesText(*berg));
}

// A segment of fewer than twelve: its kind, its n×n matrix, the forms that map it onto itself,
// and n/a, with the reason, for what only a row has.
TEST(Row, ASegmentHasItsKindMatrixAndInvariancesAndNoRowProperties)
{
    // Webern, Concerto Op. 24: the first trichord, B Bb D.
    const auto trichord = ReadSegment(Row{11, 10, 2});
    ASSERT_TRUE(trichord);
    EXPECT_FALSE(ReadRow(Row{11, 10, 2}));
    EXPECT_EQ(RowText(*trichord), "kind: segment of 3\n"
                                  "matrix:\n"
                                  "       I11  I10   I2\n"
                                  "  P11   11   10    2  R11\n"
                                  "   P0    0   11    3   R0\n"
                                  "   P8    8    7   11   R8\n"
                                  "      RI11 RI10  RI2\n"
                                  "row: 11 10 2\n"
                                  "intervals: 11 4\n"
                                  "all_interval: n/a\n"
                                  "p_combinatorial: n/a\n"
                                  "i_combinatorial: n/a\n"
                                  "r_combinatorial: n/a\n"
                                  "ri_combinatorial: n/a\n"
                                  "all_combinatorial: n/a\n"
                                  "derived: n/a\n"
                                  "twelve_tone_reason: a segment of 3 is not a twelve-tone row: "
                                  "the all-interval property, combinatoriality (of a hexachord "
                                  "with its complement) and derivation are properties of rows\n"
                                  "invariances_fixed_zero: P11\n"
                                  "invariances_movable_zero: P0\n");
    // The chromatic trichord is its own RI2; with M5 and M7, 0 3 6 9 is its own M5P0 as well.
    for (const auto searched : {FormsSearched::Ordinary, FormsSearched::WithMultiplication})
        for (const Row &segment :
             {Row{0, 1, 2}, Row{0, 3, 6, 9}, Row{5, 4, 0, 9, 7, 2, 8, 1, 3, 6, 10, 11}}) {
            const auto read = ReadSegment(segment, searched);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->matrix, MatrixOf(segment, Labelling::FixedZero));
            EXPECT_EQ(read->invariances_fixed_zero,
                      Invariances(segment, Labelling::FixedZero, searched));
            EXPECT_EQ(read->invariances_movable_zero,
                      Invariances(segment, Labelling::MovableZero, searched));
        }
    // A row is a segment of twelve, read the same either way.
    const Row berg{5, 4, 0, 9, 7, 2, 8, 1, 3, 6, 10, 11};
    EXPECT_EQ(RowText(*ReadSegment(berg)), RowText(*ReadRow(berg)));
    EXPECT_FALSE(ReadSegment(Row{0, 4, 4}));
    EXPECT_FALSE(ReadSegment(Row{}));
}

// The forms mapping and the rotational array as fields: the engine's answers, in both forms of
// a list of lists (rows with " | " between them).
TEST(Row, FormsMappingAndArrayFieldsWriteTheEnginesAnswers)
{
    const auto trichord = ReadSegment(Row{11, 10, 2});
    EXPECT_EQ(FieldsText(FormsMappingFields(*trichord, Row{3, 7, 6}), EmptyList::None),
              "to: 3 7 6\n"
              "forms_fixed_zero: RI6\n"
              "forms_movable_zero: RI7\n");
    EXPECT_EQ(FieldsText(FormsMappingFields(*trichord, Row{0, 1, 3}), EmptyList::None),
              "to: 0 1 3\n"
              "forms_fixed_zero: none\n"
              "forms_movable_zero: none\n");
    EXPECT_EQ(
        FieldsText(RotationalArrayFields(*trichord, ArrayTransposition::ToFirst), EmptyList::None),
        "array_transposition: each rotation transposed to begin on 11, the first pitch "
        "class\n"
        "rotational_array: 11 10 2 | 11 3 0 | 11 8 7\n"
        "verticals: 11 | 3 8 10 | 0 2 7\n"
        "vertical_names: 1-1 3-9 3-9\n");
    EXPECT_EQ(FieldValueText(std::vector<std::vector<int>>{{0, 1}, {}, {11}}, EmptyList::None),
              "0 1 |  | 11");
    EXPECT_EQ(FieldValueText(std::vector<std::vector<int>>{}, EmptyList::None), "none");
}
