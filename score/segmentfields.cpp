#include "score/segmentfields.h"

#include "theory/contour.h"
#include "theory/setclasses.h"

#include <algorithm>
#include <cstdio>
#include <map>

const SegmentFieldInfo &InfoOf(SegmentField field)
{
    return SegmentFieldList[static_cast<std::size_t>(field)];
}

std::vector<SegmentField> ShownSegmentFields(SegmentForm form, SegmentBy by, bool severalFiles,
                                             bool contour)
{
    std::vector<SegmentField> fields;
    for (const SegmentFieldInfo &info : SegmentFieldList) {
        bool shown = true;
        switch (info.field) {
        case SegmentField::File:
            shown = severalFiles;
            break;
        case SegmentField::Part:
            shown = IsWindow(by) || form == SegmentForm::Csv || form == SegmentForm::Window;
            break;
        case SegmentField::Voice:
            shown = by == SegmentBy::VoiceWindow;
            break;
        case SegmentField::Cseg:
        case SegmentField::ContourPrime:
            shown = contour && IsWindow(by);
            break;
        case SegmentField::NormalForm:
        case SegmentField::PrimeForm:
        case SegmentField::TnType:
            shown = form != SegmentForm::Window;
            break;
        default:
            break;
        }
        if (shown)
            fields.push_back(info.field);
    }
    return fields;
}

std::string PartNames(const std::vector<ScorePart> &parts, std::uint64_t bits)
{
    std::string names;
    for (std::size_t p = 0; p < parts.size() && p < 64; ++p) {
        if (!(bits & (std::uint64_t{1} << p)))
            continue;
        if (!names.empty())
            names += " + ";
        // Parts from the 64th on share the last bit.
        if (p == 63 && parts.size() > 64)
            names += "parts 64 to " + std::to_string(parts.size());
        else
            names += parts[p].name;
    }
    return names;
}

SegmentValue SegmentFieldValue(SegmentField field, const SegmentedScore &score,
                               const Segment &segment, const SetCard &card)
{
    const ScoreMeasure &bar = score.measures[static_cast<std::size_t>(segment.measure)];
    switch (field) {
    case SegmentField::File:
        return score.file;
    case SegmentField::Time:
        return segment.time.text();
    case SegmentField::Measure:
        return bar.number;
    case SegmentField::Beat:
        return BeatOf(score.measures, segment.measure, segment.time).text();
    case SegmentField::TimeSignature:
        if (!bar.time.valid())
            return std::monostate{};
        return TimeSignatureText(bar.time);
    case SegmentField::Part:
        if (segment.part >= 0 && static_cast<std::size_t>(segment.part) < score.parts.size())
            return score.parts[static_cast<std::size_t>(segment.part)].name;
        return PartNames(score.parts, segment.parts);
    case SegmentField::Voice:
        return segment.voice;
    case SegmentField::Cseg:
        if (segment.melody.empty())
            return std::monostate{};
        return ContourOf(segment.melody);
    case SegmentField::ContourPrime:
        if (segment.melody.empty())
            return std::monostate{};
        return MarvinLaprade(ContourOf(segment.melody)).prime;
    case SegmentField::PitchClasses:
        return segment.set.Members().ToVector();
    case SegmentField::NormalForm:
        return card.normal_form;
    case SegmentField::PrimeForm:
        return card.prime_form;
    case SegmentField::ForteName:
        return card.forte_name;
    case SegmentField::TnType:
        return card.tn_type;
    }
    return std::monostate{};
}

std::string EscapedText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            escaped += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

namespace {

std::string valueText(const SegmentValue &value, bool escape)
{
    if (const auto *text = std::get_if<std::string>(&value))
        return escape ? EscapedText(*text) : *text;
    if (const auto *number = std::get_if<int>(&value))
        return std::to_string(*number);
    if (const auto *list = std::get_if<std::vector<int>>(&value))
        return PitchClassListText(*list);
    return {};
}

} // namespace

std::string SegmentValueText(const SegmentValue &value)
{
    return valueText(value, true);
}

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string SegmentTextLine(std::span<const SegmentField> fields, const SegmentedScore &score,
                            const Segment &segment, const SetCard &card)
{
    std::string line;
    for (const SegmentField field : fields) {
        if (!line.empty())
            line += '\t';
        line += SegmentValueText(SegmentFieldValue(field, score, segment, card));
    }
    return line + '\n';
}

