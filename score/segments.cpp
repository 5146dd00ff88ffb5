#include "segments.h"

#include <algorithm>
#include <bit>
#include <queue>

namespace {

std::uint16_t bit(int pitch) { return static_cast<std::uint16_t>(1u << (((pitch % 12) + 12) % 12)); }

std::vector<const ScoreNote *> selectNotes(const Score &score, std::optional<int> part)
{
    std::vector<const ScoreNote *> notes;
    notes.reserve(score.notes.size());
    for (const ScoreNote &note : score.notes)
        if (!part || note.part == *part)
            notes.push_back(&note);
    return notes;
}

std::vector<Segment> attacks(const std::vector<const ScoreNote *> &notes)
{
    std::vector<Segment> segments;
    for (const ScoreNote *note : notes) {
        if (segments.empty() || segments.back().time != note->onset)
            segments.push_back(Segment{note->onset, note->measure, -1, 0});
        segments.back().mask |= bit(note->pitch);
    }
    return segments;
}

std::vector<Segment> sonorities(const std::vector<const ScoreNote *> &notes)
{
    std::vector<Segment> segments = attacks(notes);
    // Notes still sounding, latest end last out; a count per pitch class tells what sounds.
    auto laterEnd = [](const ScoreNote *a, const ScoreNote *b) {
        return a->onset + a->duration > b->onset + b->duration;
    };
    std::priority_queue<const ScoreNote *, std::vector<const ScoreNote *>, decltype(laterEnd)> sounding(laterEnd);
    int count[12] = {};
    std::size_t next = 0;
    for (Segment &segment : segments) {
        while (!sounding.empty() && sounding.top()->onset + sounding.top()->duration <= segment.time) {
            --count[std::countr_zero(bit(sounding.top()->pitch))];
            sounding.pop();
        }
        for (; next < notes.size() && notes[next]->onset == segment.time; ++next) {
            sounding.push(notes[next]);
            ++count[std::countr_zero(bit(notes[next]->pitch))];
        }
        for (int pc = 0; pc < 12; ++pc)
            if (count[pc] > 0)
                segment.mask |= static_cast<std::uint16_t>(1u << pc);
    }
    return segments;
}

std::vector<Segment> measures(const Score &score, const std::vector<const ScoreNote *> &notes)
{
    std::vector<std::uint16_t> masks(score.measures.size(), 0);
    for (const ScoreNote *note : notes) {
        const ScoreTime end = note->onset + note->duration;
        // A tied note is one note: it sounds in every measure it reaches, from its attack's on.
        for (std::size_t m = static_cast<std::size_t>(note->measure); m < score.measures.size(); ++m) {
            if (m > static_cast<std::size_t>(note->measure) && score.measures[m].start >= end)
                break;
            masks[m] |= bit(note->pitch);
        }
    }
    std::vector<Segment> segments;
    for (std::size_t m = 0; m < masks.size(); ++m)
        if (masks[m] != 0)
            segments.push_back(Segment{score.measures[m].start, static_cast<int>(m), -1, masks[m]});
    return segments;
}

std::vector<Segment> windows(const Score &score, const std::vector<const ScoreNote *> &notes, int size)
{
    std::vector<Segment> segments;
    for (int part = 0; part < static_cast<int>(score.parts.size()); ++part) {
        std::vector<const ScoreNote *> own;
        for (const ScoreNote *note : notes)
            if (note->part == part)
                own.push_back(note);
        const std::vector<Segment> steps = attacks(own);
        for (std::size_t first = 0; first + static_cast<std::size_t>(size) <= steps.size(); ++first) {
            Segment segment = steps[first];
            segment.part = part;
            for (std::size_t k = 1; k < static_cast<std::size_t>(size); ++k)
                segment.mask |= steps[first + k].mask;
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

std::vector<int> MaskPitchClasses(std::uint16_t mask)
{
    std::vector<int> pcs;
    for (int pc = 0; pc < 12; ++pc)
        if (mask & (1u << pc))
            pcs.push_back(pc);
    return pcs;
}

std::vector<Segment> SegmentScore(const Score &score, SegmentBy by, int window, std::optional<int> part)
{
    const std::vector<const ScoreNote *> notes = selectNotes(score, part);
    switch (by) {
    case SegmentBy::Attack:
        return attacks(notes);
    case SegmentBy::Sonority:
        return sonorities(notes);
    case SegmentBy::Measure:
        return measures(score, notes);
    case SegmentBy::Window:
        return windows(score, notes, std::max(window, 1));
    }
    return {};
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
