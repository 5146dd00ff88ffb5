// The discrete Fourier transform of a pitch-class set as complex coefficients, their phases in
// pitch-class units and their squared magnitudes (Amiot 2016; Yust 2021). Standard C++ only.
//
// F(k) = Σ e^(−2πikx/12) over the members x. The phase of F(k) is given in pitch-class units,
// −12·arg F(k)/2π taken mod 12 into [0, 12), so that the f1 phase of the singleton {x} is x, as
// Yust (2021) and musicMCT give them; transposing a set by t adds k·t to its fk phase.
#pragma once

#include "theory/pitchclassset.h"

#include <array>
#include <complex>
#include <optional>

// Below this magnitude a coefficient is zero and has no phase.
inline constexpr double ZeroMagnitude = 1e-9;

// F(1)..F(6) of set. Each term is one of the twelve roots of unity, taken at the reduced
// exponent kx mod 12 so that no error grows with k or x.
std::array<std::complex<double>, 6> DftCoefficients(PitchClassSet set);

// The phases of F(1)..F(6) in [0, 12); absent where the magnitude is below ZeroMagnitude (every
// one for the empty set and the aggregate).
std::array<std::optional<double>, 6> DftPhases(PitchClassSet set);

// |F(1)|²..|F(6)|².
std::array<double, 6> DftSquaredMagnitudes(PitchClassSet set);

// The same of coefficients DftCoefficients gave, for a caller that needs several of them.
std::array<std::optional<double>, 6>
DftPhases(const std::array<std::complex<double>, 6> &coefficients);
std::array<double, 6> DftSquaredMagnitudes(const std::array<std::complex<double>, 6> &coefficients);
