// Readers of score files, and the writer of annotated scores: MusicXML (partwise, plain or
// compressed .mxl) and Standard MIDI Files, into the standard-C++ Score. Every reader takes the
// file's bytes and returns a score or a message; none throws, and none keeps more than a bounded
// multiple of MaxScoreBytes.
#pragma once

#include "score/score.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A partwise MusicXML document. Bars start at the same time in every part (see ScoreMeasure);
// a part that holds more than a bar is reported in the warnings and shifts no later bar.
// Divisions, durations and alters are read as the exact decimals they are; a number that is
// not one, an octave outside 0-9 or an alter outside -3..3 is refused with the place.
ScoreReading ReadMusicXml(std::string_view xml, const ReadOptions &options = {});

// The MusicXML document inside a compressed .mxl file (the container's root file, else its
// first .xml/.musicxml entry), at most MaxScoreBytes uncompressed; empty with error set when
// there is none.
std::string ExtractMxlScore(std::string_view zip, std::string &error);

// A Standard MIDI File of format 0 or 1 with ticks per quarter note. Channel 10 is skipped. A
// note-off ends the earliest sounding note of its key and channel; a note never ended lasts
// to its track's end, and a header whose track count is not the file's are warnings.
ScoreReading ReadMidi(std::string_view bytes);

struct LoadedScore {
    ScoreReading reading;
    std::string musicXml; // the score's MusicXML text, for annotating; empty for a MIDI file
};

// Any of the above, told apart by their first bytes (taken, so that a plain MusicXML text
// becomes the result's musicXml without a copy).
LoadedScore ReadScoreBytes(std::string bytes, const ReadOptions &options = {});

// The file at path, refused unread when larger than MaxScoreBytes or not a regular file (a
// FIFO, a device: named as such).
LoadedScore ReadScoreFile(const std::string &path, const ReadOptions &options = {});

// score as partwise MusicXML (for a score read from a MIDI file): sharps, one staff a part,
// voices where notes overlap, ties across barlines. Empty with error set when its times need
// more than a million divisions of the quarter note or the text would pass MaxScoreBytes.
std::string WriteMusicXml(const Score &score, std::string &error);

// Where labels are written: above (or below) a part (index into Score::parts), at the notes of
// one of its staves (from 1, written as the direction's staff) or, with staff 0, of all of them.
struct LabelPlacement {
    int part = 0;
    int staff = 0;
    bool below = false;
};

// The placement at staff (from 1) counted down the score, part by part, each part's staves in
// order (a piano's two, then the next part's); none when the score has fewer staves.
std::optional<LabelPlacement> PlacementAtStaff(const Score &score, int staff, bool below);

// The MusicXML text xml, read as score, with a words direction at each time (in order) reading
// text, placed as placement says (by default above the top part), in place of the labels an
// earlier annotation wrote (which reading the result gives back as Score::annotations); the rest
// of the text is kept, comments, processing instructions and DOCTYPE too. Each label stands
// before the note that starts at its time on its staff, or with an offset from the one before.
// Empty with error set when xml is not a partwise score or the result would be more than its
// reader takes.
std::string AnnotateMusicXml(std::string_view xml, const Score &score,
                             const std::vector<std::pair<ScoreTime, std::string>> &labels,
                             std::string &error, const LabelPlacement &placement = {});

// The same text handed to write piece by piece as it is made, never held whole. False with
// error set as above (some of the text may have been handed on by then), or with error empty
// when write returned false.
bool WriteAnnotatedMusicXml(std::string_view xml, const Score &score,
                            const std::vector<std::pair<ScoreTime, std::string>> &labels,
                            const std::function<bool(std::string_view)> &write, std::string &error,
                            const LabelPlacement &placement = {});
