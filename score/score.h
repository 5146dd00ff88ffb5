// A score as the set-class analyses see it: sounding notes with exact onsets and durations,
// their part, voice and measure. Standard C++ only: no XML, zip or MIDI library, so that every
// front end (the page too) can share it.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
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
    bool operator==(const ScoreTime &) const = default;
    std::strong_ordering operator<=>(const ScoreTime &other) const;
    // "0", "1/4", "7/2"; "-1/2" for a negative time.
    std::string text() const;
    // The value rounded to the nearest multiple of 1/perQuarter, in those units.
    std::int64_t ticks(std::int64_t perQuarter) const;
};

struct ScoreNote {
    ScoreTime onset;
    ScoreTime duration;
    int pitch = 60; // MIDI key number, 60 = middle C
    int part = 0;   // index into Score::parts
    int voice = 1;
    int measure = 0; // index into Score::measures
};

struct ScorePart {
    std::string id;
    std::string name;
};

struct ScoreMeasure {
    std::string number; // as the score labels it ("1", "0" for a pickup, "12a")
    ScoreTime start;
};

// Notes sorted by onset, then part, then pitch; measures in order of their starts.
struct Score {
    std::vector<ScorePart> parts;
    std::vector<ScoreMeasure> measures;
    std::vector<ScoreNote> notes;
};

// A score, or why there is none. The message is for people: it names the fault and, where it
// helps, the place ("measure 3 of part P1").
struct ScoreReading {
    std::optional<Score> score;
    std::string error;
};

// Limits that keep a hostile file's memory bounded (with the parser's own limit, under 256 MiB in
// all).
inline constexpr std::size_t MaxScoreBytes = 32u << 20; // a file, or the score inside a zip
inline constexpr std::size_t MaxScoreNotes = 1'000'000;
inline constexpr std::size_t MaxScoreMeasures = 100'000;

// Puts the notes in the order Score promises (measures are read in order).
void SortScore(Score &score);
