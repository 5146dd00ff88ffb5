// Triads and their neo-Riemannian transformations, checked over all 24 triads against
// definitions written here by common tones, against a breadth-first search of their own, and
// against Cohn's published cycles and compounds.
#include "theory/neoriemann.h"

#include "pcmask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

int maskOf(Triad t)
{
    const int third = t.quality == TriadQuality::Major ? 4 : 3;
    return (1 << t.root) | (1 << (t.root + third) % 12) | (1 << (t.root + 7) % 12);
}

std::vector<Triad> allTriads()
{
    std::vector<Triad> triads;
    for (int root = 0; root < 12; ++root)
        for (const TriadQuality q : {TriadQuality::Major, TriadQuality::Minor})
            triads.push_back({root, q});
    return triads;
}

int intervalClass(int a, int b)
{
    const int d = ((a - b) % 12 + 12) % 12;
    return std::min(d, 12 - d);
}

// The triad other than t that keeps two of its pitch classes a given interval class apart: a
// fifth (5) for P, a minor third (3) for L, a major third (4) for R.
Triad keepingDyad(Triad t, int dyadClass)
{
    std::vector<Triad> found;
    for (const Triad other : allTriads()) {
        const int common = maskOf(t) & maskOf(other);
        const std::vector<int> kept = membersOfMask(common);
        if (other != t && kept.size() == 2 && intervalClass(kept[0], kept[1]) == dyadClass)
            found.push_back(other);
    }
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? t : found.front();
}

Triad opposite(int root, TriadQuality q)
{
    return {((root % 12) + 12) % 12,
            q == TriadQuality::Major ? TriadQuality::Minor : TriadQuality::Major};
}

// Cohn's compounds by their roots: N takes C major to F minor, S to C♯ minor, H to A♭ minor,
// and each minor triad back.
Triad byRoots(Triad t, int majorShift)
{
    const bool major = t.quality == TriadQuality::Major;
    return opposite(t.root + (major ? majorShift : -majorShift), t.quality);
}

Triad expectedImage(Triad t, NeoRiemann step)
{
    switch (step) {
    case NeoRiemann::P:
        return keepingDyad(t, 5);
    case NeoRiemann::L:
        return keepingDyad(t, 3);
    case NeoRiemann::R:
        return keepingDyad(t, 4);
    case NeoRiemann::N:
        return byRoots(t, 5);
    case NeoRiemann::S:
        return byRoots(t, 1);
    case NeoRiemann::H:
        break;
    }
    return byRoots(t, 8);
}

constexpr NeoRiemann Steps[] = {NeoRiemann::P, NeoRiemann::L, NeoRiemann::R,
                                NeoRiemann::N, NeoRiemann::S, NeoRiemann::H};

Triad major(int root)
{
    return {root, TriadQuality::Major};
}
Triad minor(int root)
{
    return {root, TriadQuality::Minor};
}

std::vector<std::string> namesOf(const std::vector<Triad> &triads)
{
    std::vector<std::string> names;
    for (const Triad t : triads)
        names.push_back(TriadName(t, Spelling::Flats));
    return names;
}

std::vector<NeoRiemann> word(std::string_view text)
{
    return ReadTransformWord(text).letters;
}

// Distances between all triads by repeated relaxation over the brute-force P, L and R images.
std::array<std::array<int, 24>, 24> allDistances()
{
    std::array<std::array<int, 24>, 24> d{};
    for (auto &row : d)
        row.fill(1000);
    for (int a = 0; a < 24; ++a) {
        d[a][a] = 0;
        for (const int dyad : {3, 4, 5})
            d[a][TriadIndex(keepingDyad(TriadAt(a), dyad))] = 1;
    }
    for (int k = 0; k < 24; ++k)
        for (int a = 0; a < 24; ++a)
            for (int b = 0; b < 24; ++b)
                d[a][b] = std::min(d[a][b], d[a][k] + d[k][b]);
    return d;
}

} // namespace

TEST(NeoRiemann, ExactlyTheTwentyFourTriadsAreRecognised)
{
    int recognised = 0;
    for (int mask = 0; mask < 4096; ++mask) {
        const auto triad = TriadOf(PitchClassSet(static_cast<std::uint16_t>(mask)));
        bool expected = false;
        for (const Triad t : allTriads())
            expected = expected || maskOf(t) == mask;
        ASSERT_EQ(triad.has_value(), expected) << mask;
        if (triad) {
            ++recognised;
            EXPECT_EQ(maskOf(*triad), mask);
            EXPECT_EQ(TriadSet(*triad).Mask(), mask);
        }
    }
    EXPECT_EQ(recognised, TriadCount);
    for (int i = 0; i < TriadCount; ++i)
        EXPECT_EQ(TriadIndex(TriadAt(i)), i);
}

