// Properties every score a reader returns must have, and its segments with it; shared by the
// score readers' fuzz targets.
#pragma once

#include "check.h"

#include "score/segments.h"

#include <algorithm>
#include <cstdint>

#include <string>
#include <string_view>
#include <vector>

inline void checkScore(const Score &score, std::string_view context)
{
    auto check = [&](bool holds, std::string_view what) {
        if (!holds)
            fuzzFailure(what, context);
    };
    check(score.notes.size() <= MaxScoreNotes, "more notes than the limit");
    for (std::size_t i = 0; i < score.notes.size(); ++i) {
        const ScoreNote &note = score.notes[i];
        check(note.onset.valid() && note.duration.valid(), "an invalid time");
        check(note.onset >= ScoreTime{} && note.duration >= ScoreTime{}, "a negative time");
        check(note.part >= 0 && static_cast<std::size_t>(note.part) < score.parts.size(),
              "a note of no part");
        check(note.measure >= 0 && static_cast<std::size_t>(note.measure) < score.measures.size(),
              "a note of no measure");
        check(score.measures[note.measure].start <= note.onset, "a note before its measure");
        check(static_cast<std::size_t>(note.measure) + 1 == score.measures.size() ||
                  note.onset < score.measures[note.measure + 1].start,
              "a note after its measure");
        check(i == 0 || score.notes[i - 1].onset <= note.onset, "notes out of order");
    }
    for (std::size_t m = 1; m < score.measures.size(); ++m)
        check(score.measures[m - 1].start + score.measures[m - 1].length == score.measures[m].start,
              "a bar that does not start where the one before ends");

    std::uint16_t all = 0;
    for (const ScoreNote &note : score.notes)
        all |= static_cast<std::uint16_t>(1u << (((note.pitch % 12) + 12) % 12));
    const std::vector<Segment> attacks = SegmentScore(score, SegmentBy::Attack);
    const std::vector<Segment> sonorities = SegmentScore(score, SegmentBy::Sonority);
    check(attacks.size() == sonorities.size(), "sonorities not at the attacks' times");
    std::uint16_t attacked = 0;
    for (std::size_t i = 0; i < attacks.size(); ++i) {
        attacked |= attacks[i].set.Mask();
        check(!attacks[i].set.IsEmpty(), "an attack of no pitch class");
        check(i == 0 || attacks[i - 1].time < attacks[i].time, "attacks out of order");
        check(sonorities[i].time == attacks[i].time, "a sonority off its attack");
        check(attacks[i].set.IsSubsetOf(sonorities[i].set), "a sonority without its attack");
    }
    check(attacked == all, "attacks that miss a pitch class");
    std::uint16_t measured = 0;
    const std::vector<Segment> bars = SegmentScore(score, SegmentBy::Measure);
    for (const Segment &segment : bars)
        measured |= segment.set.Mask();
    check(measured == all, "measures that miss a pitch class");
    // The three segmentations agree on the bar of every note: the attack and the sonority at
    // its onset are in its bar, and its bar's measure segment holds its pitch class.
    for (const ScoreNote &note : score.notes) {
        const auto at = std::lower_bound(
            attacks.begin(), attacks.end(), note.onset,
            [](const Segment &segment, const ScoreTime &t) { return segment.time < t; });
        check(at != attacks.end() && at->time == note.onset && at->measure == note.measure,
              "an attack in another bar than its note");
        const std::size_t k = static_cast<std::size_t>(at - attacks.begin());
        check(k < sonorities.size() && sonorities[k].measure == note.measure,
              "a sonority in another bar than its note");
        const auto bar = std::lower_bound(
            bars.begin(), bars.end(), note.measure,
            [](const Segment &segment, int measure) { return segment.measure < measure; });
        const std::uint16_t pc = static_cast<std::uint16_t>(1u << (((note.pitch % 12) + 12) % 12));
        check(bar != bars.end() && bar->measure == note.measure && (bar->set.Mask() & pc) != 0,
              "a measure segment without a note of its bar");
    }
    for (const Segment &segment : SegmentScore(score, SegmentBy::Window, 3))
        check(segment.part >= 0 && (segment.set.Mask() & ~all) == 0,
              "a window of no part or of stray pitch classes");
    // A voice's windows are windows of its part: each pitch class in them is its part's.
    std::vector<std::uint16_t> ofPart(score.parts.size());
    for (const ScoreNote &note : score.notes)
        if (note.part >= 0 && static_cast<std::size_t>(note.part) < ofPart.size())
            ofPart[static_cast<std::size_t>(note.part)] |=
                static_cast<std::uint16_t>(1u << (((note.pitch % 12) + 12) % 12));
    for (const Segment &segment : SegmentScore(score, SegmentBy::VoiceWindow, 2))
        check(segment.part >= 0 && static_cast<std::size_t>(segment.part) < ofPart.size() &&
                  (segment.set.Mask() & ~ofPart[static_cast<std::size_t>(segment.part)]) == 0,
              "a voice's window of pitch classes its part has not");
    // Every segment stands on a beat of its bar, from 1.
    for (const Segment &segment : attacks)
        check(BeatOf(score.measures, segment.measure, segment.time) >= ScoreTime::make(1, 1) ||
                  !BeatOf(score.measures, segment.measure, segment.time).valid(),
              "an attack before its bar's first beat");
}

// The score written as MusicXML and read again has the same attacks and sonorities (notes of
// no length have no written form and are left out of the comparison).
inline void checkWrittenScore(const Score &score, std::string_view context,
                              std::string (*write)(const Score &, std::string &),
                              ScoreReading (*read)(std::string_view))
{
    Score sounding = score;
    std::erase_if(sounding.notes,
                  [](const ScoreNote &note) { return note.duration == ScoreTime{}; });
    if (score.parts.empty())
        return; // a file of no notes: MusicXML has no score without a part
    if (score.parts.size() * score.measures.size() > 400)
        return; // long silences written out would take the fuzzer's time from the reading
    std::string error;
    const std::string xml = write(score, error);
    if (xml.empty())
        return; // times too fine to write: refused with a message
    const ScoreReading again = read(xml);
    if (!again.score)
        fuzzFailure("the written score cannot be read: " + again.error, context);
    for (SegmentBy by : {SegmentBy::Attack, SegmentBy::Sonority}) {
        const std::vector<Segment> a = SegmentScore(sounding, by),
                                   b = SegmentScore(*again.score, by);
        bool same = a.size() == b.size();
        for (std::size_t i = 0; same && i < a.size(); ++i)
            same = a[i].time == b[i].time && a[i].set == b[i].set;
        if (!same)
            fuzzFailure("the written score sounds otherwise", context);
    }
}
