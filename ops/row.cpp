#include "row.h"

#include "fieldrecord.h"
#include "setfacts.h"

#include <algorithm>
#include <string_view>

namespace {

// Babbitt's names for the six all-combinatorial hexachord classes.
struct AllCombinatorialHexachord {
    std::string_view className;
    std::string_view letter;
};
constexpr std::array<AllCombinatorialHexachord, 6> BabbittLetters = {{
    {"6-1", "A"},
    {"6-8", "B"},
    {"6-32", "C"},
    {"6-7", "D"},
    {"6-20", "E"},
    {"6-35", "F"},
}};

int reduced(int pc) { return PitchClassSet::Reduced(pc); }

std::string listText(std::span<const int> pcs)
{
    std::string text;
    for (const int pc : pcs)
        text += (text.empty() ? "" : " ") + std::to_string(pc);
    return text;
}

RowMatrix matrixOf(const ToneRow &row)
{
    RowMatrix m;
    for (std::size_t i = 0; i < 12; ++i)
        for (std::size_t j = 0; j < 12; ++j)
            m.cells[i][j] = reduced(row[j] - row[i] + row[0]);
    for (std::size_t k = 0; k < 12; ++k) {
        const std::string p = std::to_string(m.cells[k][0]);
        const std::string i = std::to_string(m.cells[0][k]);
        m.left[k] = "P" + p;
        m.right[k] = "R" + p;
        m.top[k] = "I" + i;
        m.bottom[k] = "RI" + i;
    }
    return m;
}

// The class name when the segments of the given size, taken one after another, are all of one
// class.
std::optional<std::string> derivingClass(const ToneRow &row, std::size_t size)
{
    std::optional<int> common;
    for (std::size_t start = 0; start < row.size(); start += size) {
        const int index = ClassIndexOf(PitchClassSet::Of(std::span(row).subspan(start, size)));
        if (common && *common != index)
            return std::nullopt;
        common = index;
    }
    return std::string(ClassOf(PitchClassSet::Of(std::span(row).first(size))).Name());
}

} // namespace

std::string RowRequirement(std::span<const int> pitchClasses)
{
    std::array<int, 12> seen{};
    for (const int pc : pitchClasses)
        ++seen[static_cast<std::size_t>(reduced(pc))];
    std::vector<int> missing, repeated;
    for (int pc = 0; pc < 12; ++pc) {
        if (seen[static_cast<std::size_t>(pc)] == 0)
            missing.push_back(pc);
        else if (seen[static_cast<std::size_t>(pc)] > 1)
            repeated.push_back(pc);
    }
    if (missing.empty() && repeated.empty())
        return {};
    std::string text = "A row needs the twelve pitch classes, each once; " +
                       std::to_string(pitchClasses.size()) + " given";
    if (!missing.empty())
        text += ", " + listText(missing) + " missing";
    if (!repeated.empty())
        text += ", " + listText(repeated) + " repeated";
    return text + ".";
}

std::optional<RowProperties> ReadRow(std::span<const int> pitchClasses)
{
    if (!RowRequirement(pitchClasses).empty())
        return std::nullopt;
    RowProperties p;
    std::transform(pitchClasses.begin(), pitchClasses.end(), p.row.begin(), reduced);
    for (std::size_t k = 0; k < p.intervals.size(); ++k)
        p.intervals[k] = reduced(p.row[k + 1] - p.row[k]);
    p.all_interval = PitchClassSet::Of(p.intervals).Size() == 11;
    p.matrix = matrixOf(p.row);

    const PitchClassSet h = PitchClassSet::Of(std::span(p.row).first(6));
    const PitchClassSet complement = h.Complement();
    const auto where = [&](bool inversions, PitchClassSet target) {
        return OperatorNames(OperatorsWhere([&](int op) {
            return (op >= FirstInversion) == inversions && h.Applied(op) == target;
        }));
    };
    p.p_combinatorial = where(false, complement);
    p.i_combinatorial = where(true, complement);
    p.r_combinatorial = where(false, h);
    p.ri_combinatorial = where(true, h);
    if (!p.p_combinatorial.empty() && !p.i_combinatorial.empty()) {
        const std::string_view name = ClassOf(h).Name();
        for (const auto &hexachord : BabbittLetters)
            if (hexachord.className == name)
                p.all_combinatorial = std::string(hexachord.letter);
    }
    for (const std::size_t size : {3u, 4u})
        if (auto name = derivingClass(p.row, size))
            p.derived.push_back(*name);
    return p;
}

namespace {

constexpr int CellWidth = 5;

// Appends text right-aligned in width columns.
void appendPadded(std::string &out, std::string_view text, int width)
{
    out.append(static_cast<std::size_t>(std::max(0, width - int(text.size()))), ' ').append(text);
}

std::string matrixText(const RowMatrix &m)
{
    static constexpr std::string_view Numbers[] = {"0", "1", "2", "3", "4",  "5",
                                                   "6", "7", "8", "9", "10", "11"};
    std::string text;
    text.reserve(14 * (14 * CellWidth + 1));
    appendPadded(text, "", CellWidth);
    for (const auto &label : m.top)
        appendPadded(text, label, CellWidth);
    text += '\n';
    for (std::size_t i = 0; i < 12; ++i) {
        appendPadded(text, m.left[i], CellWidth);
        for (const int pc : m.cells[i])
            appendPadded(text, Numbers[static_cast<std::size_t>(pc)], CellWidth);
        appendPadded(text, m.right[i], CellWidth);
        text += '\n';
    }
    appendPadded(text, "", CellWidth);
    for (const auto &label : m.bottom)
        appendPadded(text, label, CellWidth);
    return text + '\n';
}

std::string matrixJson(const RowMatrix &m)
{
    std::string cells;
    for (const auto &row : m.cells)
        cells += (cells.empty() ? "" : ", ") + JsonArray(row);
    return "{\"cells\": [" + cells + "], \"left\": " + JsonArray(m.left) +
           ", \"right\": " + JsonArray(m.right) + ", \"top\": " + JsonArray(m.top) +
           ", \"bottom\": " + JsonArray(m.bottom) + "}";
}

enum class Form { None, Text, Json };

// The record of the row, with the matrix written in the one form asked for: it is most of the
// work, and a batch of rows writes only one form.
FieldRecord recordOf(const RowProperties &p, Form matrix)
{
    FieldRecord record;
    if (matrix != Form::None)
        record.addBlock("matrix", matrix == Form::Text ? matrixText(p.matrix) : std::string(),
                        matrix == Form::Json ? matrixJson(p.matrix) : std::string());
    record.addInts("row", {p.row.begin(), p.row.end()});
    record.addInts("intervals", {p.intervals.begin(), p.intervals.end()});
    record.addBool("all_interval", p.all_interval);
    record.addNames("p_combinatorial", p.p_combinatorial);
    record.addNames("i_combinatorial", p.i_combinatorial);
    record.addNames("r_combinatorial", p.r_combinatorial);
    record.addNames("ri_combinatorial", p.ri_combinatorial);
    record.addString("all_combinatorial", p.all_combinatorial);
    record.addNames("derived", p.derived);
    return record;
}

} // namespace

std::string RowText(const RowProperties &row)
{
    return recordOf(row, Form::Text).text();
}

std::string RowPropertiesText(const RowProperties &row)
{
    return recordOf(row, Form::None).text();
}

std::string RowJson(const RowProperties &row)
{
    return recordOf(row, Form::Json).json();
}
