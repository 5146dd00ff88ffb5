#include "card.h"

#include "catalogue.h"
#include "commonnames.h"
#include "fieldrecord.h"
#include "operations.h"
#include "setmask.h"
#include "settext.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

namespace {

constexpr int Octave = 12;
constexpr int AllPitchClasses = (1 << Octave) - 1;

int reduced(int pc) { return ((pc % Octave) + Octave) % Octave; }

int maskOf(std::span<const int> pcs) { return MaskOf(pcs); }

PitchClasses pitchClassesOf(int mask) { return MembersOf(static_cast<PcMask>(mask)); }

// The image of mask under x -> n + x, or x -> n - x when inverted.
int imageOf(int mask, int n, bool inverted)
{
    return Applied(static_cast<PcMask>(mask), (inverted ? FirstInversion : 0) + reduced(n));
}

DecimalNoteList listOf(std::span<const int> pcs)
{
    DecimalNoteList list;
    if (list.Init(static_cast<std::uint16_t>(pcs.size()), Octave, false))
        std::copy(pcs.begin(), pcs.end(), list.Items.begin());
    return list;
}

// The numbers of a text of blank-separated decimals (" 0 2 4").
std::vector<int> numbersIn(const std::string &text)
{
    std::vector<int> numbers;
    std::istringstream in(text);
    for (int n; in >> n;)
        numbers.push_back(n);
    return numbers;
}

std::string setTextOf(std::span<const int> pcs) { return SetTextOf(listOf(pcs)); }

// The smallest, under less, of the rotations of the set and of its inversion, each transposed
// to start on 0: the prime form by one of the textbook rules.
template <typename Less> PitchClasses primeByRule(int mask, Less less)
{
    PitchClasses best;
    for (const bool inverted : {false, true}) {
        const PitchClasses sorted = pitchClassesOf(imageOf(mask, 0, inverted));
        const std::size_t n = sorted.size();
        for (std::size_t r = 0; r < n; ++r) {
            PitchClasses candidate(n);
            for (std::size_t i = 0; i < n; ++i)
                candidate[i] = reduced(sorted[(r + i) % n] - sorted[r]);
            if (best.empty() || less(candidate, best))
                best = std::move(candidate);
        }
    }
    return best;
}

PitchClasses fortePrime(int mask)
{
    return primeByRule(mask, [](const PitchClasses &a, const PitchClasses &b) {
        if (a.back() != b.back())
            return a.back() < b.back();
        return a < b;
    });
}

PitchClasses rahnPrime(int mask)
{
    return primeByRule(mask, [](const PitchClasses &a, const PitchClasses &b) {
        return std::lexicographical_compare(a.rbegin(), a.rend(), b.rbegin(), b.rend());
    });
}

int intervalClassOf(const PitchClasses &dyad)
{
    const int d = reduced(dyad[1] - dyad[0]);
    return std::min(d, Octave - d);
}

// The names of the catalogued classes of each size with their interval vectors.
struct VectorName {
    std::string vector;
    std::string name;
};

const std::vector<VectorName> &catalogueVectors(int cardinality)
{
    static const std::array<std::vector<VectorName>, 7> vectors = [] {
        std::array<std::vector<VectorName>, 7> built;
        RecordingOutput unused;
        SetOperations operations(unused);
        for (int n = 3; n <= 9; ++n) {
            for (const std::string_view row : SetClassCatalogue(n)) {
                const std::string primeText = " 0 " + std::string(row);
                built[static_cast<std::size_t>(n - 3)].push_back(
                    {operations.IntervalVectorText(primeText),
                     SetClassName(primeText, static_cast<std::uint8_t>(n))});
            }
        }
        return built;
    }();
    return vectors[static_cast<std::size_t>(cardinality - 3)];
}

std::optional<std::string> zPartnerOf(const std::string &vector, const std::string &name,
                                      int cardinality)
{
    if (cardinality < 3 || cardinality > 9)
        return std::nullopt;
    for (const VectorName &row : catalogueVectors(cardinality))
        if (row.vector == vector && row.name != name)
            return row.name;
    return std::nullopt;
}

// Operators that map the pitch classes of from onto those of to, Tn first, then TnI.
std::vector<std::string> operatorsBetween(int from, int to)
{
    return OperatorsWhere([&](int op) { return Applied(static_cast<PcMask>(from), op) == to; });
}

double roundedTo3(double value) { return std::round(value * 1000.0) / 1000.0; }

std::array<double, 6> dftMagnitudes(int mask)
{
    std::array<double, 6> magnitudes{};
    for (int k = 1; k <= 6; ++k) {
        double re = 0;
        double im = 0;
        for (const int pc : pitchClassesOf(mask)) {
            const double angle = 2 * std::numbers::pi * k * pc / Octave;
            re += std::cos(angle);
            im -= std::sin(angle);
        }
        magnitudes[static_cast<std::size_t>(k - 1)] = roundedTo3(std::hypot(re, im)) + 0.0;
    }
    return magnitudes;
}

std::string decimalText(double value) { return DecimalText(value, 3); }

// Writes a value with a writer for single items and a separator between list items.
template <typename Item, typename Join>
std::string joined(const std::vector<Item> &items, Join item, std::string_view separator)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += separator;
        text += item(items[i]);
    }
    return text;
}

