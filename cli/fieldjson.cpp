#include "fieldjson.h"

#include <algorithm>
#include <cstdint>

namespace {

struct JsonWriter {
    Json operator()(NotApplicable) const { return nullptr; }
    Json operator()(NoneHolds) const { return nullptr; }
    Json operator()(bool value) const { return value; }
    Json operator()(int value) const { return value; }
    Json operator()(Decimal value) const { return value.value; }
    Json operator()(const std::string &value) const { return value; }
    Json operator()(const std::vector<int> &value) const { return value; }
    Json operator()(const std::vector<std::string> &value) const { return value; }
    Json operator()(const std::vector<Decimal> &value) const
    {
        Json array = Json::array();
        for (const Decimal d : value)
            array.push_back(d.value);
        return array;
    }
    Json operator()(const NameList &value) const { return value.names; }
    Json operator()(const RowMatrix &m) const
    {
        return {{"cells", m.cells},
                {"left", m.left},
                {"right", m.right},
                {"top", m.top},
                {"bottom", m.bottom}};
    }
};

} // namespace

Json JsonOf(const FieldValue &value)
{
    return std::visit(JsonWriter{}, value);
}

Json JsonOf(const Fields &fields)
{
    Json object = Json::object();
    for (const Field &field : fields)
        object[std::string(field.key)] = JsonOf(field.value);
    return object;
}

Json CardJson(const SetCard &card)
{
    return JsonOf(CardFields(card));
}

Json ComparisonJson(const SetCard &x, std::span<const int> y)
{
    Json json = CardJson(x);
    json[std::string(WithKey)] = DistinctPitchClasses(y);
    json[std::string(RelationsKey)] = JsonOf(RelationFields(RelateSets(x.set, y)));
    return json;
}

Json RowJson(const RowProperties &row)
{
    return JsonOf(RowFields(row));
}

namespace {

void writeString(const std::string &text, std::string &out)
{
    const bool plain = std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
    });
    if (plain)
        out.append("\"").append(text).append("\"");
    else
        out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void write(const Json &value, std::string &out)
{
    const auto items = [&](char open, char close, auto item) {
        out += open;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it != value.begin())
                out += ", ";
            item(it);
        }
        out += close;
    };
    if (value.is_object()) {
        items('{', '}', [&](auto it) {
            writeString(it.key(), out);
            out += ": ";
            write(it.value(), out);
        });
    } else if (value.is_array()) {
        items('[', ']', [&](auto it) { write(*it, out); });
    } else if (value.is_string()) {
        writeString(value.get_ref<const std::string &>(), out);
    } else if (value.is_number_float()) {
        // The only decimals written are the engine's measures, all to DecimalPlaces digits.
        out += DecimalText(value.get<double>());
    } else if (value.is_number_integer()) {
        out += std::to_string(value.get<std::int64_t>());
    } else {
        out += value.dump();
    }
}

} // namespace

std::string JsonLine(const Json &document)
{
    std::string line;
    write(document, line);
    return line + "\n";
}