std::string SegmentCsvHeader(std::span<const SegmentField> fields)
{
    std::string line;
    for (const SegmentField field : fields)
        line += (line.empty() ? "" : ",") + std::string(InfoOf(field).key);
    return line + '\n';
}

std::string SegmentCsvLine(std::span<const SegmentField> fields, const SegmentedScore &score,
                           const Segment &segment, const SetCard &card)
{
    std::string line;
    bool first = true;
    for (const SegmentField field : fields) {
        if (!first)
            line += ',';
        first = false;
        line += CsvField(valueText(SegmentFieldValue(field, score, segment, card), false));
    }
    return line + '\n';
}

void SetClassTally::add(const SetClassTally &other)
{
    for (std::size_t mask = 0; mask < m_counts.size(); ++mask)
        m_counts[mask] += other.m_counts[mask];
}

std::uint64_t SetClassTally::total() const
{
    std::uint64_t sum = 0;
    for (const std::uint64_t count : m_counts)
        sum += count;
    return sum;
}

std::vector<SetClassTally::Row> SetClassTally::rows(SegmentCards &cards) const
{
    static const std::map<std::string, std::size_t> order = [] {
        std::map<std::string, std::size_t> index;
        for (const SetClassEntry &entry : SetClassesInForteOrder())
            index.emplace(entry.name, index.size());
        return index;
    }();
    std::map<std::size_t, Row> byClass;
    const std::uint64_t all = total();
    for (std::size_t mask = 0; mask < m_counts.size(); ++mask) {
        if (m_counts[mask] == 0)
            continue;
        const std::string &name =
            cards.of(PitchClassSet(static_cast<std::uint16_t>(mask))).forte_name;
        const auto found = order.find(name);
        Row &row =
            byClass
                .try_emplace(found == order.end() ? order.size() : found->second, Row{name, 0, 0})
                .first->second;
        row.count += m_counts[mask];
    }
    std::vector<Row> rows;
    for (auto &[index, row] : byClass) {
        row.share = static_cast<double>(row.count) / static_cast<double>(all);
        rows.push_back(row);
    }
    return rows;
}

std::string ShareText(double share)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", ShareDecimals, share);
    return text;
}

namespace {

char digit(int pc)
{
    return "0123456789TE"[pc];
}

std::string compact(const std::vector<int> &pcs, char open, char close)
{
    std::string text(1, open);
    for (const int pc : pcs)
        text += digit(pc);
    return text + close;
}

} // namespace

std::string LabelText(LabelKind kind, const SetCard &card, PitchClassSet set)
{
    switch (kind) {
    case LabelKind::Forte:
        return card.forte_name;
    case LabelKind::Prime:
        return compact(card.prime_form, '(', ')');
    case LabelKind::Normal:
        return compact(card.normal_form, '[', ']');
    case LabelKind::PitchClasses:
        return compact(set.Members().ToVector(), '{', '}');
    }
    return {};
}

std::vector<std::pair<ScoreTime, std::string>> SegmentLabels(const std::vector<Segment> &segments,
                                                             SegmentCards &cards, LabelKind kind,
                                                             bool changesOnly)
{
    std::vector<std::pair<ScoreTime, PitchClassSet>> sets;
    sets.reserve(segments.size());
    for (const Segment &segment : segments)
        sets.emplace_back(segment.time, segment.set);
    // Windows of several parts may share a time: the first part's label is kept.
    std::stable_sort(sets.begin(), sets.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    sets.erase(std::unique(sets.begin(), sets.end(),
                           [](const auto &a, const auto &b) { return a.first == b.first; }),
               sets.end());
    std::vector<std::pair<ScoreTime, std::string>> labels;
    labels.reserve(sets.size());
    for (const auto &[time, set] : sets) {
        std::string text = LabelText(kind, cards.of(set), set);
        if (changesOnly && !labels.empty() && labels.back().second == text)
            continue;
        labels.emplace_back(time, std::move(text));
    }
    return labels;
}
