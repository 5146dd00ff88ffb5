#include "calc/contourreport.h"

#include "theory/contour.h"

#include <algorithm>

namespace {

// What the fields are worked out from: the cseg, and its reduction, once each.
struct ContourRecord {
    const PitchSequenceReading &sequence;
    Cseg cseg;
    ContourReduction reduction;
};

struct ContourRow {
    std::string_view key;
    std::string_view label;
    FieldValue (*value)(const ContourRecord &);
};

template <std::size_t N> std::vector<int> ints(const std::array<int, N> &values)
{
    return {values.begin(), values.end()};
}

std::string angled(const Cseg &c)
{
    return "<" + NumbersText(c) + ">";
}

// Which steps of the rule the cseg took, and whether the rule leaves other members of its
// class with other forms.
std::string primeFormRule(const Cseg &c)
{
    const MarvinLapradePrime prime = MarvinLaprade(c);
    std::string text(PrimeFormRule);
    if (prime.inverted && prime.retrograded)
        text += ": inverted ((m-1) - last < first) and retrograded (last < first)";
    else if (prime.inverted)
        text += ": inverted ((m-1) - last < first)";
    else if (prime.retrograded)
        text += ": retrograded (last < first)";
    else
        text += ": kept as it is";
    std::vector<Cseg> others;
    for (const Cseg &form : {Inversion(c), Retrograde(c), RetrogradeInversion(c)}) {
        Cseg other = MarvinLaprade(form).prime;
        if (other != prime.prime && std::find(others.begin(), others.end(), other) == others.end())
            others.push_back(std::move(other));
    }
    if (!others.empty()) {
        text += "; the rule gives other members of the class ";
        for (std::size_t i = 0; i < others.size(); ++i)
            text += (i ? " and " : "") + angled(others[i]);
    }
    return text;
}

// clang-format off
const ContourRow Rows[] = {
    {"read_as", "Read as", [](const ContourRecord &r) -> FieldValue {
         return accountText(r.sequence); }},
    {"cseg", "Contour (cseg)", [](const ContourRecord &r) -> FieldValue {
         return r.cseg; }},
    {"com", "Comparison matrix (COM)", [](const ContourRecord &r) -> FieldValue {
         return ComparisonMatrix(r.cseg); }},
    {"cas", "Contour adjacency series (CAS)", [](const ContourRecord &r) -> FieldValue {
         return AdjacencySeries(r.cseg); }},
    {"casv", "CAS vector (CASV: ups, downs)", [](const ContourRecord &r) -> FieldValue {
         return ints(AdjacencySeriesVector(r.cseg)); }},
    {"ccvi", "Contour class vector I (CCVI)", [](const ContourRecord &r) -> FieldValue {
         return ints(ClassVectorI(r.cseg)); }},
    {"ccvii", "Contour class vector II (CCVII)", [](const ContourRecord &r) -> FieldValue {
         return ints(ClassVectorII(r.cseg)); }},
    {"inversion", "Inversion", [](const ContourRecord &r) -> FieldValue {
         return Inversion(r.cseg); }},
    {"retrograde", "Retrograde", [](const ContourRecord &r) -> FieldValue {
         return Retrograde(r.cseg); }},
    {"retrograde_inversion", "Retrograde inversion", [](const ContourRecord &r) -> FieldValue {
         return RetrogradeInversion(r.cseg); }},
    {"prime_form", "Prime form (Marvin & Laprade)", [](const ContourRecord &r) -> FieldValue {
         return MarvinLaprade(r.cseg).prime; }},
    {"prime_form_rule", "Prime form rule", [](const ContourRecord &r) -> FieldValue {
         return primeFormRule(r.cseg); }},
    {"class_prime", "Class prime (least of P, I, R, RI)", [](const ContourRecord &r) -> FieldValue {
         return ClassPrime(r.cseg); }},
    {"reduction", "Reduction (Morris 1993)", [](const ContourRecord &r) -> FieldValue {
         return r.reduction.reduction; }},
    {"depth", "Depth (Morris 1993)", [](const ContourRecord &r) -> FieldValue {
         return r.reduction.depth; }},
};
// clang-format on

} // namespace

Fields ContourReportFields(const PitchSequenceReading &sequence, const PitchSequenceReading *with)
{
    const Cseg cseg = ContourOf(sequence.pitches);
    const ContourRecord record{sequence, cseg, MorrisReduction(cseg)};
    Fields fields;
    fields.reserve(std::size(Rows) + 5);
    for (const ContourRow &row : Rows)
        fields.push_back({row.key, row.label, row.value(record)});
    if (!with)
        return fields;
    const Cseg other = ContourOf(with->pitches);
    fields.push_back({"with_read_as", "Compared with, read as", accountText(*with)});
    fields.push_back({"with_cseg", "Compared with (cseg)", other});
    const auto similarity = Csim(record.cseg, other);
    if (similarity) {
        fields.push_back({"csim", "CSIM (Marvin & Laprade)",
                          FieldValue(std::to_string(similarity->agreeing) + "/" +
                                     std::to_string(similarity->comparisons))});
        fields.push_back(
            {"csim_value", "CSIM as a decimal",
             FieldValue(Decimal{double(similarity->agreeing) / similarity->comparisons})});
        fields.push_back({"csim_reason", "Why CSIM is not defined", FieldValue(NotApplicable{})});
        return fields;
    }
    const std::string reason =
        record.cseg.size() != other.size()
            ? "the contours have " + std::to_string(record.cseg.size()) + " and " +
                  std::to_string(other.size()) + " points; CSIM compares contours of one length"
            : std::string("a contour of one point has no comparisons to agree on");
    fields.push_back({"csim", "CSIM (Marvin & Laprade)", FieldValue(NotApplicable{})});
    fields.push_back({"csim_value", "CSIM as a decimal", FieldValue(NotApplicable{})});
    fields.push_back({"csim_reason", "Why CSIM is not defined", FieldValue(reason)});
    return fields;
}

std::string ContourFieldsText(const Fields &fields)
{
    return FieldsText(fields, EmptyList::None);
}
