// MusicXML reading and annotating, with pugixml (which expands no entities, so a hostile
// DOCTYPE cannot grow the document).
#include "score/readers.h"

#include "theory/noteletters.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The blanks XML allows around a value and between elements.
constexpr std::string_view XmlBlanks = " \t\r\n";

// One of XmlBlanks, tested without a search of them.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// xs:decimal, the type of MusicXML's divisions, durations and alters: an optional sign, digits
// and an optional fraction, blanks around. Exact, or nothing: "0x10", "4abc", "1e3", "nan" and
// numbers of more than 18 digits are not decimals here.
std::optional<ScoreTime> decimal(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    std::int64_t num = 0, den = 1;
    int digits = 0, significant = 0;
    bool point = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        ++digits;
        if (num == 0 && c == '0' && !point)
            continue;
        if (++significant > 18)
            return std::nullopt;
        num = num * 10 + (c - '0');
        if (point)
            den *= 10;
    }
    if (digits == 0)
        return std::nullopt;
    return ScoreTime::make(negative ? -num : num, den);
}

// xs:integer: a decimal without a fraction.
std::optional<long long> integer(std::string_view text)
{
    if (text.find('.') != std::string_view::npos)
        return std::nullopt;
    const auto value = decimal(text);
    if (!value)
        return std::nullopt;
    return value->num;
}

// A whole number of semitones from a decimal, or nothing for a microtone (rounded toward the
// written step when round: a quarter-tone sharp counts as the natural).
std::optional<long long> semitones(ScoreTime value, bool round)
{
    if (value.den == 1)
        return value.num;
    if (!round)
        return std::nullopt;
    const long long whole = value.num / value.den; // toward zero
    const ScoreTime rest = value - ScoreTime::make(whole, 1);
    const ScoreTime half = ScoreTime::make(1, 2);
    if (rest > half)
        return whole + 1;
    if (rest < ScoreTime{} - half)
        return whole - 1;
    return whole;
}

int stepSemitones(const char *step)
{
    // MusicXML writes steps in upper case.
    if (step[0] >= 'A' && step[0] <= 'G' && step[1] == '\0')
        return LetterPitchClasses[static_cast<std::size_t>(LetterStep(step[0]))];
    return -1;
}

// What the reader and the annotator look for in a note, found in one walk over its children
// (a note of a notation program has a dozen: positions, stems, beams, notations), each the first
// of its name as pugixml's child() would find it.
struct NoteElements {
    pugi::xml_node pitch, duration, staff, voice;
    bool chord = false, grace = false, cue = false, rest = false, tieStart = false, tieStop = false;
};

NoteElements noteElements(const pugi::xml_node &note)
{
    NoteElements e;
    const auto first = [](pugi::xml_node &slot, const pugi::xml_node &child) {
        if (!slot)
            slot = child;
    };
    for (pugi::xml_node child = note.first_child(); child; child = child.next_sibling()) {
        const char *name = child.name();
        switch (name[0]) {
        case 'c':
            e.chord = e.chord || std::strcmp(name, "chord") == 0;
            e.cue = e.cue || std::strcmp(name, "cue") == 0;
            break;
        case 'd':
            if (std::strcmp(name, "duration") == 0)
                first(e.duration, child);
            break;
        case 'g':
            e.grace = e.grace || std::strcmp(name, "grace") == 0;
            break;
        case 'p':
            if (std::strcmp(name, "pitch") == 0)
                first(e.pitch, child);
            break;
        case 'r':
            e.rest = e.rest || std::strcmp(name, "rest") == 0;
            break;
        case 's':
            if (std::strcmp(name, "staff") == 0)
                first(e.staff, child);
            break;
        case 'v':
            if (std::strcmp(name, "voice") == 0)
                first(e.voice, child);
            break;
        case 't':
            if (std::strcmp(name, "tie") == 0) {
                const char *type = child.attribute("type").value();
                e.tieStart = e.tieStart || std::strcmp(type, "start") == 0;
                e.tieStop = e.tieStop || std::strcmp(type, "stop") == 0;
            }
            break;
        default:
            break;
        }
    }
    return e;
}

bool named(const pugi::xml_node &node, const char *name)
{
    return std::strcmp(node.name(), name) == 0;
}

// The processing instruction that marks a direction as a label Morvane wrote, so that the next
// annotation replaces it.
constexpr const char *LabelMark = "morvane";

bool isLabel(const pugi::xml_node &node)
{
    if (!named(node, "direction"))
        return false;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_pi && std::strcmp(child.name(), LabelMark) == 0)
            return true;
    return false;
}

// A number's text: the element's first text that is not only blanks, so that the reader and
// the annotator (which keeps blank texts) see the same.
const char *textOf(const pugi::xml_node &node)
{
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            const char *value = child.value();
            for (const char *c = value; *c != '\0'; ++c)
                if (!isBlank(*c))
                    return value;
        }
    return "";
}

// The divisions in force over a part, the cursor in a measure, and how each element moves it;
// the one account of time that the reader and the annotator share.
class MeasureCursor {
public:
    enum class Kind { Other, Attributes, Note, Grace };
    struct Step {
        Kind kind = Kind::Other;
        ScoreTime at;       // a note's start from the measure's start
        ScoreTime duration; // a note's; zero for a grace note
        bool chord = false;
        NoteElements note; // a note's or a grace note's
    };

    // Starts a measure.
    void begin() { m_cursor = m_last = m_furthest = ScoreTime{}; }

