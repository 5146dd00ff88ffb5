// The workbench's engine: the set a person writes in the field, its card, its relations to a
// second set and, for twelve distinct pitch classes, the row's labelled matrix and properties.
// Everything is the ops layer's; the page only lays it out.
#include "card.h"
#include "relations.h"
#include "row.h"
#include "setreader.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using emscripten::val;

namespace {

std::vector<int> pitchClasses(const val &pcs) { return emscripten::vecFromJSArray<int>(pcs); }

val intArray(std::span<const int> values)
{
    val array = val::array();
    for (const int v : values)
        array.call<void>("push", v);
    return array;
}

// The words a person reads for a field's key: "prime_form" -> "prime form".
std::string labelOf(std::string_view key)
{
    std::string label(key);
    for (char &c : label)
        if (c == '_')
            c = ' ';
    return label;
}

// "key: value" lines as rows {key, label, value}; a line that is not "key:" continues the value
// of the row before it.
val fieldRows(std::string_view text)
{
    val rows = val::array();
    val last = val::null();
    std::string lastValue;
    auto flush = [&] {
        if (!last.isNull())
            last.set("value", lastValue);
    };
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::size_t colon = line.find(':');
        const std::string_view key = line.substr(0, colon);
        const bool keyed = colon != std::string_view::npos && !key.empty()
                           && key.find(' ') == std::string_view::npos;
        if (!keyed) {
            if (!last.isNull())
                lastValue += (lastValue.empty() ? "" : "\n") + std::string(line);
            continue;
        }
        flush();
        std::string_view value = line.substr(colon + 1);
        if (value.starts_with(' '))
            value.remove_prefix(1);
        last = val::object();
        last.set("key", std::string(key));
        last.set("label", labelOf(key));
        lastValue = std::string(value);
        rows.call<void>("push", last);
    }
    flush();
    return rows;
}

// The field's text read by the one reader: {pitchClasses, refused, account}; the account says
// how the text was read, or why it was refused and what is accepted.
val readSetText(const std::string &text)
{
    const SetReading read = readSet(text);
    val result = val::object();
    result.set("pitchClasses", intArray(read.pitchClasses));
    result.set("refused", read.refused);
    result.set("account", accountText(read));
    return result;
}

val cardRows(const val &pcs) { return fieldRows(CardText(ComputeSetCard(pitchClasses(pcs)))); }

val relationRows(const val &x, const val &y)
{
    return fieldRows(RelationsText(RelateSets(pitchClasses(x), pitchClasses(y))));
}

val stringArray(const std::array<std::string, 12> &names)
{
    val array = val::array();
    for (const std::string &name : names)
        array.call<void>("push", name);
    return array;
}

// {requirement} for what is not a row; otherwise {requirement: "", cells, left, right, top,
// bottom, properties}.
val rowOf(const val &pcs)
{
    const std::vector<int> given = pitchClasses(pcs);
    val result = val::object();
    result.set("requirement", RowRequirement(given));
    const auto row = ReadRow(given);
    if (!row)
        return result;
    val cells = val::array();
    for (const ToneRow &line : row->matrix.cells)
        cells.call<void>("push", intArray(line));
    result.set("cells", cells);
    result.set("left", stringArray(row->matrix.left));
    result.set("right", stringArray(row->matrix.right));
    result.set("top", stringArray(row->matrix.top));
    result.set("bottom", stringArray(row->matrix.bottom));
    result.set("properties", fieldRows(RowPropertiesText(*row)));
    return result;
}

} // namespace

EMSCRIPTEN_BINDINGS(morvane_workbench)
{
    using namespace emscripten;
    function("readSet", &readSetText);
    function("cardRows", &cardRows);
    function("relationRows", &relationRows);
    function("row", &rowOf);
}
