#include "theory/fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

template <typename Record> struct FieldRow {
    std::string_view key;
    std::string_view label;
    FieldShows shows;
    FieldValue (*value)(const Record &);
    std::string_view note = {};
};

template <typename Record, std::size_t N>
Fields fieldsOf(const FieldRow<Record> (&rows)[N], const Record &record)
{
    Fields fields;
    fields.reserve(N);
    for (const FieldRow<Record> &row : rows)
        fields.push_back({row.key, row.label, row.value(record), row.note});
    return fields;
}

template <typename Items> std::vector<int> ints(const Items &items)
{
    return {items.begin(), items.end()};
}

template <typename Items> std::vector<Decimal> decimals(const Items &items)
{
    std::vector<Decimal> values;
    for (const double value : items)
        values.push_back({value});
    return values;
}

template <typename T> FieldValue orNotApplicable(const std::optional<T> &value)
{
    if (value)
        return *value;
    return NotApplicable{};
}

FieldValue decimalOrNotApplicable(const std::optional<double> &value)
{
    if (value)
        return Decimal{*value};
    return NotApplicable{};
}

// clang-format off
constexpr auto Set = FieldShows::Set;
constexpr auto Name = FieldShows::Name;
constexpr auto Vector = FieldShows::Vector;
constexpr auto Count = FieldShows::Count;
constexpr auto Other = FieldShows::Other;

const FieldRow<SetCard> CardRows[] = {
    {"set", "Set", Set, [](const SetCard &c) -> FieldValue { return c.set; }},
    {"cardinality", "Cardinality", Count, [](const SetCard &c) -> FieldValue { return c.cardinality; }},
    {"normal_form", "Normal form", Set, [](const SetCard &c) -> FieldValue { return c.normal_form; }},
    {"prime_form", "Prime form (PF key)", Set,
     [](const SetCard &c) -> FieldValue { return c.prime_form; }},
    {"forte_name", "Forte name", Name, [](const SetCard &c) -> FieldValue { return c.forte_name; }},
    {"forte_prime", "Prime form (Forte)", Set, [](const SetCard &c) -> FieldValue { return c.forte_prime; }},
    {"rahn_prime", "Prime form (Rahn)", Set, [](const SetCard &c) -> FieldValue { return c.rahn_prime; }},
    {"tn_type", "Tn-type", Name, [](const SetCard &c) -> FieldValue { return c.tn_type; }},
    {"common_names", "Common names", Name,
     [](const SetCard &c) -> FieldValue { return NameList{c.common_names}; }},
    {"interval_vector", "Interval vector", Vector,
     [](const SetCard &c) -> FieldValue { return ints(c.interval_vector); }},
    {"z_partner", "Z-partner", Name, [](const SetCard &c) -> FieldValue {
         if (c.z_partner)
             return *c.z_partner;
         return NoneHolds{};
     }},
    {"complement", "Complement", Name, [](const SetCard &c) -> FieldValue { return c.complement; }},
    {"m5_partner", "M5-partner", Name, [](const SetCard &c) -> FieldValue { return c.m5_partner; }},
    {"operators", "Operators mapping the prime form (Forte) onto the set", Other,
     [](const SetCard &c) -> FieldValue { return c.operators; },
     "Each operator maps the prime form (Forte) onto the set."},
    {"tn_symmetry", "Tn symmetries", Count, [](const SetCard &c) -> FieldValue { return c.tn_symmetry; }},
    {"tni_symmetry", "TnI symmetries", Count, [](const SetCard &c) -> FieldValue { return c.tni_symmetry; }},
    {"forms", "Distinct forms", Count, [](const SetCard &c) -> FieldValue { return c.forms; }},
    {"dft_magnitudes", "DFT magnitudes |f1|..|f6|", Vector,
     [](const SetCard &c) -> FieldValue { return decimals(c.dft_magnitudes); }},
};

