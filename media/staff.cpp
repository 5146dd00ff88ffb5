#include "media/media.h"

#include "media/musicglyphs.h"
#include "media/svgwriter.h"
#include "theory/card.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Staff geometry in SVG units: one staff space is Space; the glyphs have four spaces to the em.
constexpr double Space = 10;
constexpr double GlyphScale = 4 * Space / 1000;
constexpr double StaffHeight = 100;
constexpr double BottomLine = 70; // E4
constexpr double StaffLeft = 4;
constexpr double ClefLeft = 10;
constexpr double AccidentalGap = 2;
constexpr double NoteGap = 12;
constexpr double LedgerOverhang = 3.5;

// A written note: its staff step above middle C (C4 0 ... B4 6) and its alteration (-2 double
// flat ... +2 double sharp).
using Written = SpelledNote;

double stepY(int step)
{
    return BottomLine + Space - step * Space / 2;
}

Glyph accidentalGlyph(int alter)
{
    return alter <= -2  ? Glyph::DoubleFlat
           : alter < 0  ? Glyph::Flat
           : alter >= 2 ? Glyph::DoubleSharp
           : alter > 0  ? Glyph::Sharp
                        : Glyph::Natural;
}

// The font draws its accidentals for a larger staff than its clef and noteheads.
double scaleOf(Glyph glyph)
{
    const bool accidental =
        glyph != Glyph::TrebleClef && glyph != Glyph::BlackNotehead && glyph != Glyph::WholeNote;
    return accidental ? 0.75 * GlyphScale : GlyphScale;
}

double glyphWidth(Glyph glyph)
{
    const MusicGlyph &g = musicGlyph(glyph);
    return (g.xMax - g.xMin) * scaleOf(glyph);
}

// The font height that sits on the note's line or space: a flat's bowl, the middle of the rest.
double anchorOf(Glyph glyph)
{
    const MusicGlyph &g = musicGlyph(glyph);
    if (glyph == Glyph::Flat || glyph == Glyph::DoubleFlat)
        return g.yMin + 0.25 * (g.yMax - g.yMin);
    return (g.yMin + g.yMax) / 2.0;
}

// The extent of an accidental above and below its note, in SVG units (top, bottom).
std::pair<double, double> verticalExtent(Glyph glyph, double y)
{
    const MusicGlyph &g = musicGlyph(glyph);
    const double anchor = anchorOf(glyph);
    return {y - (g.yMax - anchor) * scaleOf(glyph), y + (anchor - g.yMin) * scaleOf(glyph)};
}

class Staff {
public:
    explicit Staff(double width) : m_svg(width, StaffHeight), m_width(width) {}

    // Draws glyph with its left edge at x, its anchor at height y.
    void glyph(Glyph glyph, double x, double y, std::string_view role)
    {
        const MusicGlyph &g = musicGlyph(glyph);
        const double scale = scaleOf(glyph);
        const double tx = x - g.xMin * scale;
        const double ty = y + anchorOf(glyph) * scale;
        m_svg.element("path",
                      {{"class", std::string(role)},
                       {"transform", "translate(" + number(tx) + " " + number(ty) + ") scale(" +
                                         number(scale) + " " + number(-scale) + ")"},
                       {"d", std::string(g.path)}});
    }

    void line(double x1, double y1, double x2, double y2, double width)
    {
        m_svg.element("line", {{"x1", number(x1)},
                               {"y1", number(y1)},
                               {"x2", number(x2)},
                               {"y2", number(y2)},
                               {"stroke", "#000000"},
                               {"stroke-width", number(width)}});
    }

    void ledgerLine(double left, double right)
    {
        line(left - LedgerOverhang, stepY(0), right + LedgerOverhang, stepY(0), 1.2);
    }

    void barline(double x, double width) { line(x, stepY(10), x, stepY(2), width); }

