#include "score/segments.h"

#include <algorithm>
#include <limits>
#include <map>
#include <queue>

namespace {

int pitchClass(const ScoreNote &note)
{
    return PitchClassSet::Reduced(note.pitch);
}

std::uint64_t partBit(int part)
{
    return std::uint64_t{1} << std::clamp(part, 0, 63);
}

// A count per pitch class and per part of the notes in a segment, and the sets they make.
class Sounding {
public:
    void add(const ScoreNote &note, int change)
    {
        const int pc = pitchClass(note);
        const int part = std::clamp(note.part, 0, 63);
        if ((m_pcs[pc] += change) > 0)
            m_set = m_set | PitchClassSet(static_cast<std::uint16_t>(1u << pc));
        else
            m_set = m_set.Without(pc);
        if ((m_parts[part] += change) > 0)
            m_partBits |= partBit(part);
        else
            m_partBits &= ~partBit(part);
    }
    PitchClassSet set() const { return m_set; }
    std::uint64_t parts() const { return m_partBits; }

private:
    int m_pcs[12] = {};
    int m_parts[64] = {};
    PitchClassSet m_set;
    std::uint64_t m_partBits = 0;
};

std::vector<const ScoreNote *> selectNotes(const Score &score, const NoteSelection &selection,
                                           bool onlyInBars)
{
    std::vector<const ScoreNote *> notes;
    notes.reserve(score.notes.size());
    for (const ScoreNote &note : score.notes) {
        if (!selection.parts.empty() && std::find(selection.parts.begin(), selection.parts.end(),
                                                  note.part) == selection.parts.end())
            continue;
        if ((selection.staff != 0 && note.staff != selection.staff) ||
            (selection.voice != 0 && note.voice != selection.voice))
            continue;
        // Notes after the bars never sound in them; those before may, held into them.
        if (note.measure > selection.lastMeasure ||
            (onlyInBars && note.measure < selection.firstMeasure))
            continue;
        notes.push_back(&note);
    }
    return notes;
}

std::vector<Segment> attacks(const std::vector<const ScoreNote *> &notes)
{
    std::vector<Segment> segments;
    for (const ScoreNote *note : notes) {
        if (segments.empty() || segments.back().time != note->onset)
            segments.push_back(Segment{note->onset, note->measure, -1, {}, 0, 0});
        Segment &segment = segments.back();
        segment.set =
            segment.set | PitchClassSet(static_cast<std::uint16_t>(1u << pitchClass(*note)));
        segment.parts |= partBit(note->part);
    }
    return segments;
}

std::vector<Segment> sonorities(const std::vector<const ScoreNote *> &notes)
{
    std::vector<Segment> segments = attacks(notes);
    // Notes still sounding with their ends, the earliest end on top.
    using Held = std::pair<ScoreTime, const ScoreNote *>;
    auto laterEnd = [](const Held &a, const Held &b) { return a.first > b.first; };
    std::priority_queue<Held, std::vector<Held>, decltype(laterEnd)> sounding(laterEnd);
    Sounding now;
    std::size_t next = 0;
    for (Segment &segment : segments) {
        while (!sounding.empty() && sounding.top().first <= segment.time) {
            now.add(*sounding.top().second, -1);
            sounding.pop();
        }
        for (; next < notes.size() && notes[next]->onset == segment.time; ++next) {
            sounding.emplace(notes[next]->onset + notes[next]->duration, notes[next]);
            now.add(*notes[next], 1);
        }
        segment.set = now.set();
        segment.parts = now.parts();
    }
    return segments;
}

std::vector<Segment> measures(const Score &score, const std::vector<const ScoreNote *> &notes)
{
    // A tied note is one note: it sounds in every measure it reaches, from its attack's on.
    // Each note adds its pitch class from its first measure to its last; a sweep over those
    // steps keeps the work in the notes' number, however long a note lasts.
    struct Step {
        std::size_t measure;
        const ScoreNote *note;
        int change;
    };
    std::vector<Step> steps;
    steps.reserve(2 * notes.size());
    for (const ScoreNote *note : notes) {
        const std::size_t first = static_cast<std::size_t>(note->measure);
        const ScoreTime end = note->onset + note->duration;
        const auto after = std::lower_bound(
            score.measures.begin() + static_cast<std::ptrdiff_t>(first) + 1, score.measures.end(),
            end, [](const ScoreMeasure &m, const ScoreTime &t) { return m.start < t; });
        const std::size_t last = static_cast<std::size_t>(after - score.measures.begin()) - 1;
        steps.push_back(Step{first, note, 1});
        steps.push_back(Step{last + 1, note, -1});
    }
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step &a, const Step &b) { return a.measure < b.measure; });
    std::vector<Segment> segments;
    Sounding now;
    std::size_t next = 0;
    while (next < steps.size()) {
        const std::size_t m = steps[next].measure;
        for (; next < steps.size() && steps[next].measure == m; ++next)
            now.add(*steps[next].note, steps[next].change);
        // Until the next step the same pitch classes sound in every measure.
        const std::size_t until = next < steps.size() ? steps[next].measure : score.measures.size();
        if (!now.set().IsEmpty())
            for (std::size_t k = m; k < until && k < score.measures.size(); ++k)
                segments.push_back(Segment{score.measures[k].start, static_cast<int>(k), -1,
                                           now.set(), 0, now.parts()});
    }
    return segments;
}