const FieldRow<SetRelations> RelationRows[] = {
    {"operators", "Operators mapping the set onto the other", Other,
     [](const SetRelations &r) -> FieldValue { return r.operators; }},
    {"z_related", "Z-related", Other, [](const SetRelations &r) -> FieldValue { return r.z_related; }},
    {"m_related", "M-related", Other, [](const SetRelations &r) -> FieldValue { return r.m_related; }},
    {"complement_related", "Complement-related", Other,
     [](const SetRelations &r) -> FieldValue { return r.complement_related; }},
    {"common", "Common pitch classes", Set, [](const SetRelations &r) -> FieldValue { return r.common; }},
    {"embeddings", "Embeddings of the set in the other", Count,
     [](const SetRelations &r) { return orNotApplicable(r.embeddings); }},
    {"inclusion_operators", "Operators mapping the set into the other", Other,
     [](const SetRelations &r) -> FieldValue { return r.inclusion_operators; }},
    {"forte_relations", "Forte's R relations", Other,
     [](const SetRelations &r) { return orNotApplicable(r.forte_relations); }},
    // "K", "Kh" or, when the relation applies and neither holds, "none".
    {"set_complex", "Set complex (K, Kh)", Other, [](const SetRelations &r) -> FieldValue {
         if (r.set_complex && r.set_complex->empty())
             return std::string("none");
         return orNotApplicable(r.set_complex);
     }},
    {"sim", "SIM (Morris)", Count, [](const SetRelations &r) -> FieldValue { return r.sim; }},
    {"asim", "ASIM (Morris)", Other, [](const SetRelations &r) { return decimalOrNotApplicable(r.asim); }},
    {"asim_fraction", "ASIM as a fraction", Other,
     [](const SetRelations &r) { return orNotApplicable(r.asim_fraction); }},
    {"icvsim", "IcVSIM (Isaacson)", Other,
     [](const SetRelations &r) -> FieldValue { return Decimal{r.icvsim}; }},
    {"rel", "REL (Lewin)", Other, [](const SetRelations &r) { return decimalOrNotApplicable(r.rel); }},
};

// A property only a twelve-tone row has: n/a for a shorter segment.
template <typename Value> FieldValue ofRow(const RowProperties &p, const Value &value)
{
    if (!p.IsRow())
        return NotApplicable{};
    return value;
}

const FieldRow<RowProperties> RowRows[] = {
    {"kind", "Kind", Other, [](const RowProperties &p) -> FieldValue { return RowOrSegment(p.row.size()); }},
    {"matrix", "Matrix", Other,
     [](const RowProperties &p) -> FieldValue {
         return MatrixValue{std::make_shared<const SegmentMatrix>(p.matrix)};
     }},
    {"row", "Pitch classes in order", Set, [](const RowProperties &p) -> FieldValue { return p.row; }},
    {"intervals", "Intervals", Vector, [](const RowProperties &p) -> FieldValue { return p.intervals; }},
    {"all_interval", "All-interval", Other, [](const RowProperties &p) { return ofRow(p, p.all_interval); }},
    {"p_combinatorial", "P-combinatorial under", Other,
     [](const RowProperties &p) { return ofRow(p, p.p_combinatorial); }},
    {"i_combinatorial", "I-combinatorial under", Other,
     [](const RowProperties &p) { return ofRow(p, p.i_combinatorial); }},
    {"r_combinatorial", "R-combinatorial under", Other,
     [](const RowProperties &p) { return ofRow(p, p.r_combinatorial); }},
    {"ri_combinatorial", "RI-combinatorial under", Other,
     [](const RowProperties &p) { return ofRow(p, p.ri_combinatorial); }},
    {"all_combinatorial", "All-combinatorial hexachord (Babbitt)", Other,
     [](const RowProperties &p) { return ofRow(p, orNotApplicable(p.all_combinatorial)); }},
    {"derived", "Derived from", Name, [](const RowProperties &p) { return ofRow(p, p.derived); }},
    {"twelve_tone_reason", "Why the row properties are n/a", Other,
     [](const RowProperties &p) -> FieldValue {
         if (p.IsRow())
             return NotApplicable{};
         return "a " + RowOrSegment(p.row.size()) +
                " is not a twelve-tone row: the all-interval property, combinatoriality (of a "
                "hexachord with its complement) and derivation are properties of rows";
     }},
    {"invariances_fixed_zero", "Forms mapping it onto itself (fixed zero)", Other,
     [](const RowProperties &p) -> FieldValue { return p.invariances_fixed_zero; }},
    {"invariances_movable_zero", "Forms mapping it onto itself (movable zero)", Other,
     [](const RowProperties &p) -> FieldValue { return p.invariances_movable_zero; }},
};

// A forms mapping: the row, and the segment it is mapped onto.
struct MappingRecord {
    const RowProperties &row;
    std::span<const int> to;
};

