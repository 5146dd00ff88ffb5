#include "theory/card.h"

#include "theory/commonnames.h"
#include "theory/dftphase.h"
#include "theory/setfacts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace {

constexpr int Octave = 12;

int reduced(int pc)
{
    return PitchClassSet::Reduced(pc);
}

std::vector<int> membersOf(PitchClassSet set)
{
    return set.MemberList();
}

double roundedTo3(double value)
{
    return std::round(value * 1000.0) / 1000.0;
}

// |f1|..|f6|, from the transform's coefficients, whose terms are the twelve roots of unity
// of a compile-time table.
std::array<double, 6> dftMagnitudes(const std::array<std::complex<double>, 6> &coefficients)
{
    std::array<double, 6> magnitudes{};
    for (std::size_t k = 0; k < magnitudes.size(); ++k)
        magnitudes[k] = roundedTo3(std::sqrt(std::norm(coefficients[k]))) + 0.0;
    return magnitudes;
}

// The phases rounded as they are written, a phase that rounds to 12 being 0.
std::array<std::optional<double>, 6>
roundedPhases(const std::array<std::complex<double>, 6> &coefficients)
{
    std::array<std::optional<double>, 6> phases = DftPhases(coefficients);
    for (std::optional<double> &phase : phases)
        if (phase)
            phase = roundedTo3(*phase) >= Octave ? 0.0 : roundedTo3(*phase) + 0.0;
    return phases;
}

std::array<double, 6> roundedSquares(const std::array<std::complex<double>, 6> &coefficients)
{
    std::array<double, 6> squares = DftSquaredMagnitudes(coefficients);
    for (double &square : squares)
        square = roundedTo3(square) + 0.0;
    return squares;
}

// A set's properties as a scale are its class's, each being kept by transposition and
// inversion, so a card reads them from a table of the classes' prime forms filled once.
const std::optional<ScaleProperties> &classScale(int classIndex)
{
    static const auto scales = [] {
        std::array<std::optional<ScaleProperties>, ClassCount> table;
        for (int i = 0; i < ClassCount; ++i)
            table[static_cast<std::size_t>(i)] = ScalePropertiesOf(ClassFacts(i).prime);
        return table;
    }();
    return scales[classIndex];
}

} // namespace

PitchClasses DistinctPitchClasses(std::span<const int> pcs)
{
    PitchClasses kept;
    kept.reserve(std::min<std::size_t>(pcs.size(), Octave));
    int seen = 0;
    for (const int value : pcs) {
        const int pc = reduced(value);
        if (!(seen & (1 << pc)))
            kept.push_back(pc);
        seen |= 1 << pc;
    }
    return kept;
}

std::string SetClassNameOf(std::span<const int> pcs)
{
    return std::string(ClassOf(PitchClassSet::Of(pcs)).Name());
}

std::vector<int> InversionIndices(PitchClassSet set)
{
    std::vector<int> indices;
    for (int n = 0; n < Octave; ++n)
        if (FactsOf(set).inversionIndices & (1u << n))
            indices.push_back(n);
    return indices;
}

std::vector<int> InversionIndices(std::span<const int> pcs)
{
    return InversionIndices(PitchClassSet::Of(pcs));
}

SetCard ComputeSetCard(PitchClassSet set, Spelling spelling)
{
    const SetFacts &facts = FactsOf(set);
    const SetClassFacts &c = ClassFacts(facts.classIndex);
    SetCard card;
    card.set = membersOf(set);
    card.cardinality = set.Size();
    card.normal_form = NormalFormOf(set).ToVector();
    card.prime_form = membersOf(c.prime);
    card.forte_name = c.Name();
    card.forte_prime = membersOf(c.fortePrime);
    card.rahn_prime = membersOf(c.rahnPrime);
    card.tn_symmetry = std::popcount(static_cast<unsigned>(c.transpositionLevels));
    card.tni_symmetry = std::popcount(static_cast<unsigned>(facts.inversionIndices));
    card.forms = 2 * Octave / (card.tn_symmetry + card.tni_symmetry);
    card.tn_type = card.forte_name;
    if (facts.tnType != '\0')
        card.tn_type += facts.tnType;
    std::copy(c.intervalVector.begin(), c.intervalVector.end(), card.interval_vector.begin());
    if (c.zPartner != NoClass)
        card.z_partner = std::string(ClassFacts(c.zPartner).Name());
    card.complement = ClassFacts(c.complement).Name();
    card.m5_partner = ClassFacts(c.m5).Name();
    card.operators = OperatorNames(facts.operatorsFromFortePrime);
    card.triad = TriadOf(set);
    if (card.triad)
        card.triad_name = TriadName(*card.triad, spelling);
    card.collections = CollectionsContaining(set);
    card.scale = classScale(facts.classIndex);
    const std::array<std::complex<double>, 6> coefficients = DftCoefficients(set);
    card.dft_magnitudes = dftMagnitudes(coefficients);
    card.dft_phases = roundedPhases(coefficients);
    card.dft_squared = roundedSquares(coefficients);
    for (const std::string_view name : CommonNamesOf(set))
        card.common_names.emplace_back(name);
    return card;
}

SetCard ComputeSetCard(std::span<const int> pcs, Spelling spelling,
                       std::span<const SpelledNote> written)
{
    SetCard card = ComputeSetCard(PitchClassSet::Of(pcs), spelling);
    card.set = DistinctPitchClasses(pcs);
    if (card.triad && !written.empty())
        card.triad_name = TriadName(*card.triad, spelling, written);
    return card;
}