// The pitch of each attack of a line's notes (in onset order), as attacks() groups them; a
// chord's (two pitches or more at one onset) is Chord.
constexpr int Chord = std::numeric_limits<int>::min(); // below every pitch a score gives
std::vector<int> attackPitches(const std::vector<const ScoreNote *> &notes)
{
    std::vector<int> pitches;
    for (std::size_t k = 0; k < notes.size(); ++k) {
        if (k == 0 || notes[k]->onset != notes[k - 1]->onset)
            pitches.push_back(notes[k]->pitch);
        else if (pitches.back() != notes[k]->pitch)
            pitches.back() = Chord;
    }
    return pitches;
}

// Every size consecutive attacks of each line: a part, or a voice of a part.
std::vector<Segment> windows(const Score &score, const std::vector<const ScoreNote *> &notes,
                             int size, bool byVoice, bool melodies)
{
    std::map<std::pair<int, int>, std::vector<const ScoreNote *>> lines;
    for (const ScoreNote *note : notes)
        if (note->part >= 0 && static_cast<std::size_t>(note->part) < score.parts.size())
            lines[{note->part, byVoice ? note->voice : 0}].push_back(note);
    const std::size_t length = static_cast<std::size_t>(size);
    std::vector<Segment> segments;
    for (const auto &[line, lineNotes] : lines) {
        const std::vector<Segment> steps = attacks(lineNotes);
        const std::vector<int> pitches = melodies ? attackPitches(lineNotes) : std::vector<int>{};
        // A count per pitch class over the attacks in the window, slid one attack at a time.
        int count[12] = {};
        auto add = [&count](PitchClassSet set, int change) {
            for (const int pc : set.Members())
                count[pc] += change;
        };
        for (std::size_t k = 0; k < steps.size(); ++k) {
            add(steps[k].set, 1);
            if (k >= length)
                add(steps[k - length].set, -1);
            if (k + 1 < length)
                continue;
            Segment segment = steps[k + 1 - length];
            segment.part = line.first;
            segment.voice = line.second;
            segment.parts = partBit(line.first);
            std::uint16_t mask = 0;
            for (int pc = 0; pc < 12; ++pc)
                if (count[pc] > 0)
                    mask |= static_cast<std::uint16_t>(1u << pc);
            segment.set = PitchClassSet(mask);
            if (melodies) {
                const auto first = pitches.begin() + static_cast<std::ptrdiff_t>(k + 1 - length);
                const auto last = pitches.begin() + static_cast<std::ptrdiff_t>(k + 1);
                if (std::find(first, last, Chord) == last)
                    segment.melody.assign(first, last);
            }
            segments.push_back(segment);
        }
    }
    return segments;
}

} // namespace

std::optional<SegmentBy> SegmentByName(std::string_view name)
{
    for (const SegmentKind &kind : SegmentKinds)
        if (kind.name == name)
            return kind.by;
    return std::nullopt;
}

