#include "media/piano.h"

#include "media/svgwriter.h"
#include "theory/noteletters.h"

#include <array>
#include <string>

namespace {

constexpr double Margin = 1;
constexpr double WhiteHeight = PianoHeight - 2 * Margin;
constexpr double BlackWidth = 26;
constexpr double BlackHeight = 96;
constexpr double BlackTargetWidth = PianoWhiteWidth;

struct KeyPlace {
    bool black = false;
    double centre = 0; // x of the key's middle
};

// Where each pitch class's key lies: a white key at its letter's place, a black key on the line
// between the two white keys it sits between.
constexpr std::array<KeyPlace, 12> places = [] {
    std::array<KeyPlace, 12> built{};
    for (int pc = 0; pc < 12; ++pc) {
        const SpelledNote below = Spelled(pc, Spelling::Sharps);
        const double left = Margin + below.step * PianoWhiteWidth;
        built[static_cast<std::size_t>(pc)] = below.alter == 0
                                                  ? KeyPlace{false, left + PianoWhiteWidth / 2}
                                                  : KeyPlace{true, left + PianoWhiteWidth};
    }
    return built;
}();

struct Box {
    double x, y, width, height;
    bool holds(double px, double py) const
    {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};

Box keyBox(int pc)
{
    const KeyPlace &k = places[static_cast<std::size_t>(pc)];
    if (k.black)
        return {k.centre - BlackWidth / 2, Margin, BlackWidth, BlackHeight};
    return {k.centre - PianoWhiteWidth / 2, Margin, PianoWhiteWidth, WhiteHeight};
}

Box targetBox(int pc)
{
    const KeyPlace &k = places[static_cast<std::size_t>(pc)];
    if (k.black)
        return {k.centre - BlackTargetWidth / 2, Margin, BlackTargetWidth, BlackHeight};
    return keyBox(pc);
}

SvgAttributes boxAttributes(const Box &b)
{
    return {{"x", number(b.x)},
            {"y", number(b.y)},
            {"width", number(b.width)},
            {"height", number(b.height)}};
}

void drawKey(SvgWriter &svg, int pc, bool member)
{
    const bool black = places[static_cast<std::size_t>(pc)].black;
    const Box b = keyBox(pc);
    SvgAttributes key = boxAttributes(b);
    key.insert(key.begin(), {"class", std::string(black ? "key black" : "key white") +
                                          (member ? " member" : "")});
    key.push_back(
        {"fill", black ? (member ? "#5b9bd5" : "#222222") : (member ? "#bcd4ec" : "#ffffff")});
    key.push_back({"stroke", "#333333"});
    key.push_back({"stroke-width", "1"});
    svg.element("rect", key);
    const double x = b.x + b.width / 2;
    const char *ink = black && !member ? "#ffffff" : "#111111";
    const SvgAttributes font = {{"text-anchor", "middle"},
                                {"font-family", "sans-serif"},
                                {"font-size", "13"},
                                {"fill", ink}};
    const auto label = [&](const std::string &text, double y) {
        SvgAttributes attributes = {{"x", number(x)}, {"y", number(y)}};
        attributes.insert(attributes.end(), font.begin(), font.end());
        svg.text(text, attributes);
    };
    const double bottom = b.y + b.height;
    if (member)
        svg.element("circle", {{"class", "dot"},
                               {"cx", number(x)},
                               {"cy", number(bottom - (black ? 38 : 52))},
                               {"r", "5"},
                               {"fill", "#1f4e79"}});
    label(std::to_string(pc), bottom - (black ? 10 : 26));
    if (!black)
        label(std::string(
                  1, NoteLetters[static_cast<std::size_t>(Spelled(pc, Spelling::Sharps).step)]),
              bottom - 8);
}

} // namespace

std::string PianoSvg(PitchClassSet set)
{
    SvgWriter svg(PianoWidth, PianoHeight);
    // White keys first, then the black keys over them.
    for (const bool black : {false, true})
        for (int pc = 0; pc < 12; ++pc)
            if (places[static_cast<std::size_t>(pc)].black == black)
                drawKey(svg, pc, set.Contains(pc));
    svg.open("g", {{"class", "targets"}, {"fill", "transparent"}});
    for (const bool black : {false, true})
        for (int pc = 0; pc < 12; ++pc)
            if (places[static_cast<std::size_t>(pc)].black == black) {
                SvgAttributes target = boxAttributes(targetBox(pc));
                target.insert(target.begin(),
                              {{"class", "target"}, {"data-pc", std::to_string(pc)}});
                svg.element("rect", target);
            }
    svg.close("g");
    return svg.finish();
}

int pianoPitchClassAt(double x, double y)
{
    // The black keys' targets lie over the white keys.
    for (const bool black : {true, false})
        for (int pc = 0; pc < 12; ++pc)
            if (places[static_cast<std::size_t>(pc)].black == black && targetBox(pc).holds(x, y))
                return pc;
    return -1;
}
