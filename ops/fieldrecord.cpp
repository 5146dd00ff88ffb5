#include "fieldrecord.h"

#include <cmath>
#include <cstdio>

namespace {

// Shown in the text for an absent value.
constexpr std::string_view Absent = "n/a";

template <typename Items, typename Format>
std::string joined(const Items &items, std::string_view separator, Format format)
{
    std::string text;
    for (const auto &item : items) {
        if (!text.empty())
            text += separator;
        text += format(item);
    }
    return text;
}

} // namespace

std::string JsonString(std::string_view value)
{
    std::string text = "\"";
    for (const char c : value) {
        if (c == '"' || c == '\\') {
            text += '\\';
            text += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
            text += escaped;
        } else {
            text += c;
        }
    }
    return text + '"';
}

std::string JsonArray(std::span<const int> values)
{
    return "[" + joined(values, ", ", [](int v) { return std::to_string(v); }) + "]";
}

std::string JsonArray(std::span<const std::string> values)
{
    return "[" + joined(values, ", ", [](const std::string &v) { return JsonString(v); }) + "]";
}

std::string DecimalText(double value, int places)
{
    char digits[64];
    // No "-0.000" for a value that rounds to zero.
    const double scale = std::pow(10.0, places);
    if (std::round(value * scale) == 0)
        value = 0;
    std::snprintf(digits, sizeof digits, "%.*f", places, value);
    return digits;
}

void FieldRecord::add(std::string_view key, std::string text, std::string json)
{
    m_fields.push_back({std::string(key), std::move(text), std::move(json)});
}

void FieldRecord::addBool(std::string_view key, bool value)
{
    add(key, value ? "yes" : "no", value ? "true" : "false");
}

void FieldRecord::addInt(std::string_view key, std::optional<int> value)
{
    if (value)
        add(key, std::to_string(*value), std::to_string(*value));
    else
        add(key, std::string(Absent), "null");
}

void FieldRecord::addDecimal(std::string_view key, std::optional<double> value, int places)
{
    if (value)
        add(key, DecimalText(*value, places), DecimalText(*value, places));
    else
        add(key, std::string(Absent), "null");
}

void FieldRecord::addString(std::string_view key, std::optional<std::string> value)
{
    if (value)
        add(key, *value, JsonString(*value));
    else
        add(key, std::string(Absent), "null");
}

void FieldRecord::addNone(std::string_view key)
{
    add(key, "none", "null");
}

void FieldRecord::addInts(std::string_view key, const std::vector<int> &values)
{
    const auto number = [](int v) { return std::to_string(v); };
    add(key, values.empty() ? "none" : joined(values, " ", number), JsonArray(values));
}

void FieldRecord::addNames(std::string_view key,
                           const std::optional<std::vector<std::string>> &names)
{
    if (!names) {
        add(key, std::string(Absent), "null");
        return;
    }
    const auto same = [](const std::string &name) { return name; };
    add(key, names->empty() ? "none" : joined(*names, " ", same), JsonArray(*names));
}

void FieldRecord::addBlock(std::string_view key, std::string textLines, std::string json)
{
    add(key, std::move(textLines), std::move(json));
    m_fields.back().block = true;
}

std::string FieldRecord::text() const
{
    std::string text;
    for (const Field &field : m_fields) {
        text.append(field.key).append(field.block ? ":\n" : ": ").append(field.text);
        if (!field.block)
            text += '\n';
    }
    return text;
}

std::string FieldRecord::json() const
{
    std::string text = "{";
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        text.append(i ? ", " : "").append(JsonString(m_fields[i].key)).append(": ").append(m_fields[i].json);
    return text + "}\n";
}