TEST(NeoRiemann, EachTransformationOfEachTriadMatchesItsDefinition)
{
    for (const Triad t : allTriads())
        for (const NeoRiemann step : Steps) {
            SCOPED_TRACE(TriadName(t, Spelling::Sharps) + " " +
                         TransformWordText(std::array{step}));
            const Triad image = Transformed(t, step);
            EXPECT_EQ(image, expectedImage(t, step));
            EXPECT_EQ(Transformed(image, step), t) << "each is its own inverse";
            EXPECT_NE(image.quality, t.quality);
        }
}

TEST(NeoRiemann, CompoundsAreTheirWordsReadLeftToRight)
{
    for (const Triad t : allTriads()) {
        EXPECT_EQ(Transformed(t, NeoRiemann::N), Transformed(t, word("RLP")));
        EXPECT_EQ(Transformed(t, NeoRiemann::S), Transformed(t, word("LPR")));
        EXPECT_EQ(Transformed(t, NeoRiemann::H), Transformed(t, word("LPL")));
        // Read left to right: LR is L first. From C major, L gives E minor and R then G major;
        // R first would give A minor, then F major.
        EXPECT_EQ(Transformed(t, word("LR")),
                  Transformed(Transformed(t, NeoRiemann::L), NeoRiemann::R));
    }
    EXPECT_EQ(Transformed(major(0), word("LR")), major(7));
    EXPECT_EQ(Transformed(major(0), word("RL")), major(5));
    EXPECT_EQ(Transformed(major(0), word("")), major(0));
}

