// One octave of a piano keyboard as SVG, C to B, its keys of a pitch-class set lit: a picture
// and, through its targets, a control for adding and taking out pitch classes by touch. Standard
// C++ only; knows nothing of the calculator or of any window.
#pragma once

#include "theory/pitchclassset.h"

#include <string>

// The keyboard in its own units (the SVG's viewBox is 0 0 PianoWidth PianoHeight): seven white
// keys PianoWhiteWidth wide, the black keys between them. Each black key's target is a white
// key's width, so that drawn at PianoWidth / 7 units to 44 px or more every target is at least
// 44 px in both directions.
inline constexpr double PianoWhiteWidth = 40;
inline constexpr double PianoWidth = 7 * PianoWhiteWidth + 2;
inline constexpr double PianoHeight = 152;

// The keyboard with the members of set lit: each key a <rect> of class "key white" or
// "key black" (and "member" when lit, with a dot) and its pitch class's number on it, the
// white keys also their letters; then one <rect class="target"> with data-pc per key, the
// black keys' last, so they lie over the white keys they cross.
std::string PianoSvg(PitchClassSet set);

// The key at (x, y) in keyboard units, as the targets find it, or -1.
int pianoPitchClassAt(double x, double y);
