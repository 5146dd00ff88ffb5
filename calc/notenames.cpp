#include "calc/notenames.h"

#include "calc/utf8.h"
#include "theory/spelling.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool startsWithFolded(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(text[i]) != prefix[i])
            return false;
    return true;
}

// Fixed-do syllables, the longer before the shorter they begin with.
struct Syllable {
    std::string_view name;
    int step;
};
constexpr std::array<Syllable, 10> Syllables = {{
    {"sol", 4},
    {"do", 0},
    {"ut", 0},
    {"re", 1},
    {"mi", 2},
    {"fa", 3},
    {"so", 4},
    {"la", 5},
    {"si", 6},
    {"ti", 6},
}};

// One sign after a letter: its alteration and length, or length 0.
struct Sign {
    int alter = 0;
    std::size_t length = 0;
};

Sign signAt(std::string_view token, std::size_t i)
{
    if (i >= token.size())
        return {};
    const utf8::CodePoint c = utf8::decodeAt(token, i);
    switch (c.value) {
    case '#':
    case U'♯':
        return {1, c.length};
    case 'x':
    case U'𝄪':
        return {2, c.length};
    case 'b':
    case U'♭':
        return {-1, c.length};
    case U'𝄫':
        return {-2, c.length};
    default:
        return {};
    }
}

// Takes a note name apart, one part after another: the letter or syllable, the German and
// LilyPond endings, the signs, music21's flat, the octave.
class NoteParser {
public:
    explicit NoteParser(std::string_view token) : m_token(token) {}

    std::optional<NoteToken> parse()
    {
        if (!letter())
            return std::nullopt;
        endings();
        if (!m_note.german && !signs())
            return std::nullopt;
        switch (minus()) {
        case Minus::Refused:
            return std::nullopt;
        case Minus::OctaveDone:
            return m_note;
        case Minus::None:
            break;
        }
        m_note.bareB = m_letter == 'b' && m_direction == 0 && !m_natural && !m_note.minusFlat;
        octave();
        if (m_at != m_token.size())
            return std::nullopt;
        return m_note;
    }

private:
    enum class Minus { None, OctaveDone, Refused };

    std::string_view rest() const { return m_token.substr(m_at); }

    bool letter()
    {
        for (const Syllable &syllable : Syllables)
            if (startsWithFolded(m_token, syllable.name)) {
                m_note.solfege = true;
                m_note.note.step = syllable.step;
                m_at = syllable.name.size();
                return true;
            }
        if (m_token.empty())
            return false;
        m_letter = lower(m_token[0]);
        m_at = 1;
        if (m_letter == 'h') {
            m_note.germanH = true;
            m_note.note.step = 6;
            return true;
        }
        return (m_note.note.step = LetterStep(m_letter)) >= 0;
    }

    // Signs go one way only: sharps, or flats.
    bool alter(int step)
    {
        if (m_direction != 0 && (step > 0) != (m_direction > 0))
            return false;
        m_direction = step;
        m_note.note.alter += step;
        return true;
    }

    // German and LilyPond endings: -is, -es, and -s after e and a ("Es", "As").
    void endings()
    {
        if (m_note.solfege || m_at >= m_token.size())
            return;
        const std::size_t before = m_at;
        if ((m_letter == 'e' || m_letter == 'a') && startsWithFolded(rest(), "s") &&
            !startsWithFolded(rest(), "es")) {
            alter(-1);
            ++m_at;
        }
        for (;;) {
            if (startsWithFolded(rest(), "is") && alter(1)) {
                m_at += 2;
            } else if (startsWithFolded(rest(), "es") && alter(-1)) {
                if (m_at == before && (m_letter == 'b' || m_letter == 'e' || m_letter == 'a'))
                    m_note.lilyPond = true;
                m_at += 2;
            } else {
                break;
            }
        }
        m_note.german = m_at > before;
        m_note.otherFlat = m_direction < 0;
    }