    void open()
    {
        m_svg.element(
            "rect",
            {{"width", number(m_width)}, {"height", number(StaffHeight)}, {"fill", "#ffffff"}});
        m_svg.open("g", {{"fill", "#000000"}});
        for (int k = 0; k < 5; ++k)
            line(StaffLeft, stepY(2 + 2 * k), m_width - StaffLeft, stepY(2 + 2 * k), 1);
        glyph(Glyph::TrebleClef, ClefLeft, BottomLine - Space, "clef");
    }

    std::string finish()
    {
        m_svg.close("g");
        return m_svg.finish();
    }

private:
    SvgWriter m_svg;
    double m_width;
};

// A chord note placed: its pitch class, spelling, notehead column and accidental column
// (-1 for none).
struct ChordNote {
    int pc;
    Written w;
    int headColumn = 0;
    bool showsAccidental = false;
    int accidentalColumn = -1;
};

// Heads a second or a unison apart go in different columns; each takes the first free one.
void placeHeads(std::vector<ChordNote> &notes)
{
    for (std::size_t i = 0; i < notes.size(); ++i) {
        for (int column = 0;; ++column) {
            const bool clash = std::any_of(notes.begin(), notes.begin() + static_cast<long>(i),
                                           [&](const ChordNote &other) {
                                               return other.headColumn == column &&
                                                      std::abs(other.w.step - notes[i].w.step) <= 1;
                                           });
            if (!clash) {
                notes[i].headColumn = column;
                break;
            }
        }
    }
}

// Accidentals in the engravers' order, outermost first: the top one, the bottom one, the next
// from the top, the next from the bottom...; each in the column nearest the heads where it
// overlaps no accidental already placed.
void placeAccidentals(std::vector<ChordNote> &notes)
{
    constexpr double Padding = 1;
    std::vector<ChordNote *> withSign;
    for (ChordNote &note : notes)
        if (note.showsAccidental)
            withSign.push_back(&note);
    std::vector<ChordNote *> order;
    for (std::size_t top = withSign.size(), bottom = 0; bottom < top;) {
        order.push_back(withSign[--top]);
        if (bottom < top)
            order.push_back(withSign[bottom++]);
    }
    std::vector<std::pair<int, std::pair<double, double>>> placed;
    for (ChordNote *note : order) {
        const auto extent = verticalExtent(accidentalGlyph(note->w.alter), stepY(note->w.step));
        for (int column = 0;; ++column) {
            const bool clash = std::any_of(placed.begin(), placed.end(), [&](const auto &p) {
                return p.first == column && extent.first < p.second.second + Padding &&
                       p.second.first < extent.second + Padding;
            });
            if (!clash) {
                note->accidentalColumn = column;
                placed.push_back({column, extent});
                break;
            }
        }
    }
}

double accidentalColumnWidth()
{
    return std::max({glyphWidth(Glyph::Sharp), glyphWidth(Glyph::Flat), glyphWidth(Glyph::Natural),
                     glyphWidth(Glyph::DoubleSharp), glyphWidth(Glyph::DoubleFlat)}) +
           AccidentalGap;
}

// One note for each pitch class, as its first note spells it, its step 0..6.
std::vector<Written> distinctNotes(std::span<const SpelledNote> written)
{
    std::vector<Written> set;
    std::array<bool, 12> seen{};
    for (const Written w : written)
        if (!std::exchange(seen[static_cast<std::size_t>(PitchClassOf(w))], true))
            set.push_back({((w.step % 7) + 7) % 7, w.alter});
    return set;
}

// The chord from the bottom of the staff up (B♯ sits at B, C♭ at middle C), its heads and
// accidentals placed.
std::vector<ChordNote> placedChord(const std::vector<Written> &set)
{
    std::vector<ChordNote> chord;
    for (const Written w : set)
        chord.push_back({PitchClassOf(w), w});
    std::sort(chord.begin(), chord.end(), [](const ChordNote &a, const ChordNote &b) {
        return std::pair(a.w.step, a.w.alter) < std::pair(b.w.step, b.w.alter);
    });
    for (ChordNote &note : chord) {
        const bool shared = std::count_if(chord.begin(), chord.end(), [&](const ChordNote &other) {
                                return other.w.step == note.w.step;
                            }) > 1;
        note.showsAccidental = note.w.alter != 0 || shared;
    }
    placeHeads(chord);
    placeAccidentals(chord);
    return chord;
}

} // namespace

