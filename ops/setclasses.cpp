#include "setclasses.h"

#include "card.h"

#include <algorithm>
#include <array>

namespace {

// The number after the hyphen of a class name, its Z skipped: 15 for "4-Z15".
int numberIn(const std::string &name)
{
    std::size_t at = name.find('-') + 1;
    if (at < name.size() && name[at] == 'Z')
        ++at;
    return std::stoi(name.substr(at));
}

std::vector<SetClassEntry> ordered()
{
    std::array<bool, ClassCount> seen{};
    std::vector<SetClassEntry> classes;
    for (unsigned m = 0; m <= Aggregate; ++m) {
        const auto mask = static_cast<PcMask>(m);
        auto &done = seen[static_cast<std::size_t>(ClassIndexOf(mask))];
        if (done)
            continue;
        done = true;
        const std::vector<int> members = MembersOf(mask);
        classes.push_back({SetClassNameOf(members), PrimeMaskOf(mask)});
    }
    std::sort(classes.begin(), classes.end(), [](const SetClassEntry &a, const SetClassEntry &b) {
        const int sa = SizeOf(a.prime);
        const int sb = SizeOf(b.prime);
        return sa != sb ? sa < sb : numberIn(a.name) < numberIn(b.name);
    });
    return classes;
}

bool nested(PcMask a, PcMask b) { return (a & b) == a || (a & b) == b; }

} // namespace

std::span<const SetClassEntry> SetClassesInForteOrder()
{
    static const std::vector<SetClassEntry> classes = ordered();
    return classes;
}

SetComplexes ComplexesAbout(PcMask x)
{
    x &= Aggregate;
    const auto complement = static_cast<PcMask>(~x & Aggregate);
    // Every member of a class is visited, so one form of x and of its complement suffices.
    std::array<bool, ClassCount> withX{};
    std::array<bool, ClassCount> withComplement{};
    for (unsigned m = 0; m <= Aggregate; ++m) {
        const auto s = static_cast<PcMask>(m);
        const auto c = static_cast<std::size_t>(ClassIndexOf(s));
        withX[c] = withX[c] || nested(s, x);
        withComplement[c] = withComplement[c] || nested(s, complement);
    }
    SetComplexes complexes;
    for (const SetClassEntry &entry : SetClassesInForteOrder()) {
        const auto c = static_cast<std::size_t>(ClassIndexOf(entry.prime));
        if (withX[c] || withComplement[c])
            complexes.k.push_back(&entry);
        if (withX[c] && withComplement[c])
            complexes.kh.push_back(&entry);
    }
    return complexes;
}
