// Ordered segments: the forms mapping one segment onto another and onto itself, in both
// labellings, the n×n matrix and the rotational arrays, against brute force written apart from
// the engine (every segment of 3 to 6 pitch classes) and against published examples.
#include "theory/card.h"
#include "theory/rowforms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

using Segment = std::vector<int>;

int mod12(int value)
{
    return ((value % 12) + 12) % 12;
}

// Every ordered segment of size different pitch classes.
std::vector<Segment> everySegment(int size)
{
    std::vector<Segment> all;
    Segment current;
    std::vector<bool> used(12, false);
    const auto extend = [&](const auto &self) -> void {
        if (static_cast<int>(current.size()) == size) {
            all.push_back(current);
            return;
        }
        for (int pc = 0; pc < 12; ++pc) {
            if (used[static_cast<std::size_t>(pc)])
                continue;
            used[static_cast<std::size_t>(pc)] = true;
            current.push_back(pc);
            self(self);
            current.pop_back();
            used[static_cast<std::size_t>(pc)] = false;
        }
    };
    extend(extend);
    return all;
}

// The segments the brute force goes through: every one of size; under AddressSanitizer, whose
// allocations cost a hundred times more, of six pitch classes only those beginning on 0 (every
// other is a transposition of one of them, and the release build goes through all).
std::vector<Segment> segmentsChecked(int size)
{
#ifdef __SANITIZE_ADDRESS__
    if (size == 6) {
        std::vector<Segment> fromZero;
        for (Segment &a : everySegment(size))
            if (a[0] == 0)
                fromZero.push_back(std::move(a));
        return fromZero;
    }
#endif
    return everySegment(size);
}

// The brute force: every named form of a, written out from the textbook descriptions (a P form
// keeps the intervals and starts on n, an I form inverts them, M5 and M7 multiply them, R reads
// one of those backwards), with its label in the labelling asked for.
struct Kind {
    const char *forwards;
    const char *backwards;
    int factor; // applied to the interval from the first pitch class
};
constexpr Kind Kinds[] = {{"P", "R", 1},       {"I", "RI", -1},   {"M5P", "M5R", 5},
                          {"M5I", "M5RI", -5}, {"M7P", "M7R", 7}, {"M7I", "M7RI", -7}};
constexpr std::size_t OrdinaryKinds = 2;

// The form of kind beginning on start, read backwards when asked.
Segment formOf(const Segment &a, const Kind &kind, int start, bool backwards)
{
    Segment form;
    for (const int pc : a)
        form.push_back(mod12(start + kind.factor * (pc - a[0])));
    if (backwards)
        std::reverse(form.begin(), form.end());
    return form;
}

std::string labelOf(const Segment &a, const Kind &kind, int start, bool backwards, bool movable)
{
    return (backwards ? kind.backwards : kind.forwards) +
           std::to_string(movable ? mod12(start - a[0]) : start);
}

// The labels of every form of a that is b, in the order the engine lists them: P, I, R, RI,
// then M5P, M5I, M5R, M5RI, then the M7 ones (a kind and a direction fit b at one start at most).
std::vector<std::string> labelsOf(const Segment &a, const Segment &b, bool movable,
                                  bool multiplication)
{
    std::vector<std::string> labels;
    const std::size_t n = a.size();
    if (n != b.size())
        return labels;
    const std::size_t pairs = multiplication ? std::size(Kinds) / 2 : OrdinaryKinds / 2;
    for (std::size_t pair = 0; pair < pairs; ++pair)
        for (const bool backwards : {false, true})
            for (const std::size_t k : {2 * pair, 2 * pair + 1})
                for (int start = 0; start < 12; ++start) {
                    bool fits = true;
                    for (std::size_t i = 0; i < n && fits; ++i)
                        fits = mod12(start + Kinds[k].factor * (a[i] - a[0])) ==
                               b[backwards ? n - 1 - i : i];
                    if (fits)
                        labels.push_back(labelOf(a, Kinds[k], start, backwards, movable));
                }
    return labels;
}