    // Moves over one child of the measure; false, with why, for a number that is not one.
    bool step(const pugi::xml_node &child, Step &step, std::string &why)
    {
        step = Step{};
        const char *name = child.name();
        if (name[0] == 'n' && std::strcmp(name, "note") == 0) {
            step.note = noteElements(child);
            step.chord = step.note.chord;
            if (step.note.grace) {
                step.kind = Kind::Grace;
                step.at = step.chord ? m_last : m_cursor;
            } else {
                step.kind = Kind::Note;
                if (!lengthOf(step.note.duration, step.duration, why))
                    return false;
                step.at = step.chord ? m_last : m_cursor;
                if (!step.chord)
                    m_cursor = m_cursor + step.duration;
            }
            m_last = step.at;
        } else if (named(child, "attributes")) {
            step.kind = Kind::Attributes;
            if (pugi::xml_node divisions = child.child("divisions")) {
                const auto value = decimal(textOf(divisions));
                if (!value || *value <= ScoreTime{} || *value > ScoreTime::make(MaxDivisions, 1)) {
                    why = "divisions must be a decimal number above 0 and at most 1000000000, "
                          "not '" +
                          ScoreLabel(textOf(divisions)) + "'";
                    return false;
                }
                m_divisions = *value;
            }
        } else if (named(child, "backup") || named(child, "forward")) {
            ScoreTime length;
            if (!lengthOf(child.child("duration"), length, why))
                return false;
            m_cursor = named(child, "backup") ? std::max(m_cursor - length, ScoreTime{})
                                              : m_cursor + length;
        }
        if (!m_cursor.valid()) {
            why = "a time too fine to count";
            return false;
        }
        m_furthest = std::max(m_furthest, m_cursor);
        return true;
    }

    // The latest time the measure has reached, from its start.
    ScoreTime furthest() const { return m_furthest; }
    // Where the next element stands, from the measure's start.
    ScoreTime now() const { return m_cursor; }
    ScoreTime divisions() const { return m_divisions; }

private:
    static constexpr std::int64_t MaxDivisions = 1'000'000'000;

    // A duration in quarter notes; an element without one lasts nothing.
    bool lengthOf(const pugi::xml_node &duration, ScoreTime &length, std::string &why) const
    {
        length = ScoreTime{};
        if (!duration)
            return true;
        const auto value = decimal(textOf(duration));
        if (!value || *value < ScoreTime{} || *value > ScoreTime::make(MaxDivisions * 1000, 1)) {
            why = "a duration must be a decimal number of divisions from 0 to 10^12, not '" +
                  ScoreLabel(textOf(duration)) + "'";
            return false;
        }
        length = *value / m_divisions;
        if (!length.valid()) {
            why = "a duration too fine to count";
            return false;
        }
        return true;
    }

    ScoreTime m_divisions = ScoreTime::make(1, 1);
    ScoreTime m_cursor, m_last, m_furthest;
};

struct PartInfo {
    std::string name;
    bool percussion = false;
};

// Names and percussion marks from the part list, by part id.
bool partList(const pugi::xml_node &root, std::map<std::string, PartInfo> &parts,
              std::string &error)
{
    for (pugi::xml_node scorePart : root.child("part-list").children("score-part")) {
        PartInfo info;
        info.name = ScoreLabel(scorePart.child_value("part-name"));
        for (pugi::xml_node instrument : scorePart.children("midi-instrument"))
            if (pugi::xml_node channel = instrument.child("midi-channel")) {
                // Channel 10 is percussion; 0 or 17 are no channel, but written by some.
                const auto value = integer(channel.child_value());
                if (!value) {
                    error = "a MIDI channel must be a whole number, not '" +
                            ScoreLabel(channel.child_value()) + "' (part " +
                            ScoreLabel(scorePart.attribute("id").value()) + ")";
                    return false;
                }
                info.percussion = info.percussion || *value == 10;
            }
        parts[scorePart.attribute("id").value()] = info;
    }
    return true;
}

// A note as a part's measures give it, before the bars are timed.
struct PartNote {
    std::uint32_t measure;
    ScoreTime at; // from the measure's start
    ScoreTime duration;
    int pitch;
    int transposition;
    int voice;
    int staff;
    bool tieStart, tieStop, grace, cue;
};

// What one measure of one part holds.
struct PartMeasure {
    ScoreTime content; // the latest time it reaches from its start
    TimeSignature time;
    std::string number;
};

// A label an earlier annotation wrote, before the bars are timed.
struct PartLabel {
    std::uint32_t measure;
    ScoreTime at;
    int staff;
    bool below;
    std::string text;
};

struct PartReading {
    std::vector<PartMeasure> measures;
    std::vector<PartNote> notes;
    std::vector<PartLabel> labels;
    int staves = 1;
};

// A time signature from <time>: beats may be sums ("3+2"), several beats and beat-type pairs
// are added; none for senza misura or what cannot be read.
TimeSignature timeSignature(const pugi::xml_node &time)
{
    if (time.child("senza-misura"))
        return {};
    ScoreTime total;
    int beatType = 0;
    pugi::xml_node beats = time.child("beats");
    for (; beats; beats = beats.next_sibling("beats")) {
        const pugi::xml_node type = beats.next_sibling("beat-type");
        const auto unit = integer(type.child_value());
        if (!unit || *unit < 1 || *unit > 1024)
            return {};
        std::int64_t count = 0;
        std::string_view text = beats.child_value();
        while (!text.empty()) {
            const auto plus = text.find('+');
            const auto term = integer(text.substr(0, plus));
            if (!term || *term < 1 || *term > 1000)
                return {};
            count += *term;
            text = plus == std::string_view::npos ? std::string_view() : text.substr(plus + 1);
        }
        total = total + ScoreTime::make(4 * count, *unit);
        beatType = std::max(beatType, static_cast<int>(*unit));
    }
    if (total <= ScoreTime{} || !total.valid())
        return {};
    // In the finest beat type of the sum: 3/8 + 2/4 is 7/8.
    const ScoreTime beatsOf = total / ScoreTime::make(4, beatType);
    if (beatsOf.den != 1)
        return {};
    return TimeSignature{static_cast<int>(beatsOf.num), beatType};
}

