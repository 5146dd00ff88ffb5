#include "cli/fieldjson.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <ranges>

namespace {

void assign(Json &target, const FieldValue &value);

void assign(Json &target, NotApplicable)
{
    target = nullptr;
}
void assign(Json &target, NoneHolds)
{
    target = nullptr;
}
void assign(Json &target, bool value)
{
    target = value;
}
void assign(Json &target, int value)
{
    target = value;
}
void assign(Json &target, Decimal value)
{
    target = value.value;
}

void assign(Json &target, const std::string &value)
{
    if (target.is_string())
        target.get_ref<std::string &>() = value; // keeps the capacity it has
    else
        target = value;
}

void assign(Json &target, const std::optional<Decimal> &value)
{
    if (value)
        assign(target, *value);
    else
        target = nullptr;
}

void assign(Json &target, const Voice &voice);
void assign(Json &target, const FuzzyOffset &offset);

template <typename Range>
requires std::ranges::range<Range>
void assign(Json &target, const Range &items)
{
    if (!target.is_array())
        target = Json::array();
    auto &array = target.get_ref<Json::array_t &>();
    array.resize(std::ranges::size(items));
    auto element = array.begin();
    for (const auto &item : items)
        assign(*element++, item);
}

void assign(Json &target, const NameList &value)
{
    assign(target, value.names);
}

void assign(Json &target, const AnswerList &value)
{
    assign(target, value.answers);
}

void assign(Json &target, const Voice &voice)
{
    const int parts[] = {voice.from, voice.to, voice.move};
    assign(target, parts);
}

// Makes target an object with exactly keys, in order, keeping its members when it has them.
void shapeObject(Json &target, std::span<const std::string_view> keys)
{
    const bool same =
        target.is_object() && target.size() == keys.size() &&
        std::equal(keys.begin(), keys.end(), target.items().begin(),
                   [](std::string_view key, const auto &member) { return key == member.key(); });
    if (same)
        return;
    target = Json::object();
    for (const std::string_view key : keys)
        target[std::string(key)] = nullptr;
}

void assign(Json &target, const FuzzyOffset &offset)
{
    static constexpr std::string_view keys[] = {"n", "offset"};
    shapeObject(target, keys);
    target.begin().value() = offset.n;
    std::next(target.begin()).value() = offset.offset;
}

void assign(Json &target, const OperatorOffsets &value)
{
    assign(target, value.offsets);
}

void assign(Json &target, const MatrixValue &value)
{
    const SegmentMatrix &m = *value;
    static constexpr std::string_view keys[] = {"cells", "left", "right", "top", "bottom"};
    shapeObject(target, keys);
    auto member = target.begin();
    assign((member++).value(), m.cells);
    assign((member++).value(), m.left);
    assign((member++).value(), m.right);
    assign((member++).value(), m.top);
    assign((member++).value(), m.bottom);
}

void assign(Json &target, const FieldValue &value)
{
    std::visit([&](const auto &v) { assign(target, v); }, value);
}

} // namespace

Json JsonOf(const FieldValue &value)
{
    Json json;
    assign(json, value);
    return json;
}

void AssignJson(Json &document, const Fields &fields)
{
    std::vector<std::string_view> keys;
    keys.reserve(fields.size());
    for (const Field &field : fields)
        keys.push_back(field.key);
    shapeObject(document, keys);
    if (document.size() != fields.size()) { // a key given twice: the last value holds
        for (const Field &field : fields)
            document[std::string(field.key)] = JsonOf(field.value);
        return;
    }
    auto member = document.begin();
    for (const Field &field : fields)
        assign((member++).value(), field.value);
}

Json JsonOf(const Fields &fields)
{
    Json object;
    AssignJson(object, fields);
    return object;
}

Json CardJson(const SetCard &card)
{
    return JsonOf(CardFields(card));
}

Json ComparisonJson(const SetCard &x, std::span<const int> y)
{
    Json json = CardJson(x);
    AddComparison(json, x.set, y);
    return json;
}

void AddComparison(Json &document, std::span<const int> x, std::span<const int> y)
{
    document[std::string(WithKey)] = DistinctPitchClasses(y);
    document[std::string(RelationsKey)] = JsonOf(RelationFields(RelateSets(x, y)));
}

Json RowJson(const RowProperties &row)
{
    return JsonOf(RowFields(row));
}