// The form of a that label names.
Segment formNamed(const Segment &a, const std::string &label, bool movable)
{
    for (const Kind &kind : Kinds)
        for (int start = 0; start < 12; ++start)
            for (const bool backwards : {false, true})
                if (labelOf(a, kind, start, backwards, movable) == label)
                    return formOf(a, kind, start, backwards);
    ADD_FAILURE() << "no form is labelled " << label;
    return {};
}

TEST(FormFamilies, AreTheTwelveNamesOfNinetySixForms)
{
    EXPECT_EQ(FormFamilies(FormsSearched::Ordinary).size(), 4u);
    ASSERT_EQ(FormFamilies().size(), 12u);
    std::set<std::pair<int, bool>> distinct;
    for (const FormFamily &family : FormFamilies())
        distinct.insert({family.multiplier, family.retrograde});
    // Multipliers 1, 5, 7, 11, each forwards and backwards, each at 12 transpositions.
    EXPECT_EQ(distinct.size() * 12, 96u);
    const Segment row = {0, 11, 7, 8, 3, 1, 2, 10, 6, 5, 4, 9};
    std::set<Segment> images;
    for (const FormFamily &family : FormFamilies())
        for (int n = 0; n < 12; ++n)
            images.insert(ApplyForm(FormOf(family, n, row, Labelling::FixedZero), row));
    EXPECT_EQ(images.size(), 96u);
}

// Every segment of 3 to 6 pitch classes: the forms mapping it onto itself, and onto its images
// under a few of its forms, a different few for each segment, are exactly those the brute force
// finds, in both labellings.
TEST(FormsMapping, AgreesWithBruteForceForEverySegmentOfThreeToSix)
{
    std::size_t turn = 0;
    for (int size = 3; size <= 6; ++size) {
        for (const Segment &a : segmentsChecked(size)) {
            for (const bool movable : {false, true}) {
                const Labelling labelling = movable ? Labelling::MovableZero : Labelling::FixedZero;
                ASSERT_EQ(Invariances(a, labelling, FormsSearched::WithMultiplication),
                          labelsOf(a, a, movable, true))
                    << ::testing::PrintToString(a);
                ASSERT_EQ(Invariances(a, labelling, FormsSearched::Ordinary),
                          labelsOf(a, a, movable, false));
                // Three of the 144 named forms, a different three each time.
                for (int k = 0; k < 3; ++k, ++turn) {
                    const Kind &kind = Kinds[turn % std::size(Kinds)];
                    const Segment b = formOf(a, kind, static_cast<int>(turn / 7 % 12), turn % 2);
                    ASSERT_EQ(FormsMapping(a, b, labelling, FormsSearched::WithMultiplication),
                              labelsOf(a, b, movable, true))
                        << ::testing::PrintToString(a) << " to " << ::testing::PrintToString(b);
                    ASSERT_EQ(FormsMapping(a, b, labelling, FormsSearched::Ordinary),
                              labelsOf(a, b, movable, false));
                }
            }
        }
    }
}

TEST(FormsMapping, FindsNothingBetweenSegmentsThatNoFormRelates)
{
    const Segment a = {0, 1, 4};
    EXPECT_TRUE(
        FormsMapping(a, Segment{0, 1, 5}, Labelling::FixedZero, FormsSearched::WithMultiplication)
            .empty());
    EXPECT_TRUE(
        FormsMapping(a, Segment{0, 1}, Labelling::FixedZero, FormsSearched::Ordinary).empty());
    EXPECT_TRUE(
        FormsMapping(a, Segment{0, 1, 1}, Labelling::FixedZero, FormsSearched::Ordinary).empty());
}

// Each form a label names is the form the search finds under that label.
TEST(FormsMapping, TheLabelsItGivesNameTheFormsFormOfApplies)
{
    const Segment row = {4, 5, 7, 1, 6, 3, 8, 2, 11, 0, 9, 10}; // Schoenberg, Suite Op. 25
    for (const Labelling labelling : {Labelling::FixedZero, Labelling::MovableZero})
        for (const FormFamily &family : FormFamilies())
            for (int n = 0; n < 12; ++n) {
                const Segment image = ApplyForm(FormOf(family, n, row, labelling), row);
                const auto labels =
                    FormsMapping(row, image, labelling, FormsSearched::WithMultiplication);
                EXPECT_NE(std::find(labels.begin(), labels.end(), FormLabel(family, n)),
                          labels.end())
                    << FormLabel(family, n);
            }
}

