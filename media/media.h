// Pictures and sound of a pitch-class set for every front end: the pitch-class clock and the
// staff as SVG text, the set as a Standard MIDI File and as PCM samples. Standard C++ only;
// knows nothing of the calculator or of any window.
#pragma once

#include "theory/noteletters.h"
#include "theory/pitchclassset.h"
#include "theory/spelling.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The clock face in its own units (the SVG's viewBox is 0 0 ClockSize ClockSize): position pc
// sits on a circle of ClockRadius around the centre, 0 at the top, clockwise.
inline constexpr double ClockSize = 240;
inline constexpr double ClockRadius = 92;
inline constexpr double ClockDotRadius = 13;

struct ClockPoint {
    double x, y;
};

// The centre of position pc (0..11).
ClockPoint clockPosition(int pc);
// The position whose dot holds (x, y) in clock units, or -1.
int clockPitchClassAt(double x, double y);

// The clock: twelve labelled positions, the members of pcs (0..11; repeats ignored) filled and
// joined in ascending order, the axes of inversional symmetry as thin lines. Each position is
// a <circle> with data-pc="n" and class "position" or "position member".
std::string ClockSvg(PitchClassSet set);
std::string ClockSvg(std::span<const int> pcs);

// A treble staff with the written notes (a note of a pitch class already written is left out)
// from middle C upward, each on its letter's line or space (B♯ at B, C♭ at middle C), in the
// order given, then as one chord. Its glyphs are <path>s of class "clef", "note", "accidental"
// (in the melody), "chord" and "chord-accidental".
std::string StaffSvg(std::span<const SpelledNote> written);
// The names of the notes the staff draws of written, in its order ("B♭ D F"), for the
// staff's accessible text.
std::vector<std::string> StaffNoteNames(std::span<const SpelledNote> written);
// The notes the staff of every front end writes for pcs (0..11, repeats kept): with the Flats
// switch on, every black key flat; otherwise a set as it was typed (written: the reader's notes),
// and numbers by SpelledSet's rule.
std::vector<SpelledNote> StaffNotes(std::span<const int> pcs, std::span<const SpelledNote> written,
                                    bool flats);
// The staff of pcs (0..11; repeats ignored) with every black key sharp or flat.
std::string StaffSvg(std::span<const int> pcs, Spelling spelling);

// Timing shared by the MIDI file and the samples: each pitch class a quarter note, the chord
// a whole note, at 120 quarter notes a minute.
inline constexpr int MidiTicksPerQuarter = 480;
inline constexpr int MicrosecondsPerQuarter = 500000;
inline constexpr int ChordQuarters = 4;

// A format 0 Standard MIDI File: MIDI notes 60 + pc in the order given, then all together.
std::string MidiFile(std::span<const int> pcs);

inline constexpr int SampleRate = 44100;

// The same notes as 16-bit mono samples at SampleRate: a soft piano-like tone per note, with
// its attack and decay. Empty for an empty set.
std::vector<std::int16_t> PcmSamples(std::span<const int> pcs);