class PartReader {
public:
    PartReader(const ScorePart &part, const ReadOptions &options,
               std::atomic<std::size_t> &noteCount, ScoreReading &reading)
        : m_part(part), m_options(options), m_noteCount(noteCount), m_reading(reading)
    {
    }

    // Reads one part; false with the reading's error set on a fault.
    bool read(const pugi::xml_node &part, bool percussion, PartReading &out)
    {
        m_percussion = percussion;
        for (pugi::xml_node measure : part.children("measure")) {
            if (out.measures.size() >= MaxScoreMeasures)
                return fail("more than " + std::to_string(MaxScoreMeasures) + " measures",
                            out.measures.size(), measure);
            if (!readMeasure(measure, out))
                return false;
        }
        out.staves = m_staves;
        return true;
    }

    // Whether the reading stopped at MaxScoreNotes, counted over every part.
    bool reachedNoteLimit() const { return m_reachedNoteLimit; }

private:
    bool fail(const std::string &what, std::size_t measure, const pugi::xml_node &node)
    {
        const std::string number = ScoreLabel(node.attribute("number").value());
        m_reading.error = what + " in measure " +
                          (number.empty() ? std::to_string(measure + 1) : number) + " of part " +
                          m_part.id;
        return false;
    }

    bool readMeasure(const pugi::xml_node &measure, PartReading &out)
    {
        const std::size_t index = out.measures.size();
        m_cursor.begin();
        MeasureCursor::Step step;
        std::string why;
        for (pugi::xml_node child : measure.children()) {
            if (!m_cursor.step(child, step, why))
                return fail(why, index, measure);
            if (step.kind == MeasureCursor::Kind::Attributes) {
                if (!readAttributes(child, why))
                    return fail(why, index, measure);
            } else if (step.kind == MeasureCursor::Kind::Note ||
                       step.kind == MeasureCursor::Kind::Grace) {
                if (!readNote(step, index, out, why))
                    return fail(why, index, measure);
            } else if (isLabel(child)) {
                readLabel(child, index, out);
            }
        }
        out.measures.push_back(PartMeasure{m_cursor.furthest(), m_time,
                                           ScoreLabel(measure.attribute("number").value())});
        return true;
    }

    // A label of an earlier annotation, at the cursor and its offset (bounded as a label).
    void readLabel(const pugi::xml_node &direction, std::size_t measure, PartReading &out)
    {
        if (out.labels.size() >= MaxScoreNotes)
            return;
        ScoreTime at = m_cursor.now();
        if (const auto offset = decimal(textOf(direction.child("offset"))))
            if (const ScoreTime shifted = at + *offset / m_cursor.divisions(); shifted.valid())
                at = shifted;
        int staff = 1;
        if (const auto number = integer(direction.child_value("staff")))
            staff = static_cast<int>(std::clamp(*number, 1LL, 100LL));
        out.labels.push_back(
            PartLabel{static_cast<std::uint32_t>(measure), at, staff,
                      std::strcmp(direction.attribute("placement").value(), "below") == 0,
                      ScoreLabel(direction.child("direction-type").child_value("words"))});
    }

    bool readAttributes(const pugi::xml_node &attributes, std::string &why)
    {
        if (const auto staves = integer(attributes.child_value("staves")))
            m_staves = std::max(m_staves, static_cast<int>(std::clamp(*staves, 1LL, 100LL)));
        for (pugi::xml_node clef : attributes.children("clef"))
            if (std::strcmp(clef.child_value("sign"), "percussion") == 0)
                m_percussion = true;
        if (pugi::xml_node time = attributes.child("time"))
            m_time = timeSignature(time);
        for (pugi::xml_node transpose : attributes.children("transpose")) {
            const auto chromatic = decimal(transpose.child_value("chromatic"));
            const auto octaves = transpose.child("octave-change")
                                     ? integer(transpose.child_value("octave-change"))
                                     : std::optional<long long>(0);
            const auto steps = chromatic ? semitones(*chromatic, m_options.roundMicrotones)
                                         : std::optional<long long>();
            if (!steps || !octaves || *steps < -24 || *steps > 24 || *octaves < -4 ||
                *octaves > 4) {
                why = "a transposition must be whole semitones from -24 to 24 and octaves "
                      "from -4 to 4, not '" +
                      ScoreLabel(transpose.child_value("chromatic")) + "' semitones and '" +
                      ScoreLabel(transpose.child_value("octave-change")) + "' octaves";
                return false;
            }
            const int semitonesIn = static_cast<int>(*steps + 12 * *octaves);
            const pugi::xml_attribute staff = transpose.attribute("number");
            if (!staff) {
                m_transposition.clear(); // for every staff of the part
                m_transposition[0] = semitonesIn;
            } else {
                const auto number = integer(staff.value());
                if (!number || *number < 1 || *number > 100) {
                    why = "a transposition's staff must be a number from 1 to 100";
                    return false;
                }
                m_transposition[static_cast<int>(*number)] = semitonesIn;
            }
        }
        return true;
    }

    int transpositionOf(int staff) const
    {
        auto found = m_transposition.find(staff);
        if (found == m_transposition.end())
            found = m_transposition.find(0);
        return found == m_transposition.end() ? 0 : found->second;
    }