const FieldRow<MappingRecord> MappingRows[] = {
    {"to", "Mapped onto", Set, [](const MappingRecord &r) -> FieldValue { return ints(r.to); }},
    {"forms_fixed_zero", "Forms mapping it onto that (fixed zero)", Other,
     [](const MappingRecord &r) -> FieldValue {
         return FormsMapping(r.row.row, r.to, Labelling::FixedZero, r.row.searched);
     }},
    {"forms_movable_zero", "Forms mapping it onto that (movable zero)", Other,
     [](const MappingRecord &r) -> FieldValue {
         return FormsMapping(r.row.row, r.to, Labelling::MovableZero, r.row.searched);
     }},
};

// A rotational array and how its rows were transposed.
struct ArrayRecord {
    const RowProperties &row;
    ArrayTransposition transposition;
    RotationalArray array;
};

const FieldRow<ArrayRecord> ArrayRows[] = {
    {"array_transposition", "Rows of the array", Other, [](const ArrayRecord &r) -> FieldValue {
         switch (r.transposition) {
         case ArrayTransposition::ToFirst:
             return "each rotation transposed to begin on " + std::to_string(r.row.row.front()) +
                    ", the first pitch class";
         case ArrayTransposition::Untransposed:
             return std::string("the rotations, untransposed");
         case ArrayTransposition::ToZero:
             return std::string("each rotation transposed to begin on 0");
         }
         return NotApplicable{};
     }},
    {"rotational_array", "Rotational array", Other,
     [](const ArrayRecord &r) -> FieldValue { return r.array.rows; }},
    {"verticals", "Verticals (its columns as sets)", Other,
     [](const ArrayRecord &r) -> FieldValue { return r.array.verticals; }},
    {"vertical_names", "Set classes of the verticals", Other,
     [](const ArrayRecord &r) -> FieldValue { return r.array.vertical_names; }},
};
// clang-format on

constexpr int CellWidth = 5;

// Appends text right-aligned in a cell.
void appendPadded(std::string &out, std::string_view text)
{
    out.append(static_cast<std::size_t>(std::max(0, CellWidth - int(text.size()))), ' ')
        .append(text);
}

std::string matrixText(const SegmentMatrix &m)
{
    static constexpr std::string_view Numbers[] = {"0", "1", "2", "3", "4",  "5",
                                                   "6", "7", "8", "9", "10", "11"};
    const std::size_t n = m.cells.size();
    std::string text;
    text.reserve((n + 2) * ((n + 2) * CellWidth + 1));
    const auto labels = [&](const std::vector<std::string> &row) {
        appendPadded(text, "");
        for (const std::string &label : row)
            appendPadded(text, label);
        text += '\n';
    };
    labels(m.top);
    for (std::size_t i = 0; i < n; ++i) {
        appendPadded(text, m.left[i]);
        for (const int pc : m.cells[i])
            appendPadded(text, Numbers[static_cast<std::size_t>(pc)]);
        appendPadded(text, m.right[i]);
        text += '\n';
    }
    labels(m.bottom);
    return text;
}

struct TextWriter {
    EmptyList empty;

    std::string list(std::string text) const
    {
        return text.empty() && empty == EmptyList::None ? "none" : text;
    }
    std::string operator()(NotApplicable) const { return "n/a"; }
    std::string operator()(NoneHolds) const { return "none"; }
    std::string operator()(bool value) const { return value ? "yes" : "no"; }
    std::string operator()(int value) const { return std::to_string(value); }
    std::string operator()(Decimal value) const { return DecimalText(value.value); }
    std::string operator()(const std::string &value) const { return value; }
    std::string operator()(const std::vector<int> &value) const { return list(NumbersText(value)); }
    std::string operator()(const std::vector<std::string> &value) const
    {
        return list(Joined(value, " ", [](const std::string &name) { return name; }));
    }
    std::string operator()(const std::vector<Decimal> &value) const
    {
        return list(Joined(value, " ", [](Decimal d) { return DecimalText(d.value); }));
    }
    std::string operator()(const MatrixValue &value) const { return matrixText(*value); }
    std::string operator()(const std::vector<std::vector<int>> &value) const
    {
        return list(
            Joined(value, " | ", [](const std::vector<int> &row) { return NumbersText(row); }));
    }
    std::string operator()(const NameList &value) const
    {
        if (value.names.empty())
            return "none";
        return Joined(value.names, ", ", [](const std::string &name) { return name; });
    }
};

