// The pictures read back as SVG, the MIDI bytes against a fixture, the samples analysed per
// pitch class.
#include "media/media.h"
#include "media/musicglyphs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <regex>
#include <set>

namespace {

using Attributes = std::map<std::string, std::string>;

// The attributes of every element with the given tag, in document order.
std::vector<Attributes> elements(const std::string &svg, const std::string &tag)
{
    std::vector<Attributes> found;
    const std::regex element("<" + tag + R"(((\s+[\w:-]+="[^"]*")*)\s*/?>)");
    const std::regex attribute(R"(([\w:-]+)="([^"]*)\")");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
         it != std::sregex_iterator(); ++it) {
        Attributes attributes;
        const std::string list = (*it)[1];
        for (auto a = std::sregex_iterator(list.begin(), list.end(), attribute);
             a != std::sregex_iterator(); ++a)
            attributes[(*a)[1]] = (*a)[2];
        found.push_back(attributes);
    }
    return found;
}

std::size_t countOfClass(const std::string &svg, const std::string &tag, const std::string &cls)
{
    std::size_t n = 0;
    for (const Attributes &a : elements(svg, tag))
        n += a.count("class") && a.at("class") == cls;
    return n;
}

std::set<int> filledPositions(const std::string &svg)
{
    std::set<int> filled;
    for (const Attributes &a : elements(svg, "circle"))
        if (a.count("data-pc") && a.at("class") == "position member")
            filled.insert(std::stoi(a.at("data-pc")));
    return filled;
}

// The power of one frequency in the samples (Goertzel's recurrence).
double goertzelPower(const std::vector<std::int16_t> &samples, double frequency)
{
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * frequency / SampleRate);
    double s1 = 0;
    double s2 = 0;
    for (const std::int16_t x : samples) {
        const double s = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    return s1 * s1 + s2 * s2 - coefficient * s1 * s2;
}

} // namespace

TEST(Clock, TwelvePositionsWithExactlyTheMembersFilled)
{
    const std::string svg = ClockSvg(std::vector<int>{0, 4, 7});
    ASSERT_TRUE(svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\""));
    std::set<int> positions;
    for (const Attributes &a : elements(svg, "circle"))
        if (a.count("data-pc"))
            positions.insert(std::stoi(a.at("data-pc")));
    EXPECT_EQ(positions.size(), 12u);
    EXPECT_EQ(filledPositions(svg), (std::set<int>{0, 4, 7}));
    EXPECT_EQ(elements(svg, "text").size(), 12u);
    EXPECT_EQ(elements(svg, "polygon").size(), 1u);
}