    // The pitch's MIDI key as written, or why it has none.
    std::optional<int> writtenKey(const pugi::xml_node &pitch, std::string &why) const
    {
        // Its three children found in one walk, each the first of its name.
        pugi::xml_node stepNode, alterNode, octaveNode;
        for (pugi::xml_node child = pitch.first_child(); child; child = child.next_sibling()) {
            const char *name = child.name();
            pugi::xml_node *slot = std::strcmp(name, "step") == 0     ? &stepNode
                                   : std::strcmp(name, "alter") == 0  ? &alterNode
                                   : std::strcmp(name, "octave") == 0 ? &octaveNode
                                                                      : nullptr;
            if (slot && !*slot)
                *slot = child;
        }
        const char *stepText = stepNode.child_value();
        const int step = stepSemitones(stepText);
        if (step < 0) {
            why = "a pitch without a step A to G";
            return std::nullopt;
        }
        const std::string name = std::string("the note ") + stepText;
        const auto octave = integer(octaveNode.child_value());
        if (!octave || *octave < 0 || *octave > 9) {
            why = "an octave must be a whole number from 0 to 9, not '" +
                  ScoreLabel(octaveNode.child_value()) + "', on " + name;
            return std::nullopt;
        }
        long long alter = 0;
        if (alterNode) {
            const auto value = decimal(alterNode.child_value());
            if (!value || *value < ScoreTime::make(-3, 1) || *value > ScoreTime::make(3, 1)) {
                why = "an alter must be a number of semitones from -3 to 3, not '" +
                      ScoreLabel(alterNode.child_value()) + "', on " + name;
                return std::nullopt;
            }
            const auto whole = semitones(*value, m_options.roundMicrotones);
            if (!whole) {
                why = name + std::to_string(*octave) + " has a microtonal alter of " +
                      ScoreLabel(alterNode.child_value()) +
                      " semitone, which no pitch class holds,";
                m_reading.refusedMicrotone = true;
                return std::nullopt;
            }
            alter = *whole;
        }
        return static_cast<int>(12 * (*octave + 1) + step + alter);
    }

    bool readNote(const MeasureCursor::Step &step, std::size_t measure, PartReading &out,
                  std::string &why)
    {
        const bool grace = step.kind == MeasureCursor::Kind::Grace;
        const NoteElements &e = step.note;
        const bool cue = e.cue;
        const pugi::xml_node pitch = e.pitch;
        if (!pitch || e.rest || m_percussion || (grace && !m_options.graceNotes) ||
            (cue && !m_options.cueNotes))
            return true;
        const auto written = writtenKey(pitch, why);
        if (!written)
            return false;
        if (m_noteCount.fetch_add(1, std::memory_order_relaxed) >= MaxScoreNotes) {
            why = "more than " + std::to_string(MaxScoreNotes) + " notes";
            m_reachedNoteLimit = true;
            return false;
        }
        int staff = 1;
        if (const auto number = integer(e.staff.child_value()))
            staff = static_cast<int>(std::clamp(*number, 1LL, 100LL));
        int voice = 1;
        if (const auto number = integer(e.voice.child_value()))
            voice = static_cast<int>(std::clamp(*number, 0LL, 1000LL));
        const int transposition = transpositionOf(staff);
        // A grace note's tie is to its main note, which sounds on its own.
        out.notes.push_back(PartNote{static_cast<std::uint32_t>(measure), step.at, step.duration,
                                     *written + (m_options.writtenPitch ? 0 : transposition),
                                     transposition, voice, staff, !grace && e.tieStart,
                                     !grace && e.tieStop, grace, cue});
        return true;
    }

    const ScorePart &m_part;
    const ReadOptions &m_options;
    std::atomic<std::size_t> &m_noteCount;
    ScoreReading &m_reading;
    bool m_reachedNoteLimit = false;
    MeasureCursor m_cursor;
    bool m_percussion = false;
    int m_staves = 1;
    TimeSignature m_time;
    std::map<int, int> m_transposition; // staff (0: every staff) -> semitones
};

// The bars of every part at once: bar n's length is its time signature's unless every part
// that holds anything in it holds less (a pickup: the longest content), or every such part
// holds more (a longer bar its time signature does not say: the shortest content), or there
// is no time signature (the longest content). An empty bar lasts its time signature.
void timeBars(const std::vector<PartReading> &parts, Score &score, ScoreReading &reading)
{
    std::size_t count = 0;
    for (const PartReading &part : parts)
        count = std::max(count, part.measures.size());
    score.measures.reserve(count);
    ScoreTime start;
    for (std::size_t m = 0; m < count; ++m) {
        ScoreMeasure bar;
        bool numbered = false;
        ScoreTime nominal, longest, shortest;
        for (const PartReading &part : parts) {
            if (m >= part.measures.size())
                continue;
            const PartMeasure &here = part.measures[m];
            if (!numbered) {
                bar.number = here.number;
                numbered = true;
            }
            if (here.time.valid() && here.time.length() > nominal) {
                nominal = here.time.length();
                bar.time = here.time;
            }
            if (here.content > ScoreTime{}) {
                shortest = longest == ScoreTime{} ? here.content : std::min(shortest, here.content);
                longest = std::max(longest, here.content);
            }
        }
        const bool held = longest > ScoreTime{};
        if (!bar.time.valid() || (held && longest < nominal))
            bar.length = longest;
        else if (held && shortest > nominal)
            bar.length = shortest;
        else
            bar.length = nominal;
        bar.start = start;
        start = start + bar.length;
        score.measures.push_back(std::move(bar));
    }
    for (std::size_t p = 0; p < parts.size(); ++p)
        for (std::size_t m = 0; m < parts[p].measures.size(); ++m) {
            const ScoreMeasure &bar = score.measures[m];
            const ScoreTime over = parts[p].measures[m].content - bar.length;
            if (over > ScoreTime{})
                reading.warn(
                    "measure " + (bar.number.empty() ? std::to_string(m + 1) : bar.number) +
                    " of part " + score.parts[p].name + " runs " + over.text() +
                    " quarter notes past its " +
                    (bar.length == bar.time.length()
                         ? std::to_string(bar.time.beats) + "/" + std::to_string(bar.time.beatType)
                         : bar.length.text() + "-quarter") +
                    " bar; later bars keep their times");
        }
}