struct Published {
    const char *source;
    Segment a, b;
    std::vector<std::string> fixedZero, movableZero;
};

TEST(FormsMapping, AsPublished)
{
    const Segment op26 = {3, 7, 9, 11, 1, 0, 10, 2, 4, 6, 8, 5};
    const Published cases[] = {
        // music21's documentation of findZeroCenteredTransformations and
        // findOriginalCenteredTransformations: the chromatic scale from D to the descending
        // one from Ab is I8 and R9 with fixed zero, I6 and R7 with movable zero.
        {"music21, chromatic to reverse chromatic",
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1},
         {8, 7, 6, 5, 4, 3, 2, 1, 0, 11, 10, 9},
         {"I8", "R9"},
         {"I6", "R7"}},
        // music21's documentation of zeroCenteredTransformation: Schoenberg's Op. 26 row at R8
        // and RI9 (G E F# G# Bb D C B C# Eb F A), fixed zero.
        {"music21, Op. 26 R8", op26, {10, 1, 11, 9, 7, 3, 5, 6, 4, 2, 0, 8}, {"R8"}, {"R5"}},
        {"music21, Op. 26 RI9", op26, {7, 4, 6, 8, 10, 2, 0, 11, 1, 3, 5, 9}, {"RI9"}, {"RI6"}},
        // ... and of originalCenteredTransformation: R8 and RI9 with movable zero.
        {"music21, Op. 26 original-centred R8",
         op26,
         {1, 4, 2, 0, 10, 6, 8, 9, 7, 5, 3, 11},
         {"R11"},
         {"R8"}},
        {"music21, Op. 26 original-centred RI9",
         op26,
         {10, 7, 9, 11, 1, 5, 3, 2, 4, 6, 8, 0},
         {"RI0"},
         {"RI9"}},
        // music21's findTransformedHistorical: this row is Schoenberg's Op. 32 row at R11,
        // original-centred.
        {"music21, Op. 32 R11",
         {2, 3, 9, 1, 11, 5, 8, 7, 4, 0, 10, 6},
         {5, 9, 11, 3, 6, 7, 4, 10, 0, 8, 2, 1},
         {"R1"},
         {"R11"}},
        // Webern, Concerto Op. 24: the row's four trichords B Bb D | Eb G F# | Ab E F | C C# A
        // are the first one's P, RI, R and I forms (Straus, ch. 6, derived rows).
        {"Webern Op. 24, second trichord", {11, 10, 2}, {3, 7, 6}, {"RI6"}, {"RI7"}},
        {"Webern Op. 24, third trichord", {11, 10, 2}, {8, 4, 5}, {"R5"}, {"R6"}},
        {"Webern Op. 24, fourth trichord", {11, 10, 2}, {0, 1, 9}, {"I0"}, {"I1"}},
    };
    for (const Published &c : cases) {
        EXPECT_EQ(FormsMapping(c.a, c.b, Labelling::FixedZero, FormsSearched::Ordinary),
                  c.fixedZero)
            << c.source;
        EXPECT_EQ(FormsMapping(c.a, c.b, Labelling::MovableZero, FormsSearched::Ordinary),
                  c.movableZero)
            << c.source;
    }
}

