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
    FieldShows shows; // Set: a sequence, which a copied line reads back as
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
         return accountText(r.sequence); }, FieldShows::Other},
    {"cseg", "Contour (cseg)", [](const ContourRecord &r) -> FieldValue {
         return r.cseg; }, FieldShows::Set},
    {"com", "Comparison matrix (COM)", [](const ContourRecord &r) -> FieldValue {
         return ComparisonMatrix(r.cseg); }, FieldShows::Other},
    {"cas", "Contour adjacency series (CAS)", [](const ContourRecord &r) -> FieldValue {
         return AdjacencySeries(r.cseg); }, FieldShows::Other},
    {"casv", "CAS vector (CASV: ups, downs)", [](const ContourRecord &r) -> FieldValue {
         return ints(AdjacencySeriesVector(r.cseg)); }, FieldShows::Vector},
    {"ccvi", "Contour class vector I (CCVI)", [](const ContourRecord &r) -> FieldValue {
         return ints(ClassVectorI(r.cseg)); }, FieldShows::Vector},
    {"ccvii", "Contour class vector II (CCVII)", [](const ContourRecord &r) -> FieldValue {
         return ints(ClassVectorII(r.cseg)); }, FieldShows::Vector},
    {"inversion", "Inversion", [](const ContourRecord &r) -> FieldValue {
         return Inversion(r.cseg); }, FieldShows::Set},
    {"retrograde", "Retrograde", [](const ContourRecord &r) -> FieldValue {
         return Retrograde(r.cseg); }, FieldShows::Set},
    {"retrograde_inversion", "Retrograde inversion", [](const ContourRecord &r) -> FieldValue {
         return RetrogradeInversion(r.cseg); }, FieldShows::Set},
    {"prime_form", "Prime form (Marvin & Laprade)", [](const ContourRecord &r) -> FieldValue {
         return MarvinLaprade(r.cseg).prime; }, FieldShows::Set},
    {"prime_form_rule", "Prime form rule", [](const ContourRecord &r) -> FieldValue {
         return primeFormRule(r.cseg); }, FieldShows::Other},
    {"class_prime", "Class prime (least of P, I, R, RI)", [](const ContourRecord &r) -> FieldValue {
         return ClassPrime(r.cseg); }, FieldShows::Set},
    {"reduction", "Reduction (Morris 1993)", [](const ContourRecord &r) -> FieldValue {
         return r.reduction.reduction; }, FieldShows::Set},
    {"depth", "Depth (Morris 1993)", [](const ContourRecord &r) -> FieldValue {
         return r.reduction.depth; }, FieldShows::Count},
};
// clang-format on

// The fields of a comparison with a second sequence.
constexpr NamedField WithReadAs{"with_read_as", "Compared with, read as", FieldShows::Other};
constexpr NamedField WithCseg{"with_cseg", "Compared with (cseg)", FieldShows::Set};
constexpr NamedField CsimField{"csim", "CSIM (Marvin & Laprade)", FieldShows::Other};
constexpr NamedField CsimValue{"csim_value", "CSIM as a decimal", FieldShows::Other};
constexpr NamedField CsimReason{"csim_reason", "Why CSIM is not defined", FieldShows::Other};
constexpr const NamedField *ComparisonFields[] = {&WithReadAs, &WithCseg, &CsimField, &CsimValue,
                                                  &CsimReason};

bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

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
    fields.push_back({WithReadAs.key, WithReadAs.label, accountText(*with)});
    fields.push_back({WithCseg.key, WithCseg.label, other});
    const auto similarity = Csim(record.cseg, other);
    if (similarity) {
        fields.push_back({CsimField.key, CsimField.label,
                          FieldValue(std::to_string(similarity->agreeing) + "/" +
                                     std::to_string(similarity->comparisons))});
        fields.push_back(
            {CsimValue.key, CsimValue.label,
             FieldValue(Decimal{double(similarity->agreeing) / similarity->comparisons})});
        fields.push_back({CsimReason.key, CsimReason.label, FieldValue(NotApplicable{})});
        return fields;
    }
    const std::string reason =
        record.cseg.size() != other.size()
            ? "the contours have " + std::to_string(record.cseg.size()) + " and " +
                  std::to_string(other.size()) + " points; CSIM compares contours of one length"
            : std::string("a contour of one point has no comparisons to agree on");
    fields.push_back({CsimField.key, CsimField.label, FieldValue(NotApplicable{})});
    fields.push_back({CsimValue.key, CsimValue.label, FieldValue(NotApplicable{})});
    fields.push_back({CsimReason.key, CsimReason.label, FieldValue(reason)});
    return fields;
}

std::string ContourFieldsText(const Fields &fields)
{
    return FieldsText(fields, EmptyList::None);
}

std::optional<NamedField> ContourFieldNamed(std::string_view name)
{
    for (const ContourRow &row : Rows)
        if (sameIgnoringCase(name, row.key) || sameIgnoringCase(name, row.label))
            return NamedField{row.key, row.label, row.shows};
    for (const NamedField *field : ComparisonFields)
        if (sameIgnoringCase(name, field->key) || sameIgnoringCase(name, field->label))
            return *field;
    return std::nullopt;
}