// The notes of a part at their times. A tie's later note sounds on: it lengthens the note it
// continues, the one of that pitch which ends where it starts, or else the one of that pitch
// ending last before it, in its bar or the bar before (a chord note shorter than its chord,
// tied to the next chord, sounds until that chord).
void placeNotes(const PartReading &part, int partIndex, const std::vector<ScoreMeasure> &bars,
                std::vector<ScoreNote> &notes)
{
    using Tied = std::map<std::pair<int, ScoreTime>, std::vector<std::size_t>>;
    Tied tied;
    const auto continued = [&](int pitch, ScoreTime onset, std::size_t measure) {
        auto open = tied.upper_bound({pitch, onset});
        if (open == tied.begin() || (--open)->first.first != pitch)
            return tied.end();
        const ScoreTime from = bars[measure > 0 ? measure - 1 : 0].start;
        return open->first.second == onset || open->first.second >= from ? open : tied.end();
    };
    for (const PartNote &note : part.notes) {
        const ScoreMeasure &bar = bars[note.measure];
        const ScoreTime onset = bar.start + note.at;
        if (note.tieStop) {
            if (const auto open = continued(note.pitch, onset, note.measure); open != tied.end()) {
                const std::size_t index = open->second.back();
                open->second.pop_back();
                if (open->second.empty())
                    tied.erase(open);
                ScoreNote &held = notes[index];
                held.duration = onset + note.duration - held.onset;
                if (note.tieStart)
                    tied[{note.pitch, held.onset + held.duration}].push_back(index);
                continue;
            }
        }
        // The bar whose time holds the onset: the note's own, unless its bar runs over.
        std::size_t measure = note.measure;
        if (note.at >= bar.length && measure + 1 < bars.size())
            measure = static_cast<std::size_t>(
                std::upper_bound(
                    bars.begin() + static_cast<std::ptrdiff_t>(measure), bars.end(), onset,
                    [](const ScoreTime &t, const ScoreMeasure &m) { return t < m.start; }) -
                bars.begin() - 1);
        ScoreNote placed{onset,     note.duration, note.pitch,
                         partIndex, note.voice,    static_cast<int>(measure)};
        placed.staff = note.staff;
        placed.transposition = note.transposition;
        placed.grace = note.grace;
        placed.cue = note.cue;
        notes.push_back(placed);
        if (note.tieStart)
            tied[{note.pitch, onset + note.duration}].push_back(notes.size() - 1);
    }
}

// What pugixml will hold for xml at most: its copy of the text, a 64-byte node per element
// (and per text between two tags, when blanks are kept) and a 40-byte one per attribute,
// estimated from the characters that open them.
constexpr std::size_t MaxXmlMemory = 128u << 20;

// Copies xml to out while counting what pugixml will hold for it (as above), in blocks of a fixed
// length that the compiler turns into vector instructions (a byte at a time this scan took a third
// of the reading's time); a block's counts fit in a byte. pugixml then parses the copy in place, so
// the bytes are read once for both.
template <bool CountTexts> std::size_t copyCounting(std::string_view xml, char *__restrict out)
{
    constexpr std::size_t Block = 240;
    const auto *bytes = reinterpret_cast<const unsigned char *>(xml.data());
    const std::size_t n = xml.size();
    std::size_t opens = 0, closes = 0, attributes = 0, texts = 0;
    std::size_t i = 0;
    for (; i + Block < n; i += Block) {
        unsigned char lt = 0, close = 0, eq = 0, text = 0;
        for (std::size_t k = 0; k < Block; ++k) {
            const unsigned char c = bytes[i + k], next = bytes[i + k + 1];
            out[i + k] = static_cast<char>(c);
            lt += c == '<';
            close += (c == '<') & (next == '/');
            eq += c == '=';
            if constexpr (CountTexts)
                text += (c == '>') & (next != '<');
        }
        opens += lt;
        closes += close;
        attributes += eq;
        texts += text;
    }
    for (; i < n; ++i) {
        const bool last = i + 1 == n;
        out[i] = xml[i];
        opens += bytes[i] == '<';
        closes += bytes[i] == '<' && !last && bytes[i + 1] == '/';
        attributes += bytes[i] == '=';
        texts += CountTexts && bytes[i] == '>' && !last && bytes[i + 1] != '<';
    }
    return n + (opens - closes + texts) * 64 + attributes * 40;
}

// The reader parses as strictly as the annotator, which keeps every node, so that a score read
// is a score that can be annotated.
constexpr unsigned ReadingFlags = pugi::parse_default | pugi::parse_declaration |
                                  pugi::parse_doctype | pugi::parse_comments | pugi::parse_pi;
constexpr unsigned AnnotatingFlags = ReadingFlags | pugi::parse_ws_pcdata;