TEST(Clock, DrawsOneAxisPerInversionalSymmetry)
{
    const struct {
        const char *name;
        std::vector<int> set;
        std::size_t axes;
    } cases[] = {
        {"major triad has none", {0, 4, 7}, 0},
        {"augmented triad has three", {0, 4, 8}, 3},
        {"octatonic set has four", {0, 1, 3, 4, 6, 7, 9, 10}, 4},
        {"one pitch class has one", {2}, 1},
        {"empty set draws none", {}, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(countOfClass(ClockSvg(c.set), "line", "axis"), c.axes) << c.name;
}

TEST(Clock, PositionsAreTopClockwiseAndHitTestsFindThem)
{
    const ClockPoint top = clockPosition(0);
    const ClockPoint three = clockPosition(3);
    EXPECT_NEAR(top.x, ClockSize / 2, 1e-9);
    EXPECT_LT(top.y, ClockSize / 2);
    EXPECT_GT(three.x, ClockSize / 2);
    EXPECT_NEAR(three.y, ClockSize / 2, 1e-9);
    for (int pc = 0; pc < 12; ++pc) {
        const ClockPoint p = clockPosition(pc);
        EXPECT_EQ(clockPitchClassAt(p.x + ClockDotRadius * 0.7, p.y), pc);
    }
    EXPECT_EQ(clockPitchClassAt(ClockSize / 2, ClockSize / 2), -1);
    EXPECT_EQ(clockPitchClassAt(0, 0), -1);
}

TEST(Staff, NotesThenChordWithTheAccidentalsTheBarNeeds)
{
    const struct {
        const char *name;
        std::vector<int> set;
        Spelling spelling;
        std::size_t melodyAccidentals, chordAccidentals;
    } cases[] = {
        {"major triad needs none", {0, 4, 7}, Spelling::Sharps, 0, 0},
        {"ascending chromatic: five sharps",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
         Spelling::Sharps,
         5,
         10},
        {"descending chromatic: sharps cancelled by naturals",
         {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
         Spelling::Sharps,
         10,
         10},
        {"flats", {1, 3, 6, 8, 10}, Spelling::Flats, 5, 5},
        {"a repeated alteration is written once", {1, 13, 2}, Spelling::Flats, 2, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string svg = StaffSvg(c.set, c.spelling);
        std::set<int> distinct;
        for (const int pc : c.set)
            distinct.insert(pc % 12);
        EXPECT_EQ(countOfClass(svg, "path", "clef"), 1u);
        EXPECT_EQ(countOfClass(svg, "path", "note"), distinct.size());
        EXPECT_EQ(countOfClass(svg, "path", "chord"), distinct.size());
        EXPECT_EQ(countOfClass(svg, "path", "accidental"), c.melodyAccidentals);
        EXPECT_EQ(countOfClass(svg, "path", "chord-accidental"), c.chordAccidentals);
        EXPECT_EQ(svg.find("font-family"), std::string::npos) << "glyphs must be paths";
    }
}

// Each note on its letter with its own sign, double sharps and flats too; a pitch class
// written twice is drawn once, as first written.
TEST(Staff, WritesTheNotesAsSpelled)
{
    const auto has = [](const std::string &svg, Glyph glyph) {
        return svg.find(std::string(musicGlyph(glyph).path)) != std::string::npos;
    };
    const struct {
        const char *name;
        std::vector<SpelledNote> notes;
        Glyph sign, notSign;
    } cases[] = {
        {"B flat D F", {{6, -1}, {1, 0}, {3, 0}}, Glyph::Flat, Glyph::Sharp},
        {"A sharp D F", {{5, 1}, {1, 0}, {3, 0}}, Glyph::Sharp, Glyph::Flat},
        {"F double sharp", {{3, 2}}, Glyph::DoubleSharp, Glyph::Sharp},
        {"B double flat", {{6, -2}}, Glyph::DoubleFlat, Glyph::Flat},
        {"C flat on middle C", {{0, -1}, {2, 0}}, Glyph::Flat, Glyph::Sharp},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string svg = StaffSvg(c.notes);
        EXPECT_TRUE(has(svg, c.sign));
        EXPECT_FALSE(has(svg, c.notSign));
        EXPECT_EQ(countOfClass(svg, "path", "note"), c.notes.size());
    }
    const std::vector<SpelledNote> bFlat{{6, -1}, {1, 0}, {3, 0}}, aSharp{{5, 1}, {1, 0}, {3, 0}};
    EXPECT_NE(StaffSvg(bFlat), StaffSvg(aSharp));
    const std::vector<int> numbers{10, 2, 5};
    EXPECT_EQ(StaffSvg(StaffNotes(numbers, {}, false)), StaffSvg(bFlat));
    EXPECT_EQ(StaffSvg(StaffNotes(numbers, aSharp, false)), StaffSvg(aSharp));
    EXPECT_EQ(StaffSvg(StaffNotes(numbers, aSharp, true)), StaffSvg(numbers, Spelling::Flats));
    const std::vector<SpelledNote> twice{{6, -1}, {1, 0}, {5, 1}};
    EXPECT_EQ(StaffSvg(twice), StaffSvg(std::vector<SpelledNote>{{6, -1}, {1, 0}}));
}

TEST(Staff, MiddleCSitsOnALedgerLineBelowTheStaff)
{
    const auto lines = [](const std::vector<int> &set) {
        return elements(StaffSvg(set, Spelling::Sharps), "line").size();
    };
    // Five staff lines, two final bar lines, one between notes and chord, one ledger line each
    // for the C of the melody and of the chord.
    EXPECT_EQ(lines({4, 7}), 8u);
    EXPECT_EQ(lines({0, 4, 7}), 10u);
}

TEST(Midi, MajorTriadBytes)
{
    const std::string expected =
        std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xE0"
                    "MTrk\0\0\0\x42"
                    "\0\xFF\x51\x03\x07\xA1\x20" // tempo 500000 us a quarter
                    "\0\xC0\0"                   // piano
                    "\0\x90\x3C\x50\x83\x60\x80\x3C\x40"
                    "\0\x90\x40\x50\x83\x60\x80\x40\x40"
                    "\0\x90\x43\x50\x83\x60\x80\x43\x40"
                    "\0\x90\x3C\x50\0\x90\x40\x50\0\x90\x43\x50"
                    "\x8F\x00\x80\x3C\x40\0\x80\x40\x40\0\x80\x43\x40"
                    "\0\xFF\x2F\0",
                    88);
    EXPECT_EQ(MidiFile(std::vector<int>{0, 4, 7}), expected);
}

TEST(Midi, EmptySetIsAValidFileWithNoNotes)
{
    const std::string file = MidiFile({});
    EXPECT_EQ(file.substr(0, 4), "MThd");
    EXPECT_EQ(file.substr(14, 4), "MTrk");
    EXPECT_EQ(file.find('\x90'), std::string::npos);
    EXPECT_TRUE(file.ends_with(std::string("\xFF\x2F\0", 3)));
}

TEST(Pcm, EachPitchClassSoundsExactlyWhenItIsInTheSet)
{
    const std::vector<int> set{0, 1, 4, 6};
    const std::vector<std::int16_t> samples = PcmSamples(set);
    // Four quarter notes and a whole-note chord at 120 a minute: 4 seconds.
    EXPECT_EQ(samples.size(), std::size_t(4 * SampleRate));
    std::array<double, 12> power{};
    for (int pc = 0; pc < 12; ++pc)
        power[static_cast<std::size_t>(pc)] =
            goertzelPower(samples, 440.0 * std::pow(2.0, (60 + pc - 69) / 12.0));
    double weakestMember = 1e300;
    double strongestOther = 0;
    for (int pc = 0; pc < 12; ++pc) {
        const double p = power[static_cast<std::size_t>(pc)];
        if (std::find(set.begin(), set.end(), pc) != set.end())
            weakestMember = std::min(weakestMember, p);
        else
            strongestOther = std::max(strongestOther, p);
    }
    EXPECT_GT(weakestMember, 100 * strongestOther);
}

TEST(Pcm, SoftAndWithoutClicks)
{
    const std::vector<std::int16_t> samples = PcmSamples(std::vector<int>{0, 4, 7});
    ASSERT_FALSE(samples.empty());
    int peak = 0;
    for (const std::int16_t s : samples)
        peak = std::max(peak, std::abs(int(s)));
    EXPECT_LE(peak, 32767 / 2 + 1);
    EXPECT_GT(peak, 32767 / 4);
    // Starts and ends at rest.
    EXPECT_LT(std::abs(samples.front()), 200);
    EXPECT_LT(std::abs(samples.back()), 200);
    EXPECT_TRUE(PcmSamples({}).empty());
}