// Cohn, Audacious Euphony (2012), ch. 2 and 5; Cohn, "Introduction to Neo-Riemannian Theory"
// (Journal of Music Theory 42/2, 1998).
TEST(NeoRiemann, PublishedImagesOfCMajor)
{
    const struct {
        NeoRiemann step;
        const char *name;
    } cases[] = {
        {NeoRiemann::P, "C minor"}, {NeoRiemann::L, "E minor"},  {NeoRiemann::R, "A minor"},
        {NeoRiemann::N, "F minor"}, {NeoRiemann::S, "D♭ minor"}, {NeoRiemann::H, "A♭ minor"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TriadName(Transformed(major(0), c.step), Spelling::Flats), c.name);
    EXPECT_EQ(TriadName(Transformed(major(0), NeoRiemann::S), Spelling::Sharps), "C♯ minor");
    EXPECT_EQ(TriadName(Transformed(major(0), NeoRiemann::H), Spelling::Sharps), "G♯ minor");
}

TEST(NeoRiemann, NamesFollowTheStaffSpelling)
{
    const struct {
        Triad triad;
        Spelling spelling;
        const char *name;
    } cases[] = {
        {major(0), Spelling::Sharps, "C major"},  {minor(8), Spelling::Flats, "A♭ minor"},
        {minor(8), Spelling::Sharps, "G♯ minor"}, {major(6), Spelling::Flats, "G♭ major"},
        {major(6), Spelling::Sharps, "F♯ major"}, {minor(11), Spelling::Flats, "B minor"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TriadName(c.triad, c.spelling), c.name);
    // Written notes keep their spelling, as on the staff; Flats still writes every black key flat.
    const struct {
        Triad triad;
        Spelling spelling;
        std::vector<SpelledNote> written;
        const char *name;
    } writtenCases[] = {
        {major(6), Spelling::Sharps, {{4, -1}, {6, -1}, {1, -1}}, "G♭ major"},
        {minor(3), Spelling::Sharps, {{2, -1}, {4, -1}, {6, -1}}, "E♭ minor"},
        {minor(8), Spelling::Sharps, {{5, -1}, {0, -1}, {2, -1}}, "A♭ minor"},
        {major(3), Spelling::Sharps, {{1, 1}, {3, 2}, {5, 1}}, "D♯ major"},
        {major(6), Spelling::Flats, {{3, 1}, {5, 1}, {1, 1}}, "G♭ major"},
    };
    for (const auto &c : writtenCases)
        EXPECT_EQ(TriadName(c.triad, c.spelling, c.written), c.name) << c.name;
    EXPECT_EQ(RootPosition(major(8)), (std::array<int, 3>{8, 0, 3}));
    EXPECT_EQ(RootPosition(minor(9)), (std::array<int, 3>{9, 0, 4}));
}

TEST(NeoRiemann, CyclesFromEveryTriad)
{
    const struct {
        NeoRiemann first, second;
        std::size_t length;
        const char *covered;
    } cases[] = {
        {NeoRiemann::P, NeoRiemann::L, 6, "6-20"},
        {NeoRiemann::P, NeoRiemann::R, 8, "8-28"},
        {NeoRiemann::L, NeoRiemann::R, 24, "12-1"},
    };
    for (const auto &c : cases)
        for (const Triad t : allTriads()) {
            const TriadCycle cycle = AlternatingCycle(t, c.first, c.second);
            ASSERT_EQ(cycle.triads.size(), c.length);
            EXPECT_EQ(cycle.triads.front(), t);
            EXPECT_EQ(cycle.covered_class, c.covered);
            int covered = 0;
            for (std::size_t i = 0; i < cycle.triads.size(); ++i) {
                covered |= maskOf(cycle.triads[i]);
                const Triad next = cycle.triads[(i + 1) % cycle.triads.size()];
                EXPECT_EQ(Transformed(cycle.triads[i], i % 2 == 0 ? c.first : c.second), next);
                for (std::size_t j = 0; j < i; ++j)
                    EXPECT_NE(cycle.triads[i], cycle.triads[j]);
            }
            EXPECT_EQ(cycle.covered.Mask(), covered);
        }
}

// Cohn, "Maximally Smooth Cycles, Hexatonic Systems, and the Analysis of Late-Romantic Triadic
// Progressions" (Music Analysis 15, 1996): the northern hexatonic system; its octatonic
// counterpart (Cohn, Audacious Euphony, ch. 5); and the chain of alternating R and L of
// Beethoven's Ninth Symphony, second movement, mm. 143-76, the standard example of one
// (Cohn, "Introduction to Neo-Riemannian Theory", 1998).
TEST(NeoRiemann, PublishedCycles)
{
    EXPECT_EQ(namesOf(AlternatingCycle(major(0), NeoRiemann::P, NeoRiemann::L).triads),
              (std::vector<std::string>{"C major", "C minor", "A♭ major", "A♭ minor", "E major",
                                        "E minor"}));
    EXPECT_EQ(namesOf(AlternatingCycle(major(0), NeoRiemann::P, NeoRiemann::R).triads),
              (std::vector<std::string>{"C major", "C minor", "E♭ major", "E♭ minor", "G♭ major",
                                        "G♭ minor", "A major", "A minor"}));
    const std::vector<std::string> beethoven = {
        "C major", "A minor",  "F major", "D minor",  "B♭ major", "G minor",  "E♭ major",
        "C minor", "A♭ major", "F minor", "D♭ major", "B♭ minor", "G♭ major", "E♭ minor",
        "B major", "A♭ minor", "E major", "D♭ minor", "A major"};
    const std::vector<std::string> chain =
        namesOf(AlternatingCycle(major(0), NeoRiemann::R, NeoRiemann::L).triads);
    ASSERT_GE(chain.size(), beethoven.size());
    EXPECT_TRUE(std::equal(beethoven.begin(), beethoven.end(), chain.begin()));
}

TEST(NeoRiemann, ShortestPathsAgreeWithTheGraphAndEveryWordOfTheirLength)
{
    const auto distances = allDistances();
    int diameter = 0;
    for (int a = 0; a < 24; ++a)
        for (int b = 0; b < 24; ++b) {
            const Triad from = TriadAt(a);
            const Triad to = TriadAt(b);
            const PlrPaths paths = ShortestPlrPaths(from, to);
            ASSERT_EQ(paths.distance, distances[a][b]);
            diameter = std::max(diameter, paths.distance);
            // Every word of that length over P, L and R, in alphabetical order, that arrives.
            std::vector<std::string> expected;
            std::function<void(std::string)> extend = [&](std::string w) {
                if (static_cast<int>(w.size()) == paths.distance) {
                    if (Transformed(from, word(w)) == to)
                        expected.push_back(w);
                    return;
                }
                for (const char letter : {'L', 'P', 'R'})
                    extend(w + letter);
            };
            extend("");
            EXPECT_EQ(paths.words, expected);
        }
    // The farthest triads are five steps apart: C major and B♭ minor.
    EXPECT_EQ(diameter, 5);
    EXPECT_EQ(ShortestPlrPaths(major(0), minor(10)).distance, 5);
}

TEST(NeoRiemann, PathsOfNeighboursAndOfATriadToItself)
{
    EXPECT_EQ(ShortestPlrPaths(major(0), major(0)).words, (std::vector<std::string>{""}));
    EXPECT_EQ(ShortestPlrPaths(major(0), minor(4)).words, (std::vector<std::string>{"L"}));
    // The hexatonic pole is three steps away, two ways round the cycle.
    EXPECT_EQ(ShortestPlrPaths(major(0), minor(8)).words, (std::vector<std::string>{"LPL", "PLP"}));
}

TEST(NeoRiemann, WordsAreReadOrRefusedAtTheFirstByteThatIsNoLetter)
{
    const struct {
        const char *name;
        std::string_view text;
        std::string letters;
        std::optional<std::size_t> refused_at;
    } cases[] = {
        {"every letter", "PLRNSH", "PLRNSH", std::nullopt},
        {"either case", "plRn", "PLRN", std::nullopt},
        {"empty is the identity", "", "", std::nullopt},
        {"another letter", "PX", "", 1},
        {"a blank", "P L", "", 1},
        {"a byte beyond ASCII", "P\xE2\x99\xAD", "", 1},
        {"a digit first", "3P", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TransformWord w = ReadTransformWord(c.text);
        EXPECT_EQ(TransformWordText(w.letters), c.letters);
        EXPECT_EQ(w.refused_at, c.refused_at);
    }
}