// Parses xml into doc from a copy in buffer, which must live as long as doc.
bool parse(pugi::xml_document &doc, std::unique_ptr<char[]> &buffer, std::string_view xml,
           unsigned flags, std::string &error)
{
    // Not filled first: the copy is the first write. It ends in a zero, as pugixml's own copy
    // does, so that a fault at the text's end is placed as a parse of the text itself places it.
    buffer = std::make_unique_for_overwrite<char[]>(xml.size() + 1);
    const std::size_t size = (flags & pugi::parse_ws_pcdata) != 0
                                 ? copyCounting<true>(xml, buffer.get())
                                 : copyCounting<false>(xml, buffer.get());
    buffer[xml.size()] = '\0';
    if (size > MaxXmlMemory) {
        error = "the score has too many elements to read (over " +
                std::to_string(MaxXmlMemory >> 20) + " MiB in memory)";
        return false;
    }
    const pugi::xml_parse_result result =
        doc.load_buffer_inplace(buffer.get(), xml.size() + 1, flags);
    if (!result) {
        error = std::string("not a MusicXML file: ") + result.description() + " at byte " +
                std::to_string(result.offset);
        return false;
    }
    if (doc.child("score-timewise")) {
        error = "a timewise MusicXML score; only partwise scores are read";
        return false;
    }
    if (!doc.child("score-partwise")) {
        error = "not a MusicXML score: the document has no <score-partwise>";
        return false;
    }
    return true;
}

// A score at least this large has its parts read on several threads.
constexpr std::size_t ParallelBytes = 1u << 20;

// Calls work(p) for every part p, on up to one thread per core when parallel; returns the
// number of threads used.
template <typename Work> std::size_t forEachPart(std::size_t count, bool parallel, Work work)
{
    std::atomic<std::size_t> next{0};
    auto run = [&] {
        for (std::size_t p; (p = next.fetch_add(1)) < count;)
            work(p);
    };
    const std::size_t threads =
        parallel ? std::min<std::size_t>(count, std::thread::hardware_concurrency()) : 1;
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t)
        helpers.emplace_back(run);
    run();
    for (std::thread &helper : helpers)
        helper.join();
    return std::max<std::size_t>(threads, 1);
}

// The notes of every part at their times, in the order Score promises: each part's placed and
// sorted by onset and pitch (on several threads when parallel), then the parts merged by onset,
// the lower part first, as SortScore would sort them all.
void placeAllNotes(std::vector<PartReading> &parts, Score &score, std::size_t noteCount,
                   bool parallel)
{
    std::vector<std::vector<ScoreNote>> placed(parts.size());
    forEachPart(parts.size(), parallel, [&](std::size_t p) {
        placeNotes(parts[p], static_cast<int>(p), score.measures, placed[p]);
        PartReading().notes.swap(parts[p].notes);
        std::stable_sort(placed[p].begin(), placed[p].end(),
                         [](const ScoreNote &a, const ScoreNote &b) {
                             return a.onset != b.onset ? a.onset < b.onset : a.pitch < b.pitch;
                         });
    });
    score.notes.reserve(noteCount);
    // Each part's next note, the earliest (then the lowest part) on top.
    using Head = std::pair<std::size_t, std::size_t>; // part, index in it
    auto later = [&placed](const Head &a, const Head &b) {
        const ScoreTime &x = placed[a.first][a.second].onset, &y = placed[b.first][b.second].onset;
        return x != y ? x > y : a.first > b.first;
    };
    std::priority_queue<Head, std::vector<Head>, decltype(later)> heads(later);
    for (std::size_t p = 0; p < placed.size(); ++p)
        if (!placed[p].empty())
            heads.emplace(p, 0);
    while (!heads.empty()) {
        const auto [p, i] = heads.top();
        heads.pop();
        score.notes.push_back(placed[p][i]);
        if (i + 1 < placed[p].size())
            heads.emplace(p, i + 1);
    }
}

// Reads every part of sources into parts; false with the first part's fault (in the parts'
// order) in reading. With parallel, the parts are read on up to one thread per core: each
// part's reading depends on nothing but its own measures, so the result is the same, except
// at the note limit, where which part reaches it first depends on the threads; the reading is
// then made again on one thread, so that the message is always the same.
bool readParts(const std::vector<std::pair<pugi::xml_node, bool>> &sources, const Score &score,
               const ReadOptions &options, bool parallel, std::vector<PartReading> &parts,
               std::atomic<std::size_t> &noteCount, ScoreReading &reading)
{
    const std::size_t count = sources.size();
    parts.assign(count, PartReading{});
    std::vector<ScoreReading> outcomes(count);
    // Bytes, not std::vector<bool>, so that threads write their own parts' without a race.
    std::vector<std::uint8_t> read(count, 0), limited(count, 0);
    const std::size_t threads = forEachPart(count, parallel, [&](std::size_t p) {
        PartReader reader(score.parts[p], options, noteCount, outcomes[p]);
        read[p] = reader.read(sources[p].first, sources[p].second, parts[p]) ? 1 : 0;
        limited[p] = reader.reachedNoteLimit() ? 1 : 0;
    });
    if (threads > 1 && std::find(limited.begin(), limited.end(), 1) != limited.end()) {
        noteCount = 0;
        return readParts(sources, score, options, false, parts, noteCount, reading);
    }
    for (std::size_t p = 0; p < count; ++p)
        if (!read[p]) {
            reading.error = std::move(outcomes[p].error);
            reading.refusedMicrotone = outcomes[p].refusedMicrotone;
            return false;
        }
    return true;
}

} // namespace