std::string intText(int value) { return std::to_string(value); }

struct TextWriter {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(int value) const { return intText(value); }
    std::string operator()(const std::string &value) const { return value; }
    std::string operator()(const std::vector<int> &value) const { return joined(value, intText, " "); }
    std::string operator()(const std::vector<std::string> &value) const
    {
        return joined(value, [](const std::string &s) { return s; }, " ");
    }
    std::string operator()(const std::vector<double> &value) const
    {
        return joined(value, decimalText, " ");
    }
    std::string operator()(const NameList &value) const
    {
        if (value.names.empty())
            return "none";
        return joined(value.names, [](const std::string &s) { return s; }, ", ");
    }
};

struct JsonWriter {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(int value) const { return intText(value); }
    std::string operator()(const std::string &value) const { return JsonString(value); }
    std::string operator()(const std::vector<int> &value) const
    {
        return "[" + joined(value, intText, ", ") + "]";
    }
    std::string operator()(const std::vector<std::string> &value) const
    {
        return "[" + joined(value, JsonString, ", ") + "]";
    }
    std::string operator()(const std::vector<double> &value) const
    {
        return "[" + joined(value, decimalText, ", ") + "]";
    }
    std::string operator()(const NameList &value) const { return (*this)(value.names); }
};

template <std::size_t N> std::vector<double> decimals(const std::array<double, N> &values)
{
    return {values.begin(), values.end()};
}

CardValue optionalText(const std::optional<std::string> &text)
{
    if (text)
        return *text;
    return std::monostate{};
}

const CardField Fields[] = {
    {"set", [](const SetCard &c) -> CardValue { return c.set; }},
    {"cardinality", [](const SetCard &c) -> CardValue { return c.cardinality; }},
    {"normal_form", [](const SetCard &c) -> CardValue { return c.normal_form; }},
    {"prime_form", [](const SetCard &c) -> CardValue { return c.prime_form; }},
    {"forte_name", [](const SetCard &c) -> CardValue { return c.forte_name; }},
    {"forte_prime", [](const SetCard &c) -> CardValue { return c.forte_prime; }},
    {"rahn_prime", [](const SetCard &c) -> CardValue { return c.rahn_prime; }},
    {"tn_type", [](const SetCard &c) -> CardValue { return c.tn_type; }},
    {"common_names", [](const SetCard &c) -> CardValue { return NameList{c.common_names}; }},
    {"interval_vector",
     [](const SetCard &c) -> CardValue {
         return std::vector<int>(c.interval_vector.begin(), c.interval_vector.end());
     }},
    {"z_partner", [](const SetCard &c) { return optionalText(c.z_partner); }},
    {"complement", [](const SetCard &c) -> CardValue { return c.complement; }},
    {"m5_partner", [](const SetCard &c) -> CardValue { return c.m5_partner; }},
    {"operators", [](const SetCard &c) -> CardValue { return c.operators; }},
    {"tn_symmetry", [](const SetCard &c) -> CardValue { return c.tn_symmetry; }},
    {"tni_symmetry", [](const SetCard &c) -> CardValue { return c.tni_symmetry; }},
    {"forms", [](const SetCard &c) -> CardValue { return c.forms; }},
    {"dft_magnitudes", [](const SetCard &c) -> CardValue { return decimals(c.dft_magnitudes); }},
};

} // namespace

