#include "theory/fields.h"

#include "theory/setclasses.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <type_traits>

namespace {

// A row's value reads its record; a row of a record the list owns (the card) may take its
// member rather than copy it, since each member is read by one row only or left in place.
template <typename Record, typename Source = const Record &> struct FieldRow {
    std::string_view key;
    std::string_view label;
    FieldShows shows;
    FieldValue (*value)(Source);
    std::string_view note = {};
};

template <typename Record, typename Source, std::size_t N>
Fields fieldsOf(const FieldRow<Record, Source> (&rows)[N], std::type_identity_t<Source> record)
{
    Fields fields;
    fields.reserve(N);
    for (const FieldRow<Record, Source> &row : rows)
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

// The triad's image under one transformation, root first; n/a for a set that is no triad.
template <NeoRiemann Transformation> FieldValue triadImage(SetCard &card)
{
    if (!card.triad)
        return NotApplicable{};
    return ints(RootPosition(Transformed(*card.triad, Transformation)));
}

template <typename Value> FieldValue ofScale(SetCard &card, Value value)
{
    if (!card.scale)
        return NotApplicable{};
    return value(*card.scale);
}

template <typename Value> FieldValue ofVoiceLeading(const SetRelations &r, Value value)
{
    if (!r.voice_leading)
        return NotApplicable{VoiceLeadingSizesDiffer};
    return value(*r.voice_leading);
}

template <typename Value> FieldValue ofPlr(const SetRelations &r, Value value)
{
    if (!r.plr)
        return NotApplicable{NotBothTriads};
    return value(*r.plr);
}

OperatorOffsets offsets(const FuzzyOffsets &offsets, bool inversion)
{
    return {inversion, {offsets.begin(), offsets.end()}};
}

// clang-format off
constexpr auto Set = FieldShows::Set;
constexpr auto Name = FieldShows::Name;
constexpr auto Vector = FieldShows::Vector;
constexpr auto Count = FieldShows::Count;
constexpr auto Other = FieldShows::Other;

const FieldRow<SetCard, SetCard &> CardRows[] = {
    {"set", "Set", Set, [](SetCard &c) -> FieldValue { return std::move(c.set); }},
    {"cardinality", "Cardinality", Count, [](SetCard &c) -> FieldValue { return c.cardinality; }},
    {"normal_form", "Normal form", Set, [](SetCard &c) -> FieldValue { return std::move(c.normal_form); }},
    {"prime_form", "Prime form (PF key)", Set,
     [](SetCard &c) -> FieldValue { return std::move(c.prime_form); }},
    {"forte_name", "Forte name", Name, [](SetCard &c) -> FieldValue { return std::move(c.forte_name); }},
    {"forte_prime", "Prime form (Forte)", Set, [](SetCard &c) -> FieldValue { return std::move(c.forte_prime); }},
    {"rahn_prime", "Prime form (Rahn)", Set, [](SetCard &c) -> FieldValue { return std::move(c.rahn_prime); }},
    {"tn_type", "Tn-type", Name, [](SetCard &c) -> FieldValue { return std::move(c.tn_type); }},
    {"common_names", "Common names", Name,
     [](SetCard &c) -> FieldValue { return NameList{std::move(c.common_names)}; }},
    {"interval_vector", "Interval vector", Vector,
     [](SetCard &c) -> FieldValue { return ints(c.interval_vector); }},
    {"z_partner", "Z-partner", Name, [](SetCard &c) -> FieldValue {
         if (c.z_partner)
             return *c.z_partner;
         return NoneHolds{};
     }},
    {"complement", "Complement", Name, [](SetCard &c) -> FieldValue { return std::move(c.complement); }},
    {"m5_partner", "M5-partner", Name, [](SetCard &c) -> FieldValue { return std::move(c.m5_partner); }},
    {"operators", "Operators mapping the prime form (Forte) onto the set", Other,
     [](SetCard &c) -> FieldValue { return std::move(c.operators); },
     "Each operator maps the prime form (Forte) onto the set."},
    {"tn_symmetry", "Tn symmetries", Count, [](SetCard &c) -> FieldValue { return c.tn_symmetry; }},
    {"tni_symmetry", "TnI symmetries", Count, [](SetCard &c) -> FieldValue { return c.tni_symmetry; }},
    {"forms", "Distinct forms", Count, [](SetCard &c) -> FieldValue { return c.forms; }},
    {"triad", "Consonant triad", Other, [](SetCard &c) -> FieldValue {
         if (c.triad)
             return std::move(c.triad_name);
         return NotApplicable{};
     }},
    {"p", "P (parallel)", Set, &triadImage<NeoRiemann::P>},
    {"l", "L (leading-tone exchange)", Set, &triadImage<NeoRiemann::L>},
    {"r", "R (relative)", Set, &triadImage<NeoRiemann::R>},
    {"n", "N = RLP (Nebenverwandt)", Set, &triadImage<NeoRiemann::N>},
    {"s", "S = LPR (slide)", Set, &triadImage<NeoRiemann::S>},
    {"h", "H = LPL (hexatonic pole)", Set, &triadImage<NeoRiemann::H>},
    {"collections", "Referential collections (Straus)", Other,
     [](SetCard &c) -> FieldValue { return AnswerList{std::move(c.collections)}; }},
    {"maximally_even", "Maximally even (Clough & Douthett)", Other, [](SetCard &c) {
         return ofScale(c, [](const ScaleProperties &s) -> FieldValue { return s.maximally_even; });
     }},
    {"myhill", "Myhill's property", Other, [](SetCard &c) {
         return ofScale(c, [](const ScaleProperties &s) -> FieldValue { return s.myhill; });
     }},
    {"propriety", "Propriety (Rothenberg)", Other, [](SetCard &c) {
         return ofScale(c, [](const ScaleProperties &s) -> FieldValue {
             return std::string(ProprietyText(s.propriety));
         });
     }},
    {"interval_spectrum", "Interval spectrum (the sizes of each step)", Other, [](SetCard &c) {
         return ofScale(c, [](ScaleProperties &s) -> FieldValue { return std::move(s.spectrum); });
     }},
    {"dft_magnitudes", "DFT magnitudes |f1|..|f6|", Vector,
     [](SetCard &c) -> FieldValue { return decimals(c.dft_magnitudes); }},
    {"dft_phases", "DFT phases of f1..f6 (pitch-class units)", Vector, [](SetCard &c) -> FieldValue {
         std::vector<std::optional<Decimal>> phases;
         for (const std::optional<double> &phase : c.dft_phases)
             phases.push_back(phase ? std::optional<Decimal>(Decimal{*phase}) : std::nullopt);
         return phases;
     }},
    {"dft_squared", "DFT squared magnitudes |f1|^2..|f6|^2", Vector,
     [](SetCard &c) -> FieldValue { return decimals(c.dft_squared); }},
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
    {"vl_l1", "Smallest voice leading, L1 (sum of the moves)", Count, [](const SetRelations &r) {
         return ofVoiceLeading(r, [](const VoiceLeadingRelations &v) -> FieldValue { return v.l1.exact_size; });
     }},
    {"vl_l1_moves", "Minimal voice leadings, L1", Other, [](const SetRelations &r) {
         return ofVoiceLeading(r, [](const VoiceLeadingRelations &v) -> FieldValue { return v.l1.leadings; });
     }},
    {"vl_l2", "Smallest voice leading, L2 (Euclidean)", Other, [](const SetRelations &r) {
         return ofVoiceLeading(r, [](const VoiceLeadingRelations &v) -> FieldValue { return Decimal{v.l2.size}; });
     }},
    {"vl_l2_moves", "Minimal voice leadings, L2", Other, [](const SetRelations &r) {
         return ofVoiceLeading(r, [](const VoiceLeadingRelations &v) -> FieldValue { return v.l2.leadings; });
     }},
    {"vl_linf", "Smallest voice leading, L-infinity (the largest move)", Count, [](const SetRelations &r) {
         return ofVoiceLeading(r, [](const VoiceLeadingRelations &v) -> FieldValue { return v.linf.exact_size; });
     }},
    {"vl_linf_moves", "Minimal voice leadings, L-infinity", Other, [](const SetRelations &r) {
         return ofVoiceLeading(r, [](const VoiceLeadingRelations &v) -> FieldValue { return v.linf.leadings; });
     }},
    {"fuzzy_tn", "Fuzzy transposition: offsets of Y from TnX (Straus)", Other, [](const SetRelations &r) {
         return ofVoiceLeading(r, [](const VoiceLeadingRelations &v) -> FieldValue { return offsets(v.fuzzy_tn, false); });
     }},
    {"fuzzy_tni", "Fuzzy inversion: offsets of Y from TnIX (Straus)", Other, [](const SetRelations &r) {
         return ofVoiceLeading(r, [](const VoiceLeadingRelations &v) -> FieldValue { return offsets(v.fuzzy_tni, true); });
     }},
    {"plr_distance", "PLR distance", Count, [](const SetRelations &r) {
         return ofPlr(r, [](const PlrPaths &p) -> FieldValue { return p.distance; });
     }},
    {"plr_paths", "Shortest PLR paths (read left to right)", Other, [](const SetRelations &r) {
         return ofPlr(r, [](const PlrPaths &p) -> FieldValue { return p.words; });
     }},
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

// Writes a value onto the end of out, as the text forms write it, with no text of its own for
// each item: a batch writes thousands of cards.
struct TextWriter {
    EmptyList empty;
    std::string &out;

    void number(int n) const
    {
        char digits[12];
        out.append(digits, std::to_chars(digits, std::end(digits), n).ptr);
    }
    void numbers(const std::vector<int> &values) const
    {
        each(values, " ", [&](int n) { number(n); });
    }
    // The items with separator between them, each by write.
    template <typename Items, typename Write>
    void each(const Items &items, std::string_view separator, Write write) const
    {
        bool first = true;
        for (const auto &item : items) {
            if (!first)
                out += separator;
            first = false;
            write(item);
        }
    }
    // A list of answers: "none" for none where the form writes it so.
    template <typename Items, typename Write>
    void list(const Items &items, std::string_view separator, Write write) const
    {
        if (items.empty() && empty == EmptyList::None)
            out += "none";
        each(items, separator, write);
    }

    void operator()(NotApplicable value) const
    {
        out += "n/a";
        if (!value.why.empty())
            out.append(" (").append(value.why).append(")");
    }
    void operator()(NoneHolds) const { out += "none"; }
    void operator()(bool value) const { out += value ? "yes" : "no"; }
    void operator()(int value) const { number(value); }
    void operator()(Decimal value) const { out += DecimalText(value.value); }
    void operator()(const std::string &value) const { out += value; }
    void operator()(const std::vector<int> &value) const
    {
        list(value, " ", [&](int n) { number(n); });
    }
    void operator()(const std::vector<std::string> &value) const
    {
        list(value, " ", [&](const std::string &item) { out += item.empty() ? "\"\"" : item; });
    }
    void operator()(const std::vector<Decimal> &value) const
    {
        list(value, " ", [&](Decimal d) { out += DecimalText(d.value); });
    }
    void operator()(const MatrixValue &value) const { out += matrixText(*value); }
    void operator()(const NameList &value) const
    {
        if (value.names.empty())
            out += "none";
        each(value.names, ", ", [&](const std::string &name) { out += name; });
    }
    void operator()(const std::vector<std::vector<int>> &value) const
    {
        list(value, " | ", [&](const std::vector<int> &row) { numbers(row); });
    }
    void operator()(const std::vector<std::optional<Decimal>> &value) const
    {
        list(value, " ", [&](const std::optional<Decimal> &d) {
            out += d ? DecimalText(d->value) : std::string("n/a");
        });
    }
    void operator()(const std::vector<VoiceLeading> &value) const
    {
        list(value, " | ", [&](const VoiceLeading &leading) { out += VoiceLeadingText(leading); });
    }
    void operator()(const AnswerList &value) const
    {
        if (value.answers.empty())
            out += "none";
        each(value.answers, " ", [&](const std::string &answer) { out += answer; });
    }
    void operator()(const OperatorOffsets &value) const
    {
        list(value.offsets, ", ", [&](const FuzzyOffset &o) {
            out += 'T';
            number(o.n);
            out += value.inversion ? "I (" : " (";
            number(o.offset);
            out += ')';
        });
    }
};

template <typename Record, typename Source, std::size_t N>
std::optional<NamedField> namedIn(const FieldRow<Record, Source> (&rows)[N], std::string_view name)
{
    const auto same = [](std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            const auto lower = [](char c) {
                return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
            };
            return lower(x) == lower(y);
        });
    };
    for (const FieldRow<Record, Source> &row : rows)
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

std::vector<std::string> FieldClassNames(const Field &field)
{
    std::vector<std::string> names;
    const auto named = FieldNamed(field.key);
    if (!named || named->shows != FieldShows::Name)
        return names;
    const auto add = [&](const std::string &name) {
        if (ParseForteName(name))
            names.push_back(name);
    };
    if (const auto *name = std::get_if<std::string>(&field.value))
        add(*name);
    else if (const auto *list = std::get_if<std::vector<std::string>>(&field.value))
        for (const std::string &name : *list)
            add(name);
    return names;
}

Fields CardFields(SetCard card)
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
    std::string text;
    std::visit(TextWriter{empty, text}, value);
    return text;
}

std::vector<std::string> FieldValueLines(const FieldValue &value, EmptyList empty)
{
    if (const auto *leadings = std::get_if<std::vector<VoiceLeading>>(&value);
        leadings && !leadings->empty()) {
        std::vector<std::string> lines;
        for (const VoiceLeading &leading : *leadings)
            lines.push_back(FieldValueText(std::vector<VoiceLeading>{leading}, empty));
        return lines;
    }
    return {FieldValueText(value, empty)};
}

std::string FieldsText(const Fields &fields, EmptyList empty)
{
    std::string text;
    const TextWriter writer{empty, text};
    for (const Field &field : fields) {
        text.append(field.key).append(":");
        if (std::holds_alternative<MatrixValue>(field.value)) {
            text += '\n';
            std::visit(writer, field.value);
            continue;
        }
        // A value written as nothing (the empty set's forms) leaves no blank after the colon.
        text += ' ';
        const std::size_t start = text.size();
        std::visit(writer, field.value);
        if (text.size() == start)
            text.pop_back();
        text += '\n';
    }
    return text;
}

std::string CardText(SetCard card)
{
    return FieldsText(CardFields(std::move(card)), EmptyList::Blank);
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