ScoreReading ReadMusicXml(std::string_view xml, const ReadOptions &options)
{
    ScoreReading reading;
    if (xml.size() > MaxScoreBytes) {
        reading.error = "the score is larger than " + std::to_string(MaxScoreBytes >> 20) + " MiB";
        return reading;
    }
    std::unique_ptr<char[]> buffer;
    pugi::xml_document doc;
    if (!parse(doc, buffer, xml, ReadingFlags, reading.error))
        return reading;
    const pugi::xml_node root = doc.child("score-partwise");
    std::map<std::string, PartInfo> list;
    if (!partList(root, list, reading.error))
        return reading;
    Score score;
    std::vector<std::pair<pugi::xml_node, bool>> sources; // each part and its percussion mark
    for (pugi::xml_node part : root.children("part")) {
        const std::string id = ScoreLabel(part.attribute("id").value());
        const auto info = list.find(part.attribute("id").value());
        const std::string name =
            info != list.end() && !info->second.name.empty() ? info->second.name : id;
        score.parts.push_back(ScorePart{id, name});
        sources.emplace_back(part, info != list.end() && info->second.percussion);
    }
    std::vector<PartReading> parts;
    std::atomic<std::size_t> noteCount{0};
    if (!readParts(sources, score, options, xml.size() >= ParallelBytes, parts, noteCount, reading))
        return reading;
    if (score.parts.empty()) {
        reading.error = "the score has no parts";
        return reading;
    }
    std::size_t bars = 0;
    for (const PartReading &part : parts)
        bars = std::max(bars, part.measures.size());
    if (bars == 0) {
        reading.error = "the score has no measures";
        return reading;
    }
    timeBars(parts, score, reading);
    if (!score.measures.back().start.valid() ||
        !(score.measures.back().start + score.measures.back().length).valid()) {
        reading.error = "the score's bars add up to a time too fine to count";
        return reading;
    }
    placeAllNotes(parts, score, noteCount.load(), xml.size() >= ParallelBytes);
    for (std::size_t p = 0; p < parts.size(); ++p) {
        score.parts[p].staves = parts[p].staves;
        for (PartLabel &label : parts[p].labels)
            score.annotations.push_back(
                ScoreAnnotation{score.measures[label.measure].start + label.at, static_cast<int>(p),
                                label.staff, label.below, std::move(label.text)});
    }
    for (const ScoreNote &note : score.notes)
        if (!(note.onset + note.duration).valid()) {
            reading.error = "a note's time too fine to count";
            return reading;
        }
    std::stable_sort(score.annotations.begin(), score.annotations.end(),
                     [](const ScoreAnnotation &a, const ScoreAnnotation &b) {
                         return a.part != b.part ? a.part < b.part : a.time < b.time;
                     });
    reading.score = std::move(score);
    return reading;
}

namespace {

bool isBlank(const pugi::xml_node &node)
{
    return node.type() == pugi::node_pcdata &&
           std::string_view(node.value()).find_first_not_of(XmlBlanks) == std::string_view::npos;
}

// Where a label may go in a measure: before a note that starts a chord (or stands alone), at
// its time from the measure's start, in the divisions in force there.
struct LabelPlace {
    pugi::xml_node before;
    ScoreTime at;
    ScoreTime divisions;
};

// x as a decimal, exact to six places (an offset is for display only).
std::string decimalText(ScoreTime x)
{
    const std::int64_t millionths = x.ticks(1'000'000);
    const std::int64_t magnitude = millionths < 0 ? -millionths : millionths;
    std::string text = (millionths < 0 ? "-" : "") + std::to_string(magnitude / 1'000'000);
    if (const std::int64_t fraction = magnitude % 1'000'000; fraction != 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, 6 - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        text += "." + digits;
    }
    return text;
}

void insertLabel(pugi::xml_node measure, const LabelPlace &place, ScoreTime at,
                 const std::string &text, const LabelPlacement &placement)
{
    // Before its note, the note's blanks copied after it; or at the measure's end, before the
    // blanks that close it. So a label, with the blanks before it, can be taken out again.
    pugi::xml_node direction;
    if (place.before) {
        direction = measure.insert_child_before("direction", place.before);
        if (const pugi::xml_node blanks = direction.previous_sibling(); isBlank(blanks))
            measure.insert_copy_after(blanks, direction);
    } else if (isBlank(measure.last_child())) {
        direction = measure.insert_child_before("direction", measure.last_child());
    } else {
        direction = measure.append_child("direction");
    }
    direction.append_attribute("placement") = placement.below ? "below" : "above";
    direction.append_child(pugi::node_pi).set_name(LabelMark);
    pugi::xml_node words = direction.append_child("direction-type").append_child("words");
    words.text() = text.c_str();
    if (at != place.at)
        direction.append_child("offset").text() =
            decimalText((at - place.at) / (ScoreTime::make(1, 1) / place.divisions)).c_str();
    if (placement.staff > 0)
        direction.append_child("staff").text() = placement.staff;
}

// Hands the document's text to write as pugixml makes it, counting what a reader of it would
// hold; the counts stop being kept, and nothing more is handed on, past the reader's limits.
class CountingWriter : public pugi::xml_writer {
public:
    explicit CountingWriter(const std::function<bool(std::string_view)> &write) : m_write(write) {}
    void write(const void *data, size_t size) override
    {
        const std::string_view text(static_cast<const char *>(data), size);
        m_bytes += size;
        for (const char c : text) {
            m_elements += m_afterOpen && c != '/';
            m_afterOpen = c == '<';
            m_attributes += c == '=';
        }
        if (m_failed || tooLarge())
            return;
        m_failed = !m_write(text);
    }
    // Whether the text so far is more than its reader takes, as copyCounting counts it.
    bool tooLarge() const
    {
        return m_bytes > MaxScoreBytes ||
               m_bytes + (m_elements + m_afterOpen) * 64 + m_attributes * 40 > MaxXmlMemory;
    }
    bool failed() const { return m_failed; }

private:
    const std::function<bool(std::string_view)> &m_write;
    std::size_t m_bytes = 0, m_elements = 0, m_attributes = 0;
    bool m_afterOpen = false, m_failed = false;
};

// Takes out the labels an earlier annotation wrote, in every part, each with the blanks
// before it.
void removeLabels(pugi::xml_node root)
{
    for (pugi::xml_node part : root.children("part"))
        for (pugi::xml_node measure : part.children("measure"))
            for (pugi::xml_node child = measure.first_child(); child;) {
                const pugi::xml_node next = child.next_sibling();
                if (isLabel(child)) {
                    if (const pugi::xml_node before = child.previous_sibling(); isBlank(before))
                        measure.remove_child(before);
                    measure.remove_child(child);
                }
                child = next;
            }
}

// Where labels may go in a measure: its notes that start a chord or stand alone, in time
// order, and its start (before the first element that moves time, or at its end).
struct MeasurePlaces {
    std::vector<LabelPlace> notes;
    LabelPlace start;
};

// The staff a note is written on, from 1.
int staffOf(const NoteElements &note)
{
    const auto number = integer(note.staff.child_value());
    return number ? static_cast<int>(*number) : 1;
}

std::optional<MeasurePlaces> placesOf(pugi::xml_node measure, ScoreTime start, int staff,
                                      MeasureCursor &cursor, std::string &error)
{
    MeasurePlaces places{{}, LabelPlace{pugi::xml_node(), start, cursor.divisions()}};
    cursor.begin();
    MeasureCursor::Step step;
    bool timed = false;
    for (pugi::xml_node child : measure.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (!cursor.step(child, step, error))
            return std::nullopt;
        if (!timed && (named(child, "note") || named(child, "backup") || named(child, "forward"))) {
            places.start = LabelPlace{child, start, cursor.divisions()};
            timed = true;
        }
        if (step.kind == MeasureCursor::Kind::Note && !step.chord &&
            (staff == 0 || staffOf(step.note) == staff))
            places.notes.push_back(LabelPlace{child, start + step.at, cursor.divisions()});
    }
    if (!timed)
        places.start.divisions = cursor.divisions();
    std::stable_sort(places.notes.begin(), places.notes.end(),
                     [](const LabelPlace &a, const LabelPlace &b) { return a.at < b.at; });
    return places;
}

} // namespace

