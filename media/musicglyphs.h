// Outlines of the music symbols the staff draws, as SVG path data. Standard C++ only.
#pragma once

#include <string_view>

// One glyph in font units: 1000 to the em (four staff spaces), y pointing up, the box its
// extent around the glyph's origin.
struct MusicGlyph {
    std::string_view name;
    int xMin, yMin, xMax, yMax;
    std::string_view path;
};

// In the order of the generated table.
enum class Glyph {
    TrebleClef,
    Sharp,
    Flat,
    Natural,
    BlackNotehead,
    WholeNote,
    DoubleSharp,
    DoubleFlat
};

const MusicGlyph &musicGlyph(Glyph glyph);
