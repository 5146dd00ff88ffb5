#include "fieldjson.h"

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
    Json operator()(const RowMatrix &m) const
    {
        return {{"cells", m.cells},
                {"left", m.left},
                {"right", m.right},
                {"top", m.top},
                {"bottom", m.bottom}};
    }
};

std::string scalarText(const Json &value)
{
    // The only decimals written are the engine's measures, all to DecimalPlaces digits.
    if (value.is_number_float())
        return DecimalText(value.get<double>());
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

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

std::string layout(const Json &value)
{
    if (value.is_object())
        return "{" +
               Joined(value.items(), ", ",
                      [](const auto &member) {
                          return scalarText(Json(member.key())) + ": " + layout(member.value());
                      }) +
               "}";
    if (value.is_array())
        return "[" + Joined(value, ", ", [](const Json &item) { return layout(item); }) + "]";
    return scalarText(value);
}

} // namespace

std::string JsonLine(const Json &document)
{
    return layout(document) + "\n";
}