bool WriteAnnotatedMusicXml(std::string_view xml, const Score &score,
                            const std::vector<std::pair<ScoreTime, std::string>> &labels,
                            const std::function<bool(std::string_view)> &write, std::string &error,
                            const LabelPlacement &placement)
{
    // Everything the file holds is kept as it was: its declaration, DOCTYPE, comments,
    // processing instructions and the blanks between elements.
    std::unique_ptr<char[]> buffer;
    pugi::xml_document doc;
    if (!parse(doc, buffer, xml, AnnotatingFlags, error))
        return false;
    // The text is written as UTF-8, whatever it was read from.
    if (pugi::xml_node declaration = doc.first_child();
        declaration.type() == pugi::node_declaration && declaration.attribute("encoding"))
        declaration.attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.child("score-partwise");
    pugi::xml_node part = root.child("part");
    for (int p = 0; p < placement.part && part; ++p)
        part = part.next_sibling("part");
    if (!part) {
        error = "the score has no parts";
        return false;
    }
    removeLabels(root);
    // Each label goes in its part's measure whose time holds it, before the note that
    // starts last at or before it there, with an offset for the rest.
    MeasureCursor cursor;
    std::size_t next = 0, m = 0;
    for (pugi::xml_node measure : part.children("measure")) {
        if (next == labels.size() || m >= score.measures.size())
            break;
        const ScoreTime start = score.measures[m].start;
        const bool last = m + 1 == score.measures.size() || !measure.next_sibling("measure");
        const ScoreTime end = last ? ScoreTime{} : score.measures[m + 1].start;
        ++m;
        // Every measure is walked, since divisions carry over from one to the next.
        const std::optional<MeasurePlaces> places =
            placesOf(measure, start, placement.staff, cursor, error);
        if (!places)
            return false;
        std::size_t place = 0;
        for (; next < labels.size() && (last || labels[next].first < end); ++next) {
            const ScoreTime at = labels[next].first;
            while (place < places->notes.size() && places->notes[place].at <= at)
                ++place;
            insertLabel(measure, place == 0 ? places->start : places->notes[place - 1], at,
                        labels[next].second, placement);
        }
    }
    // Written as it is made, never held whole. pugixml keeps no blanks between the document's
    // own nodes: each goes on a line.
    CountingWriter writer(write);
    for (pugi::xml_node node : doc.children()) {
        node.print(writer, "", pugi::format_raw);
        writer.write("\n", 1);
    }
    if (writer.tooLarge()) {
        error = "the annotated score would be larger than its reader takes (" +
                std::to_string(MaxScoreBytes >> 20) + " MiB, or " +
                std::to_string(MaxXmlMemory >> 20) + " MiB parsed)";
        return false;
    }
    return !writer.failed();
}

std::string AnnotateMusicXml(std::string_view xml, const Score &score,
                             const std::vector<std::pair<ScoreTime, std::string>> &labels,
                             std::string &error, const LabelPlacement &placement)
{
    std::string text;
    // A label takes some 130 bytes with the blanks before its note.
    text.reserve(xml.size() + labels.size() * 160);
    if (!WriteAnnotatedMusicXml(
            xml, score, labels,
            [&text](std::string_view bytes) {
                text.append(bytes);
                return true;
            },
            error, placement))
        return {};
    return text;
}

std::optional<LabelPlacement> PlacementAtStaff(const Score &score, int staff, bool below)
{
    int first = 1;
    for (std::size_t p = 0; p < score.parts.size(); ++p) {
        if (staff < first + score.parts[p].staves)
            return staff >= first ? std::optional(LabelPlacement{static_cast<int>(p),
                                                                 staff - first + 1, below})
                                  : std::nullopt;
        first += score.parts[p].staves;
    }
    return std::nullopt;
}