TEST(FormsMapping, NamesEachMultiplicativeFormByBothOfItsNames)
{
    // M7 takes the chromatic scale to the circle of fifths, M5 to the circle of fourths; read
    // backwards, each is the other from F or G (M5R5, M7RI5; M5RI7, M7R7).
    const Segment chromatic = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const Segment fifths = {0, 7, 2, 9, 4, 11, 6, 1, 8, 3, 10, 5};
    const Segment fourths = {0, 5, 10, 3, 8, 1, 6, 11, 4, 9, 2, 7};
    EXPECT_EQ(
        FormsMapping(chromatic, fifths, Labelling::FixedZero, FormsSearched::WithMultiplication),
        (std::vector<std::string>{"M5I0", "M5R5", "M7P0", "M7RI5"}));
    EXPECT_EQ(
        FormsMapping(chromatic, fourths, Labelling::FixedZero, FormsSearched::WithMultiplication),
        (std::vector<std::string>{"M5P0", "M5RI7", "M7I0", "M7R7"}));
    EXPECT_TRUE(
        FormsMapping(chromatic, fifths, Labelling::FixedZero, FormsSearched::Ordinary).empty());
    // Schoenberg's Op. 25 row under M7, backwards: M5RI and M7R, numbered from the row's E
    // with movable zero.
    const Segment op25 = {4, 5, 7, 1, 6, 3, 8, 2, 11, 0, 9, 10};
    const Segment image = ApplyForm({7, 3, true}, op25); // begins, forwards, on 7·4 + 3 = 7
    EXPECT_EQ(FormsMapping(op25, image, Labelling::FixedZero, FormsSearched::WithMultiplication),
              (std::vector<std::string>{"M5RI7", "M7R7"}));
    EXPECT_EQ(FormsMapping(op25, image, Labelling::MovableZero, FormsSearched::WithMultiplication),
              (std::vector<std::string>{"M5RI3", "M7R3"}));
}

TEST(Invariances, AsPublished)
{
    const Published cases[] = {
        // Webern, Symphony Op. 21: A F# G Ab E F | B Bb D C# C Eb, its second hexachord the
        // first's retrograde at the tritone: the row is its own RT6.
        {"Webern Op. 21", {9, 6, 7, 8, 4, 5, 11, 10, 2, 1, 0, 3}, {}, {"P9", "R3"}, {"P0", "R6"}},
        // Webern, String Quartet Op. 28: Bb A C B | Eb E C# D | F# F Ab G, its own retrograde
        // inversion.
        {"Webern Op. 28",
         {10, 9, 0, 11, 3, 4, 1, 2, 6, 5, 8, 7},
         {},
         {"P10", "RI7"},
         {"P0", "RI9"}},
        // Berg, Lyric Suite: F E C A G D | Ab C# Eb F# Bb B, an all-interval row whose second
        // hexachord is also the first's retrograde at the tritone.
        {"Berg, Lyric Suite",
         {5, 4, 0, 9, 7, 2, 8, 1, 3, 6, 10, 11},
         {},
         {"P5", "R11"},
         {"P0", "R6"}},
        // Schoenberg, Suite Op. 25: E F G Db Gb Eb Ab D B C A Bb, which no other form
        // reproduces.
        {"Schoenberg Op. 25", {4, 5, 7, 1, 6, 3, 8, 2, 11, 0, 9, 10}, {}, {"P4"}, {"P0"}},
        // A segment: the chromatic trichord is its own retrograde inversion.
        {"the chromatic trichord", {0, 1, 2}, {}, {"P0", "RI2"}, {"P0", "RI2"}},
    };
    for (const Published &c : cases) {
        EXPECT_EQ(Invariances(c.a, Labelling::FixedZero, FormsSearched::Ordinary), c.fixedZero)
            << c.source;
        EXPECT_EQ(Invariances(c.a, Labelling::MovableZero, FormsSearched::Ordinary), c.movableZero)
            << c.source;
    }
}

TEST(SegmentRequirement, SaysWhatIsRepeatedOrMissing)
{
    EXPECT_EQ(SegmentRequirement(Segment{0, 4, 7}), "");
    EXPECT_EQ(SegmentRequirement(Segment{5}), "");
    EXPECT_EQ(SegmentRequirement(Segment{0, 11, 7, 8, 3, 1, 2, 10, 6, 5, 4, 9}), "");
    EXPECT_EQ(SegmentRequirement(Segment{0, 4, 12}),
              "pitch classes repeated: 0 (a segment has 1 to 12 different pitch classes)");
    EXPECT_EQ(SegmentRequirement(Segment{}),
              "no pitch classes: a segment has 1 to 12 different pitch classes");
    // Twelve or more given: a row typed with a note twice, and so one missing.
    EXPECT_EQ(SegmentRequirement(Segment{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}),
              "pitch classes repeated: 10; as a row, 11 missing (a segment has 1 to 12 different "
              "pitch classes)");
    EXPECT_EQ(SegmentRequirement(Segment{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0}),
              "pitch classes repeated: 0 (a segment has 1 to 12 different pitch classes)");
    EXPECT_EQ(MappingRequirement(Segment{0, 4, 7}, Segment{1, 5, 8}), "");
    EXPECT_EQ(MappingRequirement(Segment{0, 4, 7}, Segment{1, 5}),
              "the first is a segment of 3 and the second a segment of 2: a form maps a segment "
              "only onto one of its own length");
    EXPECT_EQ(MappingRequirement(Segment{0, 4, 7}, Segment{1, 5, 1}),
              SegmentRequirement(Segment{1, 5, 1}));
    EXPECT_EQ(RowOrSegment(12), "row");
    EXPECT_EQ(RowOrSegment(11), "segment of 11");
}