    // Sharps and flats, or the natural sign alone.
    bool signs()
    {
        if (rest().starts_with("♮")) {
            m_natural = true;
            m_at += std::string_view("♮").size();
            return true;
        }
        for (Sign sign = signAt(m_token, m_at); sign.length > 0; sign = signAt(m_token, m_at)) {
            if (!alter(sign.alter))
                return false;
            m_note.otherFlat = m_note.otherFlat || sign.alter < 0;
            m_at += sign.length;
        }
        return true;
    }

    // music21's flat: "-" at the end, before another "-" or before an octave. "X-1" is also
    // octave -1 as scientific pitch writes it, which the reader decides among the others; after
    // a sign "-1" is that octave.
    Minus minus()
    {
        if (m_at >= m_token.size() || m_token[m_at] != '-')
            return Minus::None;
        if (m_direction != 0 || m_natural) {
            if (rest() != "-1")
                return Minus::Refused;
            m_note.octave = rest();
            return Minus::OctaveDone;
        }
        std::size_t count = 0;
        while (m_at + count < m_token.size() && m_token[m_at + count] == '-')
            ++count;
        const std::string_view after = m_token.substr(m_at + count);
        if (count == 1 && after == "1") {
            m_note.minusOctaveOne = true;
            m_note.octave = rest();
            return Minus::OctaveDone;
        }
        if (count > 2 || !(after.empty() || (after.size() == 1 && isDigit(after[0]))))
            return Minus::Refused;
        m_note.minusFlat = true;
        m_note.note.alter -= static_cast<int>(count);
        m_at += count;
        return Minus::None;
    }

    // One digit, or Helmholtz's marks.
    void octave()
    {
        if (m_at < m_token.size() && isDigit(m_token[m_at])) {
            m_note.octave = m_token.substr(m_at++, 1);
            return;
        }
        for (;;) {
            if (rest().starts_with('\'')) {
                ++m_at;
            } else if (rest().starts_with("″")) {
                m_at += std::string_view("″").size();
            } else {
                return;
            }
            m_note.octaveMarks = true;
        }
    }

    std::string_view m_token;
    std::size_t m_at = 0;
    char m_letter = 0; // the letter, lowered; none for a syllable
    NoteToken m_note;
    int m_direction = 0;
    bool m_natural = false;
};

} // namespace

std::optional<NoteToken> parseNote(std::string_view token)
{
    return NoteParser(token).parse();
}

std::string noteText(SpelledNote note)
{
    return NoteName(note);
}

