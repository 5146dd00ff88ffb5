#include "theory/dftphase.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int Octave = 12;

// e^(−2πim/12) for m = 0..11, written out so that the zeros and halves are exact.
constexpr std::array<std::complex<double>, Octave> Roots = [] {
    constexpr double h = std::numbers::sqrt3 / 2;
    constexpr std::array<double, Octave> cosine = {1, h, 0.5, 0, -0.5, -h, -1, -h, -0.5, 0, 0.5, h};
    std::array<std::complex<double>, Octave> roots{};
    for (int m = 0; m < Octave; ++m)
        roots[static_cast<std::size_t>(m)] = {cosine[static_cast<std::size_t>(m)],
                                              -cosine[static_cast<std::size_t>((m + 9) % Octave)]};
    return roots;
}();

} // namespace

std::array<std::complex<double>, 6> DftCoefficients(PitchClassSet set)
{
    std::array<std::complex<double>, 6> coefficients{};
    const PitchClassSequence members = set.Members();
    for (int k = 1; k <= 6; ++k)
        for (const int pc : members)
            coefficients[static_cast<std::size_t>(k - 1)] +=
                Roots[static_cast<std::size_t>(k * pc % Octave)];
    return coefficients;
}

std::array<std::optional<double>, 6> DftPhases(PitchClassSet set)
{
    return DftPhases(DftCoefficients(set));
}

std::array<std::optional<double>, 6>
DftPhases(const std::array<std::complex<double>, 6> &coefficients)
{
    std::array<std::optional<double>, 6> phases;
    for (std::size_t k = 0; k < coefficients.size(); ++k) {
        if (std::abs(coefficients[k]) < ZeroMagnitude)
            continue;
        double phase =
            std::fmod(-Octave * std::arg(coefficients[k]) / (2 * std::numbers::pi), Octave);
        if (phase < 0)
            phase += Octave;
        // A phase a rounding error below 12 is 0, never written "12.000".
        if (Octave - phase < ZeroMagnitude)
            phase = 0;
        phases[k] = phase + 0.0; // no -0
    }
    return phases;
}

std::array<double, 6> DftSquaredMagnitudes(PitchClassSet set)
{
    return DftSquaredMagnitudes(DftCoefficients(set));
}

std::array<double, 6> DftSquaredMagnitudes(const std::array<std::complex<double>, 6> &coefficients)
{
    std::array<double, 6> squares{};
    for (std::size_t k = 0; k < coefficients.size(); ++k)
        squares[k] = std::norm(coefficients[k]);
    return squares;
}