namespace {

// Whether text goes into a JSON string as it is: no control character, quote or backslash,
// and any byte above ASCII part of a well-formed UTF-8 sequence (as the accounts' arrows are),
// which the library too writes unchanged.
bool plainJsonText(std::string_view text)
{
    // Most texts are plain ASCII: those are looked through at once.
    const auto special = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u >= 0x80 || c == '"' || c == '\\';
    };
    const auto first = std::find_if(text.begin(), text.end(), special);
    for (std::size_t i = static_cast<std::size_t>(first - text.begin()); i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == '"' || c == '\\')
                return false;
            ++i;
            continue;
        }
        // The lead byte gives the length and the least code point (no overlong forms); the
        // second byte's range leaves out surrogates and code points past U+10FFFF.
        const std::size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                                   : c >= 0xE0 && c <= 0xEF ? 3
                                   : c >= 0xF0 && c <= 0xF4 ? 4
                                                            : 0;
        if (length == 0 || i + length > text.size())
            return false;
        const auto second = static_cast<unsigned char>(text[i + 1]);
        const unsigned char low = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
        if (second < low || second > high)
            return false;
        for (std::size_t k = 2; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

void writeString(std::string_view text, std::string &out)
{
    if (plainJsonText(text)) {
        out += '"';
        out += text;
        out += '"';
    } else
        out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The items between open and close with ", " between them, each written by item.
template <typename Items, typename Write>
void writeItems(std::string &out, char open, char close, const Items &items, Write item)
{
    out += open;
    bool first = true;
    for (const auto &element : items) {
        if (!first)
            out.append(", ", 2);
        first = false;
        item(element);
    }
    out += close;
}

void write(const Json &value, std::string &out)
{
    // Through the containers themselves: the document's own iterators cost more than the writing.
    const auto items = [&](char open, char close, const auto &container, auto item) {
        writeItems(out, open, close, container, item);
    };
    switch (value.type()) {
    case Json::value_t::object:
        items('{', '}', value.get_ref<const Json::object_t &>(), [&](const auto &member) {
            writeString(member.first, out);
            out.append(": ", 2);
            write(member.second, out);
        });
        break;
    case Json::value_t::array:
        items('[', ']', value.get_ref<const Json::array_t &>(),
              [&](const Json &element) { write(element, out); });
        break;
    case Json::value_t::string:
        writeString(value.get_ref<const std::string &>(), out);
        break;
    case Json::value_t::number_float:
        // The only decimals written are the engine's measures, all to DecimalPlaces digits.
        AppendDecimalText(value.get<double>(), out);
        break;
    case Json::value_t::number_integer: {
        char digits[24];
        const auto end =
            std::to_chars(digits, std::end(digits), value.get_ref<const Json::number_integer_t &>())
                .ptr;
        out.append(digits, static_cast<std::size_t>(end - digits));
        break;
    }
    case Json::value_t::number_unsigned: {
        char digits[24];
        const auto end = std::to_chars(digits, std::end(digits),
                                       value.get_ref<const Json::number_unsigned_t &>())
                             .ptr;
        out.append(digits, static_cast<std::size_t>(end - digits));
        break;
    }
    case Json::value_t::null:
        out.append("null", 4);
        break;
    case Json::value_t::boolean:
        out.append(value.get<bool>() ? std::string_view("true") : std::string_view("false"));
        break;
    default:
        out += value.dump();
    }
}

// Writes a field's value straight from the engine's types, as write() writes its document, so
// that a batch of cards builds no document at all.
struct ValueWriter {
    std::string &out;

    template <typename Items> void array(const Items &values) const
    {
        writeItems(out, '[', ']', values, [&](const auto &element) { (*this)(element); });
    }

    void operator()(NotApplicable) const { out.append("null", 4); }
    void operator()(NoneHolds) const { out.append("null", 4); }
    void operator()(bool value) const
    {
        out.append(value ? std::string_view("true") : std::string_view("false"));
    }
    void operator()(int value) const
    {
        char digits[24];
        const char *const end = std::to_chars(digits, std::end(digits), value).ptr;
        out.append(digits, static_cast<std::size_t>(end - digits));
    }
    void operator()(Decimal value) const { AppendDecimalText(value.value, out); }
    void operator()(const std::optional<Decimal> &value) const
    {
        if (value)
            (*this)(*value);
        else
            out.append("null", 4);
    }
    void operator()(const std::string &value) const { writeString(value, out); }
    void operator()(const Voice &voice) const
    {
        const int parts[] = {voice.from, voice.to, voice.move};
        array(parts);
    }
    void operator()(const FuzzyOffset &offset) const
    {
        out.append("{\"n\": ");
        (*this)(offset.n);
        out.append(", \"offset\": ");
        (*this)(offset.offset);
        out += '}';
    }
    template <typename T> void operator()(const std::vector<T> &values) const { array(values); }
    void operator()(const NameList &value) const { array(value.names); }
    void operator()(const AnswerList &value) const { array(value.answers); }
    void operator()(const OperatorOffsets &value) const { array(value.offsets); }
    void operator()(const MatrixValue &value) const
    {
        const SegmentMatrix &m = *value;
        out.append("{\"cells\": ");
        array(m.cells);
        out.append(", \"left\": ");
        array(m.left);
        out.append(", \"right\": ");
        array(m.right);
        out.append(", \"top\": ");
        array(m.top);
        out.append(", \"bottom\": ");
        array(m.bottom);
        out += '}';
    }
};

bool keysDistinct(const Fields &fields)
{
    for (auto field = fields.begin(); field != fields.end(); ++field)
        if (std::any_of(fields.begin(), field, [&](const Field &f) { return f.key == field->key; }))
            return false;
    return true;
}

} // namespace

void AppendJsonLine(const Fields &fields, std::string &out)
{
    if (!keysDistinct(fields)) {
        AppendJsonLine(JsonOf(fields), out);
        return;
    }
    const ValueWriter writer{out};
    out += '{';
    bool first = true;
    for (const Field &field : fields) {
        // Keys are the engine's own identifiers, which need no escaping.
        out.append(first ? std::string_view("\"") : std::string_view(", \""));
        first = false;
        out.append(field.key).append("\": ", 3);
        std::visit(writer, field.value);
    }
    out.append("}\n", 2);
}

std::string JsonLine(const Fields &fields)
{
    std::string line;
    line.reserve(2048);
    AppendJsonLine(fields, line);
    return line;
}

void AppendJsonLine(const Json &document, std::string &out)
{
    write(document, out);
    out += '\n';
}

std::string JsonLine(const Json &document)
{
    std::string line;
    // Room for a card or a row at once, rather than growing a few bytes at a time.
    line.reserve(2048);
    AppendJsonLine(document, line);
    return line;
}
