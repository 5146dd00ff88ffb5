#include "theory/setclasses.h"

#include "theory/setfacts.h"

#include <algorithm>
#include <array>

namespace {

int numberIn(const std::string &name)
{
    return ParseForteName(name)->ordinal;
}

std::vector<SetClassEntry> ordered()
{
    std::vector<SetClassEntry> classes;
    for (int c = 0; c < ClassCount; ++c)
        classes.push_back({std::string(ClassFacts(c).Name()), ClassFacts(c).prime});
    std::sort(classes.begin(), classes.end(), [](const SetClassEntry &a, const SetClassEntry &b) {
        const int sa = a.prime.Size();
        const int sb = b.prime.Size();
        return sa != sb ? sa < sb : numberIn(a.name) < numberIn(b.name);
    });
    return classes;
}

bool nested(PitchClassSet a, PitchClassSet b)
{
    return a.IsSubsetOf(b) || b.IsSubsetOf(a);
}

// The classes of the sets keep() takes, tallied, in Forte's order (which runs by size).
template <typename Keep> std::vector<ClassTally> tallied(Keep keep)
{
    std::array<int, ClassCount> counts{};
    for (unsigned m = 0; m <= PitchClassSet::AggregateMask; ++m) {
        const PitchClassSet s(static_cast<std::uint16_t>(m));
        if (keep(s))
            ++counts[static_cast<std::size_t>(ClassIndexOf(s))];
    }
    std::vector<ClassTally> tally;
    for (const SetClassEntry &entry : SetClassesInForteOrder())
        if (const int count = counts[static_cast<std::size_t>(ClassIndexOf(entry.prime))])
            tally.push_back({&entry, count});
    return tally;
}

} // namespace

std::span<const SetClassEntry> SetClassesInForteOrder()
{
    static const std::vector<SetClassEntry> classes = ordered();
    return classes;
}

std::optional<ForteName> ParseForteName(std::string_view text)
{
    ForteName name;
    std::size_t i = 0;
    const auto number = [&](int &value) {
        const std::size_t start = i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 3; ++i)
            value = value * 10 + (text[i] - '0');
        return i > start && !(i < text.size() && text[i] >= '0' && text[i] <= '9');
    };
    if (!number(name.cardinality) || i == text.size() || text[i] != '-')
        return std::nullopt;
    ++i;
    if (i < text.size() && (text[i] == 'Z' || text[i] == 'z')) {
        name.z = true;
        ++i;
    }
    if (!number(name.ordinal))
        return std::nullopt;
    if (i < text.size() && (text[i] == 'A' || text[i] == 'a' || text[i] == 'B' || text[i] == 'b'))
        name.letter = static_cast<char>(text[i++] & ~0x20);
    if (i != text.size())
        return std::nullopt;
    return name;
}

const SetClassEntry *SetClassNamed(int cardinality, int ordinal)
{
    // The largest number in a name is 50 (6-50).
    constexpr int Ordinals = 51;
    using Index = std::array<std::array<const SetClassEntry *, Ordinals>, 13>;
    static const Index index = [] {
        Index built{};
        for (const SetClassEntry &entry : SetClassesInForteOrder()) {
            const ForteName name = *ParseForteName(entry.name);
            built[static_cast<std::size_t>(name.cardinality)]
                 [static_cast<std::size_t>(name.ordinal)] = &entry;
        }
        return built;
    }();
    if (cardinality < 0 || cardinality > 12 || ordinal < 0 || ordinal >= Ordinals)
        return nullptr;
    return index[static_cast<std::size_t>(cardinality)][static_cast<std::size_t>(ordinal)];
}

SetComplexes ComplexesAbout(PitchClassSet x)
{
    const PitchClassSet complement = x.Complement();
    // Every member of a class is visited, so one form of x and of its complement suffices.
    std::array<bool, ClassCount> withX{};
    std::array<bool, ClassCount> withComplement{};
    for (unsigned m = 0; m <= PitchClassSet::AggregateMask; ++m) {
        const PitchClassSet s(static_cast<std::uint16_t>(m));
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

std::vector<ClassTally> SubsetClasses(PitchClassSet set)
{
    return tallied(
        [set](PitchClassSet s) { return !s.IsEmpty() && s != set && s.IsSubsetOf(set); });
}

std::vector<ClassTally> SupersetClasses(PitchClassSet set)
{
    return tallied([set](PitchClassSet s) { return s != set && set.IsSubsetOf(s); });
}

std::vector<ClassForm> ClassForms(PitchClassSet set)
{
    const PitchClassSet prime = ClassOf(set).fortePrime;
    std::vector<ClassForm> forms;
    for (int op = 0; op < OperatorCount; ++op) {
        const PitchClassSet form = prime.Applied(op);
        const auto same = std::find_if(forms.begin(), forms.end(),
                                       [form](const ClassForm &f) { return f.form == form; });
        if (same == forms.end())
            forms.push_back({form, 1u << op});
        else
            same->operators |= 1u << op;
    }
    return forms;
}