std::vector<Segment> SegmentScore(const Score &score, SegmentBy by, int window,
                                  const NoteSelection &selection, bool melodies)
{
    const std::vector<const ScoreNote *> notes = selectNotes(score, selection, IsWindow(by));
    std::vector<Segment> segments;
    switch (by) {
    case SegmentBy::Attack:
        segments = attacks(notes);
        break;
    case SegmentBy::Sonority:
        segments = sonorities(notes);
        break;
    case SegmentBy::Measure:
        segments = measures(score, notes);
        break;
    case SegmentBy::Window:
    case SegmentBy::VoiceWindow:
        return windows(score, notes, std::max(window, 1), by == SegmentBy::VoiceWindow, melodies);
    }
    std::erase_if(segments, [&selection](const Segment &segment) {
        return segment.measure < selection.firstMeasure || segment.measure > selection.lastMeasure;
    });
    return segments;
}

std::optional<int> FindPart(const Score &score, std::string_view name)
{
    for (std::size_t i = 0; i < score.parts.size(); ++i)
        if (score.parts[i].name == name)
            return static_cast<int>(i);
    for (std::size_t i = 0; i < score.parts.size(); ++i)
        if (score.parts[i].id == name)
            return static_cast<int>(i);
    return std::nullopt;
}

namespace {

// "the 40th bar" for the bar at index 39.
std::string barName(std::size_t index)
{
    const std::size_t n = index + 1;
    const char *suffix = n % 100 >= 11 && n % 100 <= 13 ? "th"
                         : n % 10 == 1                  ? "st"
                         : n % 10 == 2                  ? "nd"
                         : n % 10 == 3                  ? "rd"
                                                        : "th";
    return "the " + std::to_string(n) + suffix + " bar";
}

// The first and last bars numbered number, one run of them (a bar split at a repeat may carry
// its number twice); none, with why, when no bar or two runs of bars apart have it.
std::optional<std::pair<std::size_t, std::size_t>>
barsNumbered(const Score &score, std::string_view number, std::string &error)
{
    std::optional<std::pair<std::size_t, std::size_t>> found;
    for (std::size_t m = 0; m < score.measures.size(); ++m) {
        if (score.measures[m].number != number)
            continue;
        if (!found) {
            found = std::pair{m, m};
        } else if (found->second + 1 == m) {
            found->second = m;
        } else {
            error = "bar " + ScoreLabel(number) + " is numbered twice: " + barName(found->first) +
                    " of the score and " + barName(m);
            return std::nullopt;
        }
    }
    if (!found)
        error = "no bar is numbered " + ScoreLabel(number) + " (the score's bars are " +
                score.measures.front().number + " to " + score.measures.back().number + ")";
    return found;
}

} // namespace

std::optional<std::pair<int, int>> FindBars(const Score &score, std::string_view from,
                                            std::string_view to, std::string &error)
{
    if (score.measures.empty()) {
        error = "the score has no bars";
        return std::nullopt;
    }
    const auto first = barsNumbered(score, from, error);
    if (!first)
        return std::nullopt;
    const auto last = barsNumbered(score, to, error);
    if (!last)
        return std::nullopt;
    if (last->second < first->first) {
        error = "bar " + ScoreLabel(to) + " comes before bar " + ScoreLabel(from);
        return std::nullopt;
    }
    return std::pair{static_cast<int>(first->first), static_cast<int>(last->second)};
}

ScoreTime BeatLength(TimeSignature time)
{
    if (!time.valid())
        return ScoreTime::make(1, 1);
    const bool compound = time.beats > 3 && time.beats % 3 == 0;
    return ScoreTime::make(compound ? 12 : 4, time.beatType);
}

ScoreTime BeatOf(const std::vector<ScoreMeasure> &measures, int measure, ScoreTime time)
{
    if (measures.empty())
        return ScoreTime::make(1, 1) + time;
    const std::size_t m = static_cast<std::size_t>(
        std::clamp<int>(measure, 0, static_cast<int>(measures.size()) - 1));
    const ScoreMeasure &bar = measures[m];
    const auto isShort = [&measures](std::size_t k) {
        return measures[k].time.valid() && measures[k].length < measures[k].time.length();
    };
    ScoreTime into = time - bar.start;
    if (isShort(m) && (m == 0 || isShort(m - 1)))
        into = into + (bar.time.length() - bar.length);
    return ScoreTime::make(1, 1) + into / BeatLength(bar.time);
}

std::string TimeSignatureText(TimeSignature time)
{
    if (!time.valid())
        return {};
    return std::to_string(time.beats) + "/" + std::to_string(time.beatType);
}