TEST(SegmentMatrix, IsTheRowMatrixForTwelveAndAnNByNMatrixOfFormsForFewer)
{
    for (int size = 1; size <= 5; ++size) {
        for (const Segment &a : everySegment(size)) {
            if (a[0] > 1)
                break; // the rest are transpositions of these
            for (const bool movable : {false, true}) {
                const SegmentMatrix m =
                    MatrixOf(a, movable ? Labelling::MovableZero : Labelling::FixedZero);
                ASSERT_EQ(m.cells.size(), a.size());
                EXPECT_EQ(m.cells[0], a);
                for (std::size_t i = 0; i < a.size(); ++i) {
                    EXPECT_EQ(formNamed(a, m.left[i], movable), m.cells[i]);
                    EXPECT_EQ(formNamed(a, m.right[i], movable),
                              Segment(m.cells[i].rbegin(), m.cells[i].rend()));
                    Segment column;
                    for (const Segment &row : m.cells)
                        column.push_back(row[i]);
                    EXPECT_EQ(formNamed(a, m.top[i], movable), column);
                    EXPECT_EQ(formNamed(a, m.bottom[i], movable),
                              Segment(column.rbegin(), column.rend()));
                }
            }
        }
    }
    // The labels of Webern's Op. 21 matrix, fixed and movable.
    const Segment op21 = {9, 6, 7, 8, 4, 5, 11, 10, 2, 1, 0, 3};
    const SegmentMatrix fixed = MatrixOf(op21, Labelling::FixedZero);
    EXPECT_EQ(fixed.left[1], "P0");
    EXPECT_EQ(fixed.top[1], "I6");
    EXPECT_EQ(fixed.bottom[11], "RI3");
    const SegmentMatrix movable = MatrixOf(op21, Labelling::MovableZero);
    EXPECT_EQ(movable.left[0], "P0");
    EXPECT_EQ(movable.left[1], "P3");
    EXPECT_EQ(movable.top[1], "I9");
}

// Independent of the engine: the pitch class in row k, column j of an array.
int arrayCell(const Segment &a, std::size_t k, std::size_t j, ArrayTransposition transposition)
{
    const int pc = a[(k + j) % a.size()];
    switch (transposition) {
    case ArrayTransposition::ToFirst:
        return mod12(pc - a[k] + a[0]);
    case ArrayTransposition::ToZero:
        return mod12(pc - a[k]);
    case ArrayTransposition::Untransposed:
        break;
    }
    return pc;
}

// The members of a set of pitch classes, ascending.
Segment membersOf(unsigned mask)
{
    Segment members;
    for (int pc = 0; pc < 12; ++pc)
        if (mask >> pc & 1)
            members.push_back(pc);
    return members;
}

TEST(RotationalArray, AgreesWithBruteForceForEverySegmentOfThreeToSix)
{
    for (int size = 3; size <= 6; ++size) {
        for (const Segment &a : segmentsChecked(size)) {
            const std::size_t n = a.size();
            for (const auto transposition :
                 {ArrayTransposition::ToFirst, ArrayTransposition::Untransposed,
                  ArrayTransposition::ToZero}) {
                const RotationalArray array = RotationalArrayOf(a, transposition);
                ASSERT_EQ(array.rows.size(), n);
                for (std::size_t j = 0; j < n; ++j) {
                    unsigned column = 0;
                    for (std::size_t k = 0; k < n; ++k) {
                        ASSERT_EQ(array.rows[k][j], arrayCell(a, k, j, transposition));
                        column |= 1u << arrayCell(a, k, j, transposition);
                    }
                    ASSERT_EQ(array.verticals[j], membersOf(column));
                    ASSERT_EQ(array.vertical_names[j], SetClassNameOf(membersOf(column)));
                }
            }
            // In Stravinsky's arrays every row begins on the first pitch class, and the
            // verticals j and n - j are inversions of each other about it, the middle one of an
            // even array its own (the symmetry of the verticals Babbitt 1987 and Morris 1988
            // describe).
            const RotationalArray array = RotationalArrayOf(a, ArrayTransposition::ToFirst);
            ASSERT_EQ(array.verticals[0], Segment{a[0]});
            for (std::size_t j = 1; j < n; ++j) {
                unsigned inverted = 0;
                for (const int pc : array.verticals[j])
                    inverted |= 1u << mod12(2 * a[0] - pc);
                ASSERT_EQ(membersOf(inverted), array.verticals[n - j]);
            }
        }
    }
}

