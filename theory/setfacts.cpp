#include "theory/setfacts.h"

#include "theory/cataloguetables.h"

#include <array>
#include <bit>

namespace {

constexpr int SetCount = 4096;

struct Tables {
    std::array<SetFacts, SetCount> sets{};
    std::array<SetClassFacts, ClassCount> classes{};
};

constexpr void appendNumber(std::array<char, 6> &text, std::size_t &at, int value)
{
    if (value >= 10)
        text[at++] = static_cast<char>('0' + value / 10);
    text[at++] = static_cast<char>('0' + value % 10);
}

constexpr std::array<char, 6> nameText(int size, bool z, int number)
{
    std::array<char, 6> text{};
    std::size_t at = 0;
    appendNumber(text, at, size);
    text[at++] = '-';
    if (z)
        text[at++] = 'Z';
    appendNumber(text, at, number);
    return text;
}

// The pitch classes of a catalogue row with its leading 0 ("1 4 6" for 0 1 4 6).
constexpr PitchClassSet rowSet(std::string_view row)
{
    std::uint16_t mask = 1;
    int value = 0;
    for (const char c : row) {
        if (c == ' ') {
            mask |= static_cast<std::uint16_t>(1u << value);
            value = 0;
        } else {
            value = value * 10 + (c - '0');
        }
    }
    return PitchClassSet(static_cast<std::uint16_t>(mask | 1u << value));
}

constexpr int intervalClassOf(PitchClassSet dyad)
{
    const PitchClassSequence pcs = dyad.Members();
    const int d = PitchClassSet::Reduced(pcs[1] - pcs[0]);
    return d < 12 - d ? d : 12 - d;
}

// The class's name as the card writes it, and whether PF names it so.
constexpr void nameClass(SetClassFacts &c)
{
    const int n = c.prime.Size();
    if (n >= 3 && n <= 9) {
        const auto rows = catalogue::Tables[static_cast<std::size_t>(n - 3)];
        for (std::size_t k = 0; k < rows.size(); ++k)
            if (rowSet(rows[k]) == c.prime) {
                const int row = static_cast<int>(k) + 1;
                c.name = nameText(n, catalogue::ZMarked(n, row), row);
                c.catalogued = true;
            }
    } else if (n == 2) {
        c.name = nameText(2, false, intervalClassOf(c.prime));
    } else if (n == 10) {
        c.name = nameText(10, false, intervalClassOf(c.prime.Complement()));
    } else {
        c.name = nameText(n, false, 1);
    }
}

constexpr SetClassFacts classFactsOf(PitchClassSet prime)
{
    SetClassFacts c;
    c.prime = prime;
    c.fortePrime = prime.FortePrime();
    c.rahnPrime = prime.RahnPrime();
    c.transpositionLevels = prime.TranspositionLevels();
    const std::array<int, 6> vector = prime.IntervalVector();
    for (std::size_t ic = 0; ic < vector.size(); ++ic)
        c.intervalVector[ic] = static_cast<std::uint8_t>(vector[ic]);
    nameClass(c);
    return c;
}

// The facts of one set whose class and operators from the class's PF are known.
constexpr void completeSetFacts(SetFacts &f, PitchClassSet set, bool transposesForte)
{
    f.inversionIndices = set.InversionIndices();
    const PitchClassSequence sorted = set.Members();
    const PitchClassSequence normal = set.NormalForm();
    for (int i = 0; i < sorted.count; ++i)
        if (sorted[i] == normal[0])
            f.normalStart = static_cast<std::uint8_t>(i);
    const std::array<int, 12> index = set.IndexVector();
    for (std::size_t s = 0; s < index.size(); s += 2)
        f.indexVector[s / 2] = static_cast<std::uint8_t>(index[s] | index[s + 1] << 4);
    if (f.inversionIndices == 0)
        f.tnType = transposesForte ? 'A' : 'B';
}

constexpr Tables buildTables()
{
    Tables t;
    std::array<bool, SetCount> classified{};
    std::array<bool, SetCount> transposesForte{};
    int classes = 0;
    // Each set not yet reached opens a class; its PF's 24 images are the class's sets.
    for (int mask = 0; mask < SetCount; ++mask) {
        if (classified[static_cast<std::size_t>(mask)])
            continue;
        const auto index = static_cast<std::uint8_t>(classes);
        SetClassFacts &c = t.classes[static_cast<std::size_t>(classes++)];
        c = classFactsOf(PitchClassSet(static_cast<std::uint16_t>(mask)).PrimeForm());
        for (int op = 0; op < OperatorCount; ++op) {
            const std::size_t image = c.prime.Applied(op).Mask();
            t.sets[image].classIndex = index;
            classified[image] = true;
        }
        for (int op = 0; op < OperatorCount; ++op)
            t.sets[c.fortePrime.Applied(op).Mask()].operatorsFromFortePrime |= 1u << op;
        for (int n = 0; n < 12; ++n)
            transposesForte[c.fortePrime.Transposed(n).Mask()] = true;
    }
    for (int mask = 0; mask < SetCount; ++mask)
        completeSetFacts(t.sets[static_cast<std::size_t>(mask)],
                         PitchClassSet(static_cast<std::uint16_t>(mask)),
                         transposesForte[static_cast<std::size_t>(mask)]);
    for (SetClassFacts &c : t.classes) {
        c.complement = t.sets[c.prime.Complement().Mask()].classIndex;
        c.m5 = t.sets[c.prime.Multiplied(5).Mask()].classIndex;
        if (!c.catalogued)
            continue;
        for (std::size_t other = 0; other < t.classes.size(); ++other) {
            const SetClassFacts &o = t.classes[other];
            if (o.catalogued && o.prime != c.prime && o.prime.Size() == c.prime.Size() &&
                o.intervalVector == c.intervalVector)
                c.zPartner = static_cast<std::uint8_t>(other);
        }
    }
    return t;
}

constexpr Tables Facts = buildTables();

static_assert(Facts.classes[ClassCount - 1].prime.Size() == 12,
              "every class found, the aggregate last");

} // namespace

const SetFacts &FactsOf(PitchClassSet set)
{
    return Facts.sets[set.Mask()];
}

const SetClassFacts &ClassFacts(int classIndex)
{
    return Facts.classes[static_cast<std::size_t>(classIndex)];
}

PitchClassSequence NormalFormOf(PitchClassSet set)
{
    const PitchClassSequence sorted = set.Members();
    const int start = FactsOf(set).normalStart;
    PitchClassSequence form;
    for (int i = 0; i < sorted.count; ++i)
        form.push_back(sorted[(start + i) % sorted.count]);
    return form;
}

namespace {

std::string operatorNameOf(int op)
{
    return op < FirstInversion ? "T" + std::to_string(op)
                               : "T" + std::to_string(op - FirstInversion) + "I";
}

} // namespace

std::string OperatorName(int op)
{
    // Written once for each of the 24 operators: every card lists some.
    static const auto names = [] {
        std::array<std::string, OperatorCount> table;
        for (int i = 0; i < OperatorCount; ++i)
            table[static_cast<std::size_t>(i)] = operatorNameOf(i);
        return table;
    }();
    if (op < 0 || op >= OperatorCount)
        return operatorNameOf(op);
    return names[static_cast<std::size_t>(op)];
}

std::vector<std::string> OperatorNames(std::uint32_t operators)
{
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(std::popcount(operators)));
    for (int op = 0; op < OperatorCount; ++op)
        if (operators & (1u << op))
            names.push_back(OperatorName(op));
    return names;
}