template <typename Record, std::size_t N>
std::optional<NamedField> namedIn(const FieldRow<Record> (&rows)[N], std::string_view name)
{
    const auto same = [](std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            const auto lower = [](char c) {
                return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
            };
            return lower(x) == lower(y);
        });
    };
    for (const FieldRow<Record> &row : rows)
        if (same(row.key, name) || same(row.label, name))
            return NamedField{row.key, row.label, row.shows};
    return std::nullopt;
}

} // namespace

std::optional<NamedField> FieldNamed(std::string_view name)
{
    if (auto field = namedIn(CardRows, name))
        return field;
    if (auto field = namedIn(RelationRows, name))
        return field;
    if (auto field = namedIn(RowRows, name))
        return field;
    if (auto field = namedIn(MappingRows, name))
        return field;
    return namedIn(ArrayRows, name);
}

Fields CardFields(const SetCard &card)
{
    return fieldsOf(CardRows, card);
}

Fields RelationFields(const SetRelations &relations)
{
    return fieldsOf(RelationRows, relations);
}

Fields RowFields(const RowProperties &row)
{
    return fieldsOf(RowRows, row);
}

Fields FormsMappingFields(const RowProperties &row, std::span<const int> to)
{
    return fieldsOf(MappingRows, MappingRecord{row, to});
}

Fields RotationalArrayFields(const RowProperties &row, ArrayTransposition transposition)
{
    return fieldsOf(ArrayRows,
                    ArrayRecord{row, transposition, RotationalArrayOf(row.row, transposition)});
}

std::string DecimalText(double value)
{
    static_assert(DecimalPlaces == 3);
    constexpr double Scale = 1000;
    const double scaled = std::round(value * Scale);
    // No "-0.000" for a value that rounds to zero.
    if (scaled == 0)
        value = 0;
    char digits[64];
    // A measure already rounded to the places written (the nearest double to k / 1000) reads
    // k at once: its exact value lies far closer to k / 1000 than to any other rounding.
    if (scaled / Scale == value && std::abs(scaled) < 1e15) {
        const auto k = static_cast<long long>(scaled);
        const unsigned long long whole = static_cast<unsigned long long>(k < 0 ? -k : k);
        char *at = digits;
        if (k < 0)
            *at++ = '-';
        at = std::to_chars(at, digits + sizeof digits, whole / 1000).ptr;
        const auto places = static_cast<unsigned>(whole % 1000);
        *at++ = '.';
        *at++ = static_cast<char>('0' + places / 100);
        *at++ = static_cast<char>('0' + places / 10 % 10);
        *at++ = static_cast<char>('0' + places % 10);
        return std::string(digits, at);
    }
    std::snprintf(digits, sizeof digits, "%.*f", DecimalPlaces, value);
    return digits;
}

std::string FieldValueText(const FieldValue &value, EmptyList empty)
{
    return std::visit(TextWriter{empty}, value);
}

std::string FieldsText(const Fields &fields, EmptyList empty)
{
    std::string text;
    for (const Field &field : fields) {
        const std::string value = FieldValueText(field.value, empty);
        text.append(field.key).append(":");
        if (std::holds_alternative<MatrixValue>(field.value))
            text.append("\n").append(value);
        else
            text.append(value.empty() ? "" : " ").append(value).append("\n");
    }
    return text;
}

std::string CardText(const SetCard &card)
{
    return FieldsText(CardFields(card), EmptyList::Blank);
}

std::string RelationsText(const SetRelations &relations)
{
    return FieldsText(RelationFields(relations), EmptyList::None);
}

std::string ComparisonText(const SetCard &x, std::span<const int> y)
{
    return CardText(x) + "\n" + std::string(WithKey) + ": " + NumbersText(DistinctPitchClasses(y)) +
           "\n" + RelationsText(RelateSets(x.set, y));
}

std::string RowText(const RowProperties &row)
{
    return FieldsText(RowFields(row), EmptyList::None);
}

std::string RowPropertiesText(const RowProperties &row)
{
    Fields fields = RowFields(row);
    const auto matrix = std::find_if(fields.begin(), fields.end(), [](const Field &field) {
        return std::holds_alternative<MatrixValue>(field.value);
    });
    fields.erase(fields.begin(), matrix + 1);
    return FieldsText(fields, EmptyList::None);
}