std::vector<std::string> StaffNoteNames(std::span<const SpelledNote> written)
{
    std::vector<std::string> names;
    for (const Written w : distinctNotes(written))
        names.push_back(NoteName(w));
    return names;
}

std::vector<SpelledNote> StaffNotes(std::span<const int> pcs, std::span<const SpelledNote> written,
                                    bool flats)
{
    return flats ? SpelledSet(pcs, Spelling::Flats) : SpelledSet(pcs, written);
}

std::string StaffSvg(std::span<const int> pcs, Spelling spelling)
{
    return StaffSvg(SpelledSet(pcs, spelling));
}

std::string StaffSvg(std::span<const SpelledNote> written)
{
    const std::vector<Written> set = distinctNotes(written);
    const double accidentalWidth = accidentalColumnWidth();
    const double blackWidth = glyphWidth(Glyph::BlackNotehead);
    const double wholeWidth = glyphWidth(Glyph::WholeNote);
    const MusicGlyph &clef = musicGlyph(Glyph::TrebleClef);
    const double firstNote = ClefLeft + (clef.xMax - clef.xMin) * GlyphScale + NoteGap;
    const double melodySlot = accidentalWidth + blackWidth + NoteGap;

    const std::vector<ChordNote> chord = placedChord(set);
    int headColumns = 0;
    int accidentalColumns = 0;
    for (const ChordNote &note : chord) {
        headColumns = std::max(headColumns, note.headColumn + 1);
        accidentalColumns = std::max(accidentalColumns, note.accidentalColumn + 1);
    }

    const double barline = firstNote + melodySlot * static_cast<double>(set.size());
    const double chordLeft = barline + NoteGap + accidentalWidth * accidentalColumns;
    const double end = chordLeft + wholeWidth * headColumns + NoteGap + 6;
    Staff staff(end + StaffLeft);
    staff.open();

    // The melody: an accidental where the note differs from what the bar has said of its step.
    std::array<int, 7> barAlter{};
    double x = firstNote;
    for (const Written w : set) {
        const double head = x + accidentalWidth;
        if (barAlter[static_cast<std::size_t>(w.step)] != w.alter) {
            const Glyph sign = accidentalGlyph(w.alter);
            staff.glyph(sign, head - AccidentalGap - glyphWidth(sign), stepY(w.step), "accidental");
            barAlter[static_cast<std::size_t>(w.step)] = w.alter;
        }
        staff.glyph(Glyph::BlackNotehead, head, stepY(w.step), "note");
        if (w.step == 0)
            staff.ledgerLine(head, head + blackWidth);
        x += melodySlot;
    }
    if (!set.empty())
        staff.barline(barline, 1);

    double ledgerLeft = 1e9;
    double ledgerRight = -1e9;
    for (const ChordNote &note : chord) {
        const double head = chordLeft + wholeWidth * note.headColumn;
        staff.glyph(Glyph::WholeNote, head, stepY(note.w.step), "chord");
        if (note.accidentalColumn >= 0) {
            const Glyph sign = accidentalGlyph(note.w.alter);
            staff.glyph(sign,
                        chordLeft - accidentalWidth * (note.accidentalColumn + 1) +
                            (accidentalWidth - AccidentalGap - glyphWidth(sign)),
                        stepY(note.w.step), "chord-accidental");
        }
        if (note.w.step == 0) {
            ledgerLeft = std::min(ledgerLeft, head);
            ledgerRight = std::max(ledgerRight, head + wholeWidth);
        }
    }
    if (ledgerLeft < ledgerRight)
        staff.ledgerLine(ledgerLeft, ledgerRight);
    staff.barline(end - 4, 1);
    staff.barline(end, 3);
    return staff.finish();
}