// Stravinsky's arrays for Movements (1958-59) of the row's hexachords Eb E Bb Ab A D and
// C B C# F# G F, as his sketch lays them out (Buell's note on the sketch, Ex Tempore; Straus,
// Stravinsky's Late Music, 2001): the rotations, then the rotations transposed to begin on the
// hexachord's first note. The names of the verticals are the catalogue's.
TEST(RotationalArray, OfTheHexachordsOfMovements)
{
    const Segment alpha = {3, 4, 10, 8, 9, 2};
    const Segment beta = {0, 11, 1, 6, 7, 5};
    EXPECT_EQ(RotationalArrayOf(alpha, ArrayTransposition::Untransposed).rows,
              (std::vector<Segment>{{3, 4, 10, 8, 9, 2},
                                    {4, 10, 8, 9, 2, 3},
                                    {10, 8, 9, 2, 3, 4},
                                    {8, 9, 2, 3, 4, 10},
                                    {9, 2, 3, 4, 10, 8},
                                    {2, 3, 4, 10, 8, 9}}));
    // Eb A G Ab Db D, Eb Db D G Ab A, Eb E A Bb B F, Eb Ab A Bb E D, Eb E F B A Bb.
    const RotationalArray gamma = RotationalArrayOf(alpha, ArrayTransposition::ToFirst);
    EXPECT_EQ(gamma.rows, (std::vector<Segment>{{3, 4, 10, 8, 9, 2},
                                                {3, 9, 7, 8, 1, 2},
                                                {3, 1, 2, 7, 8, 9},
                                                {3, 4, 9, 10, 11, 5},
                                                {3, 8, 9, 10, 4, 2},
                                                {3, 4, 5, 11, 9, 10}}));
    EXPECT_EQ(
        gamma.verticals,
        (std::vector<Segment>{
            {3}, {1, 4, 8, 9}, {2, 5, 7, 9, 10}, {7, 8, 10, 11}, {1, 4, 8, 9, 11}, {2, 5, 9, 10}}));
    for (std::size_t j = 0; j < gamma.verticals.size(); ++j)
        EXPECT_EQ(gamma.vertical_names[j], ComputeSetCard(gamma.verticals[j]).forte_name);
    EXPECT_EQ(gamma.vertical_names,
              (std::vector<std::string>{"1-1", "4-20", "5-27", "4-3", "5-27", "4-20"}));
    // C D G Ab Gb Db, C F Gb Fb Cb Bb, C Db Cb Gb F G, C Bb F Fb Gb Cb, C G Gb Ab Db D.
    EXPECT_EQ(RotationalArrayOf(beta, ArrayTransposition::ToFirst).rows,
              (std::vector<Segment>{{0, 11, 1, 6, 7, 5},
                                    {0, 2, 7, 8, 6, 1},
                                    {0, 5, 6, 4, 11, 10},
                                    {0, 1, 11, 6, 5, 7},
                                    {0, 10, 5, 4, 6, 11},
                                    {0, 7, 6, 8, 1, 2}}));
    EXPECT_EQ(RotationalArrayOf(beta, ArrayTransposition::ToZero).rows[1],
              (Segment{0, 2, 7, 8, 6, 1}));
    EXPECT_EQ(RotationalArrayOf(alpha, ArrayTransposition::ToZero).rows[0],
              (Segment{0, 1, 7, 5, 6, 11}));
}

} // namespace
