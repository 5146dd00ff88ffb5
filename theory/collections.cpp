#include "theory/collections.h"

#include <algorithm>
#include <bit>

std::vector<std::string> CollectionsContaining(PitchClassSet set)
{
    std::vector<std::string> names;
    for (const ReferentialCollection &collection : ReferentialCollections)
        if (set.IsSubsetOf(collection.members))
            names.emplace_back(collection.name);
    return names;
}

IntervalSpectrum IntervalSpectrumOf(PitchClassSet set)
{
    const PitchClassSequence scale = set.Members();
    const int n = scale.count;
    IntervalSpectrum spectrum;
    spectrum.reserve(static_cast<std::size_t>(std::max(n - 1, 0)));
    for (int generic = 1; generic < n; ++generic) {
        // The sizes as a mask (bit s for s semitones), read out ascending.
        unsigned sizes = 0;
        for (int i = 0; i < n; ++i)
            sizes |= 1u << PitchClassSet::Reduced(scale[(i + generic) % n] - scale[i]);
        std::vector<int> &specific = spectrum.emplace_back();
        specific.reserve(static_cast<std::size_t>(std::popcount(sizes)));
        for (; sizes != 0; sizes &= sizes - 1)
            specific.push_back(std::countr_zero(sizes));
    }
    return spectrum;
}

std::string_view ProprietyText(Propriety propriety)
{
    switch (propriety) {
    case Propriety::StrictlyProper:
        return "strictly proper";
    case Propriety::Proper:
        return "proper";
    case Propriety::Improper:
        break;
    }
    return "improper";
}

std::optional<ScaleProperties> ScalePropertiesOf(PitchClassSet set)
{
    if (set.Size() < 2)
        return std::nullopt;
    ScaleProperties scale;
    scale.spectrum = IntervalSpectrumOf(set);
    scale.maximally_even = std::all_of(
        scale.spectrum.begin(), scale.spectrum.end(),
        [](const std::vector<int> &sizes) { return sizes.back() - sizes.front() <= 1; });
    scale.myhill = std::all_of(scale.spectrum.begin(), scale.spectrum.end(),
                               [](const std::vector<int> &sizes) { return sizes.size() == 2; });
    // The sizes of each generic interval are sorted, so comparing neighbours decides every pair.
    for (std::size_t g = 0; g + 1 < scale.spectrum.size(); ++g) {
        const int largest = scale.spectrum[g].back();
        const int smallestNext = scale.spectrum[g + 1].front();
        if (largest > smallestNext)
            scale.propriety = Propriety::Improper;
        else if (largest == smallestNext && scale.propriety == Propriety::StrictlyProper)
            scale.propriety = Propriety::Proper;
    }
    return scale;
}
