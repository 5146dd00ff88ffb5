#include "card.h"

#include "commonnames.h"
#include "fieldrecord.h"
#include "setfacts.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

constexpr int Octave = 12;

int reduced(int pc) { return PitchClassSet::Reduced(pc); }

std::vector<int> membersOf(PitchClassSet set) { return set.MemberList(); }

double roundedTo3(double value) { return std::round(value * 1000.0) / 1000.0; }

// At run time: the standard library's trigonometry is not constexpr.
std::array<double, 6> dftMagnitudes(PitchClassSet set)
{
    std::array<double, 6> magnitudes{};
    for (int k = 1; k <= 6; ++k) {
        double re = 0;
        double im = 0;
        for (const int pc : set.Members()) {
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

std::vector<int> InversionIndices(std::span<const int> pcs) { return InversionIndices(PitchClassSet::Of(pcs)); }

SetCard ComputeSetCard(PitchClassSet set)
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
    card.operators = OperatorNames(facts.operatorsFromPrime);
    card.dft_magnitudes = dftMagnitudes(set);
    for (const std::string_view name : CommonNamesOf(set))
        card.common_names.emplace_back(name);
    return card;
}

SetCard ComputeSetCard(std::span<const int> pcs)
{
    SetCard card = ComputeSetCard(PitchClassSet::Of(pcs));
    card.set = DistinctPitchClasses(pcs);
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
