// A score as the set-class analyses see it: sounding notes with exact onsets and durations,
// their part, voice and measure. Standard C++ only: no XML, zip or MIDI library, so that every
// front end (the page too) can share it.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An exact time or duration in quarter notes, always in lowest terms with a positive
// denominator. Arithmetic that would not fit in 64 bits leaves the value invalid (den == 0).
struct ScoreTime {
    std::int64_t num = 0;
    std::int64_t den = 1;

    static ScoreTime make(std::int64_t num, std::int64_t den);
    bool valid() const { return den > 0; }
    ScoreTime operator+(ScoreTime other) const;
    ScoreTime operator-(ScoreTime other) const;
    // The quotient; invalid for a zero divisor or one that does not fit.
    ScoreTime operator/(ScoreTime other) const;
    bool operator==(const ScoreTime &) const = default;
    std::strong_ordering operator<=>(const ScoreTime &other) const
    {
        // Times of one denominator, as most of a score's are, compare without multiplying.
        return den == other.den ? num <=> other.num : crossCompare(other);
    }
    // "0", "1/4", "7/2"; "-1/2" for a negative time.
    std::string text() const;
    // The value rounded to the nearest multiple of 1/perQuarter, in those units.
    std::int64_t ticks(std::int64_t perQuarter) const;

private:
    std::strong_ordering crossCompare(const ScoreTime &other) const;
};

struct ScoreNote {
    ScoreTime onset;
    ScoreTime duration;
    int pitch = 60; // MIDI key number as it sounds (as written when read so), 60 = middle C
    int part = 0;   // index into Score::parts
    int voice = 1;
    int measure = 0; // index into Score::measures: the bar whose time holds the onset
    int staff = 1;   // the staff of the part, from 1
    // Semitones from the written pitch to the sounding one (-2 for a B-flat clarinet), as the
    // part's transposition stood at the note; pitch - transposition is the written pitch
    // unless the score was read at written pitch.
    int transposition = 0;
    bool grace = false; // a grace note, of no duration, at the time of the note it precedes
    bool cue = false;   // a cue note: printed, not played
};

struct ScorePart {
    std::string id;
    std::string name;
    int staves = 1; // the most staves it is written on (a piano's 2)
};

// A time signature as beats of a beat type (3/4, 6/8; composite ones summed: 3+2/8 is 5/8);
// beats 0 where there is none (senza misura, or none written yet).
struct TimeSignature {
    int beats = 0;
    int beatType = 0;
    bool valid() const { return beats > 0 && beatType > 0; }
    // The bar it fills, in quarter notes.
    ScoreTime length() const;
    bool operator==(const TimeSignature &) const = default;
};

// A bar, in every part at once: bar n starts at the same time in every part, at the previous
// bar's start plus that bar's length.
struct ScoreMeasure {
    std::string
        number; // as the score labels it ("1", "0" for a pickup, "12a"), cut to MaxLabelBytes
    ScoreTime start;
    // Its time signature's, unless every part that holds anything in it holds less (a pickup,
    // a bar split at a repeat: then the longest part's content) or more (a longer bar its time
    // signature does not say: the shortest part's), or there is none (the longest part's).
    ScoreTime length;
    TimeSignature time; // the time signature in force
};

// A label an earlier annotation wrote into the score (AnnotateMusicXml), as read back.
struct ScoreAnnotation {
    ScoreTime time;
    int part = 0;  // index into Score::parts
    int staff = 1; // the staff of the part it is written at
    bool below = false;
    std::string text;
};

// Notes sorted by onset, then part, then pitch; measures in order of their starts; annotations
// part by part, each part's in time order.
struct Score {
    std::vector<ScorePart> parts;
    std::vector<ScoreMeasure> measures;
    std::vector<ScoreNote> notes;
    std::vector<ScoreAnnotation> annotations;
};

// A score, or why there is none. The message is for people: it names the fault and, where it
// helps, the place ("measure 3 of part P1"). warnings: what the reader read through but a
// reader of the answers should know (an overfull bar, a MIDI note never ended), at most
// MaxScoreWarnings of them, with the count of the rest in moreWarnings.
struct ScoreReading {
    std::optional<Score> score;
    std::string error;
    std::vector<std::string> warnings;
    std::size_t moreWarnings = 0;
    // The score was refused for a microtonal alter, which ReadOptions::roundMicrotones reads.
    bool refusedMicrotone = false;

    void warn(std::string warning);
};
inline constexpr std::size_t MaxScoreWarnings = 20;

// How a score is read. By default notes sound as played: at sounding pitch, without grace
// and cue notes, and a microtonal alter refused.
struct ReadOptions {
    bool writtenPitch = false;    // pitch as written for transposing instruments
    bool graceNotes = false;      // grace notes counted, of no duration
    bool cueNotes = false;        // cue notes counted
    bool roundMicrotones = false; // a microtonal alter counted as the nearest semitone
};

// Limits that keep a hostile file's memory bounded (with the parser's own limit, under 256 MiB in
// all).
inline constexpr std::size_t MaxScoreBytes = 32u << 20; // a file, or the score inside a zip
inline constexpr std::size_t MaxScoreNotes = 1'000'000;
inline constexpr std::size_t MaxScoreMeasures = 100'000;
// A part name or measure number longer than this is cut (on a character's boundary, "..."
// added), so that one label cannot swell every line of the answers.
inline constexpr std::size_t MaxLabelBytes = 100;

// text as a part name or measure number: at most MaxLabelBytes bytes.
std::string ScoreLabel(std::string_view text);

// Puts the notes in the order Score promises (measures are read in order).
void SortScore(Score &score);