namespace {

// The chord qualities of chord symbols, as lead sheets and harmony texts write them (Kostka
// and Payne, Tonal Harmony, on popular-music symbols; Levine, The Jazz Theory Book, 1995): each
// quality's notes above a root of C, spelled, and the symbols that name it after the root.
// The thirteenth leaves out the eleventh, as it is voiced.
constexpr SpelledNote C{0, 0}, Db{1, -1}, D{1, 0}, Ds{1, 1}, Eb{2, -1}, E{2, 0}, F{3, 0}, Gb{4, -1},
    G{4, 0}, Gs{4, 1}, A{5, 0}, Bbb{6, -2}, Bb{6, -1}, B{6, 0};

template <std::size_t S, std::size_t N> struct QualityRow {
    std::array<std::string_view, S> symbols;
    std::array<SpelledNote, N> notes;
};

constexpr QualityRow<4, 3> Major{{"M", "maj", "Maj", "ma"}, {C, E, G}};
constexpr QualityRow<4, 3> Minor{{"m", "min", "mi", "-"}, {C, Eb, G}};
constexpr QualityRow<3, 3> Diminished{{"dim", "°", "o"}, {C, Eb, Gb}};
constexpr QualityRow<2, 3> Augmented{{"aug", "+"}, {C, E, Gs}};
constexpr QualityRow<2, 4> Seventh{{"7", "dom7"}, {C, E, G, Bb}};
constexpr QualityRow<8, 4> MajorSeventh{{"maj7", "M7", "Maj7", "ma7", "Δ7", "Δ", "∆7", "∆"},
                                        {C, E, G, B}};
constexpr QualityRow<4, 4> MinorSeventh{{"m7", "min7", "mi7", "-7"}, {C, Eb, G, Bb}};
constexpr QualityRow<7, 4> HalfDiminished{{"m7b5", "m7♭5", "min7b5", "-7b5", "ø7", "ø", "Ø7"},
                                          {C, Eb, Gb, Bb}};
constexpr QualityRow<3, 4> DiminishedSeventh{{"dim7", "°7", "o7"}, {C, Eb, Gb, Bbb}};
constexpr QualityRow<1, 4> Sixth{{"6"}, {C, E, G, A}};
constexpr QualityRow<3, 4> MinorSixth{{"m6", "min6", "-6"}, {C, Eb, G, A}};
constexpr QualityRow<1, 3> SusSecond{{"sus2"}, {C, D, G}};
constexpr QualityRow<2, 3> SusFourth{{"sus4", "sus"}, {C, F, G}};
constexpr QualityRow<1, 4> AddNine{{"add9"}, {C, E, G, D}};
constexpr QualityRow<1, 5> Ninth{{"9"}, {C, E, G, Bb, D}};
constexpr QualityRow<2, 5> FlatNinth{{"7b9", "7♭9"}, {C, E, G, Bb, Db}};
constexpr QualityRow<2, 5> SharpNinth{{"7#9", "7♯9"}, {C, E, G, Bb, Ds}};
constexpr QualityRow<1, 6> Eleventh{{"11"}, {C, E, G, Bb, D, F}};
constexpr QualityRow<1, 6> Thirteenth{{"13"}, {C, E, G, Bb, D, A}};

template <std::size_t S, std::size_t N> constexpr ChordQuality quality(const QualityRow<S, N> &row)
{
    return {row.symbols, row.notes};
}

constexpr std::array<ChordQuality, 19> Qualities = {
    quality(Major),        quality(Minor),          quality(Diminished),
    quality(Augmented),    quality(Seventh),        quality(MajorSeventh),
    quality(MinorSeventh), quality(HalfDiminished), quality(DiminishedSeventh),
    quality(Sixth),        quality(MinorSixth),     quality(SusSecond),
    quality(SusFourth),    quality(AddNine),        quality(Ninth),
    quality(FlatNinth),    quality(SharpNinth),     quality(Eleventh),
    quality(Thirteenth),
};

} // namespace

std::optional<ChordToken> parseChord(std::string_view token)
{
    if (token.empty() || token[0] < 'A' || token[0] > 'G')
        return std::nullopt;
    ChordToken chord;
    chord.root.step = LetterStep(token[0]);
    std::size_t i = 1;
    if (const Sign sign = signAt(token, i);
        sign.length > 0 && std::abs(sign.alter) == 1 && token.substr(i, sign.length) != "x") {
        chord.root.alter = sign.alter;
        i += sign.length;
    }
    const std::string_view symbol = token.substr(i);
    for (const ChordQuality &quality : Qualities)
        if (std::find(quality.symbols.begin(), quality.symbols.end(), symbol) !=
            quality.symbols.end()) {
            chord.symbol = symbol;
            chord.quality = &quality;
            return chord;
        }
    return std::nullopt;
}

std::vector<SpelledNote> chordNotes(const ChordToken &chord)
{
    std::vector<SpelledNote> notes;
    for (const SpelledNote note : chord.quality->notes)
        notes.push_back(transposedTo(note, chord.root));
    return notes;
}

SpelledNote transposedTo(SpelledNote note, SpelledNote root)
{
    const int step = (note.step + root.step) % 7;
    const int pc = PitchClassOf(note) + PitchClassOf(root);
    const int natural = LetterPitchClasses[static_cast<std::size_t>(step)];
    const int alter = ((pc - natural) % 12 + 12 + 6) % 12 - 6;
    return {step, alter};
}