PitchClasses DistinctPitchClasses(std::span<const int> pcs)
{
    PitchClasses kept;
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
    const int mask = maskOf(pcs);
    const int n = std::popcount(static_cast<unsigned>(mask));
    if (n >= 3 && n <= 9) {
        // As PF names it: " 0 1 4 6 (4-Z15)".
        RecordingOutput unused;
        SetOperations operations(unused);
        const std::string prime = operations.PrimeFormText(setTextOf(pitchClassesOf(mask)));
        const auto open = prime.find('(');
        const auto close = prime.find(')', open);
        if (open == std::string::npos || close == std::string::npos)
            return {};
        return prime.substr(open + 1, close - open - 1);
    }
    if (n == 2)
        return "2-" + intText(intervalClassOf(pitchClassesOf(mask)));
    if (n == 10)
        return "10-" + intText(intervalClassOf(pitchClassesOf(AllPitchClasses & ~mask)));
    return intText(n) + "-1";
}

std::vector<int> InversionIndices(std::span<const int> pcs)
{
    RecordingOutput unused;
    SetOperations operations(unused);
    return numbersIn(operations.InversionalSymmetryText(setTextOf(DistinctPitchClasses(pcs))));
}

SetCard ComputeSetCard(std::span<const int> pcs)
{
    RecordingOutput unused;
    SetOperations ops(unused);
    SetCard card;
    card.set = DistinctPitchClasses(pcs);
    const std::string text = setTextOf(card.set);
    const int mask = maskOf(card.set);
    card.cardinality = static_cast<int>(card.set.size());
    card.normal_form = numbersIn(ops.NormalFormText(text));
    card.prime_form = numbersIn(ops.PrimeFormText(text));
    card.forte_name = SetClassNameOf(card.set);
    card.forte_prime = fortePrime(mask);
    card.rahn_prime = rahnPrime(mask);

    card.tn_symmetry = static_cast<int>(numbersIn(ops.TranspositionalSymmetryText(text)).size());
    card.tni_symmetry = static_cast<int>(numbersIn(ops.InversionalSymmetryText(text)).size());
    card.forms = 2 * Octave / (card.tn_symmetry + card.tni_symmetry);
    // A class with an inversional symmetry is its own inversion and carries no letter.
    card.tn_type = card.forte_name;
    if (card.tni_symmetry == 0) {
        const int forte = maskOf(card.forte_prime);
        bool transposesForte = false;
        for (int n = 0; n < Octave; ++n)
            transposesForte = transposesForte || imageOf(forte, n, false) == mask;
        card.tn_type += transposesForte ? "A" : "B";
    }

    const std::string vector = ops.IntervalVectorText(text);
    for (std::size_t i = 0; i < card.interval_vector.size() && i < vector.size(); ++i)
        card.interval_vector[i] = VectorDigitValue(vector[i]);
    card.z_partner = zPartnerOf(vector, card.forte_name, card.cardinality);
    card.complement = SetClassNameOf(numbersIn(ops.ComplementSet(text)));
    card.m5_partner = SetClassNameOf(numbersIn(ops.MultiplyBy5(text)));
    card.operators = operatorsBetween(maskOf(card.prime_form), mask);
    card.dft_magnitudes = dftMagnitudes(mask);
    for (const std::string_view name : CommonNamesOf(static_cast<PcMask>(mask)))
        card.common_names.emplace_back(name);
    return card;
}

std::span<const CardField> CardFields() { return Fields; }

std::string CardValueText(const CardValue &value) { return std::visit(TextWriter{}, value); }

std::string CardText(const SetCard &card)
{
    std::string text;
    for (const CardField &field : CardFields()) {
        const std::string value = CardValueText(field.value(card));
        text.append(field.key).append(":");
        if (!value.empty())
            text.append(" ").append(value);
        text += '\n';
    }
    return text;
}

std::string CardJson(const SetCard &card)
{
    std::string json = "{";
    for (const CardField &field : CardFields()) {
        if (json.size() > 1)
            json += ", ";
        json += JsonString(field.key) + ": " + std::visit(JsonWriter{}, field.value(card));
    }
    return json + "}\n";
}
