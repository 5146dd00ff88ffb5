// Segments of a score: the pitch classes of each attack, sonority, measure or run of attacks,
// the units a set-class analysis labels, and where each stands in its bar. Standard C++ only.
#pragma once

#include "score/score.h"
#include "theory/pitchclassset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class SegmentBy {
    Attack,      // at every time a note starts, the pitch classes starting then
    Sonority,    // at the same times, every pitch class sounding then
    Measure,     // all pitch classes sounding in each measure
    Window,      // every N consecutive attacks of one part
    VoiceWindow, // every N consecutive attacks of one voice of one part
};

// The spelling of each kind on the command line and in the window's choice.
struct SegmentKind {
    SegmentBy by;
    std::string_view name;
};
inline constexpr SegmentKind SegmentKinds[] = {
    {SegmentBy::Attack, "attack"},
    {SegmentBy::Sonority, "sonority"},
    {SegmentBy::Measure, "measure"},
    {SegmentBy::Window, "window"},
    {SegmentBy::VoiceWindow, "voice-window"},
};
std::optional<SegmentBy> SegmentByName(std::string_view name);
// Whether segments of by are runs of attacks of one part (or voice), with a size.
constexpr bool IsWindow(SegmentBy by)
{
    return by == SegmentBy::Window || by == SegmentBy::VoiceWindow;
}

struct Segment {
    ScoreTime time;
    int measure = 0; // index into Score::measures
    int part = -1;   // the part of a window; -1 for segments of every part
    PitchClassSet set;
    int voice = 0; // the voice of a voice window; 0 otherwise
    // Bit p set for each part p whose notes the segment holds (parts from 63 on share bit 63).
    std::uint64_t parts = 0;
    // A window's melody, when SegmentScore is asked for melodies: the pitch (MIDI) of each of
    // its attacks in order. Empty otherwise, and when an attack of the window sounds more than
    // one pitch: a chord is no one point of a contour.
    std::vector<int> melody = {};
};

// Which notes are segmented: those of the parts listed (every part when none is), of one staff
// and one voice of them (0: every one), and of the bars firstMeasure..lastMeasure (indices into
// Score::measures). A bar range keeps the segments that start in it (a note held into its first
// bar sounds in its sonorities and measure); windows are made of the attacks inside it.
struct NoteSelection {
    std::vector<int> parts;
    int staff = 0;
    int voice = 0;
    int firstMeasure = 0;
    int lastMeasure = INT32_MAX;
};

// The segments of score in time order (windows: part by part, or voice by voice, each in time
// order). window is the number of attacks (from 1) of a window; melodies: each window's melody
// is kept.
std::vector<Segment> SegmentScore(const Score &score, SegmentBy by, int window = 3,
                                  const NoteSelection &selection = {}, bool melodies = false);

// The index of the part whose name or id is name; none when no part has it.
std::optional<int> FindPart(const Score &score, std::string_view name);

// The bars numbered from and to (the score's own numbers, "0" for a pickup so numbered) as
// indices into Score::measures: from's first bar and to's last. None, with error set, when a
// number is no bar's, is the number of two bars apart (a second movement numbered from 1: both
// are named), or to comes before from.
std::optional<std::pair<int, int>> FindBars(const Score &score, std::string_view from,
                                            std::string_view to, std::string &error);

// The beat a time falls on in its bar, from 1: the bar's start is beat 1, and each beat is its
// time signature's beat type (a quarter in 3/4), in compound meters (6/8, 9/8, 12/8, 6/4: beats
// a multiple of 3 above 3) the dotted note, so 6/8 has beats 1 and 2. A bar shorter than its
// time signature that opens the score or follows another short bar (a pickup, the second half
// of a bar split at a repeat) ends on its last beat: a quarter pickup in 4/4 is beat 4. Without
// a time signature, beats are quarter notes.
ScoreTime BeatOf(const std::vector<ScoreMeasure> &measures, int measure, ScoreTime time);
// The length of one beat of time, in quarter notes (a quarter where there is none).
ScoreTime BeatLength(TimeSignature time);

// "3/4", "6/8"; empty where there is none.
std::string TimeSignatureText(TimeSignature time);
