// The piano keyboard read back from its SVG: the keys where a piano has them, the members lit,
// and every target large enough for a finger and found where it is drawn.
#include "media/piano.h"

#include "svgelements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

double at(const SvgElement &e, const char *name)
{
    return std::stod(e.at(name));
}

std::string classOf(const SvgElement &e)
{
    return e.count("class") ? e.at("class") : "";
}

TEST(Piano, TheBlackKeysAreTheFiveOfAPianoBetweenTheirWhiteNeighbours)
{
    const std::string svg = PianoSvg(PitchClassSet());
    const std::vector<SvgElement> targets = svgElementsOfClass(svg, "rect", "target");
    ASSERT_EQ(targets.size(), 12u);
    std::vector<double> left(12);
    std::set<int> pcs;
    for (const SvgElement &t : targets) {
        const int pc = std::stoi(t.at("data-pc"));
        pcs.insert(pc);
        left[static_cast<std::size_t>(pc)] = at(t, "x");
    }
    EXPECT_EQ(pcs.size(), 12u);
    int black = 0;
    for (const SvgElement &key : svgElements(svg, "rect"))
        black += classOf(key).starts_with("key black");
    EXPECT_EQ(black, 5);
    // C# D# F# G# A#: each target starts half a white key after the white key below it.
    for (const int pc : {1, 3, 6, 8, 10})
        EXPECT_DOUBLE_EQ(left[static_cast<std::size_t>(pc)],
                         left[static_cast<std::size_t>(pc - 1)] + PianoWhiteWidth / 2)
            << pc;
    // The white keys run C D E F G A B, a white key's width apart.
    const int whites[] = {0, 2, 4, 5, 7, 9, 11};
    for (std::size_t i = 1; i < std::size(whites); ++i)
        EXPECT_DOUBLE_EQ(left[static_cast<std::size_t>(whites[i])],
                         left[static_cast<std::size_t>(whites[i - 1])] + PianoWhiteWidth);
}

TEST(Piano, LightsExactlyTheMembers)
{
    for (const std::uint16_t mask : {0x000, 0x091, 0x555, 0xFFF, 0x402}) {
        const PitchClassSet set(mask);
        const std::string svg = PianoSvg(set);
        int lit = 0;
        for (const SvgElement &key : svgElements(svg, "rect"))
            lit += classOf(key).ends_with(" member");
        EXPECT_EQ(lit, set.Size()) << mask;
        EXPECT_EQ(static_cast<int>(svgElementsOfClass(svg, "circle", "dot").size()), set.Size())
            << mask;
    }
}

TEST(Piano, EveryTargetIsAWhiteKeyWideAndFoundAtItsMiddle)
{
    const std::string svg = PianoSvg(PitchClassSet());
    for (const SvgElement &t : svgElementsOfClass(svg, "rect", "target")) {
        const int pc = std::stoi(t.at("data-pc"));
        EXPECT_GE(std::min(at(t, "width"), at(t, "height")), PianoWhiteWidth) << pc;
        const double x = at(t, "x") + at(t, "width") / 2;
        // A white key is found low on it, where no black key covers it; a black key anywhere.
        const double y = at(t, "y") + at(t, "height") * (at(t, "height") > 100 ? 0.9 : 0.5);
        EXPECT_EQ(pianoPitchClassAt(x, y), pc);
    }
    EXPECT_EQ(pianoPitchClassAt(-5, 10), -1);
    EXPECT_EQ(pianoPitchClassAt(PianoWidth / 2, PianoHeight + 1), -1);
}

} // namespace
