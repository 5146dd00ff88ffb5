#include "theory/row.h"

#include "theory/fields.h"
#include "theory/setfacts.h"

#include <algorithm>
#include <array>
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

int reduced(int pc)
{
    return PitchClassSet::Reduced(pc);
}

// The class name when the segments of the given size, taken one after another, are all of one
// class.
std::optional<std::string> derivingClass(std::span<const int> row, std::size_t size)
{
    std::optional<int> common;
    for (std::size_t start = 0; start < row.size(); start += size) {
        const int index = ClassIndexOf(PitchClassSet::Of(row.subspan(start, size)));
        if (common && *common != index)
            return std::nullopt;
        common = index;
    }
    return std::string(ClassOf(PitchClassSet::Of(row.first(size))).Name());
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
        text += ", " + NumbersText(missing) + " missing";
    if (!repeated.empty())
        text += ", " + NumbersText(repeated) + " repeated";
    return text + ".";
}

std::optional<RowProperties> ReadRow(std::span<const int> pitchClasses, FormsSearched searched)
{
    if (!RowRequirement(pitchClasses).empty())
        return std::nullopt;
    return ReadSegment(pitchClasses, searched);
}

std::optional<RowProperties> ReadSegment(std::span<const int> pitchClasses, FormsSearched searched)
{
    if (!SegmentRequirement(pitchClasses).empty())
        return std::nullopt;
    RowProperties p;
    p.row.resize(pitchClasses.size());
    std::transform(pitchClasses.begin(), pitchClasses.end(), p.row.begin(), reduced);
    for (std::size_t k = 0; k + 1 < p.row.size(); ++k)
        p.intervals.push_back(reduced(p.row[k + 1] - p.row[k]));
    p.matrix = MatrixOf(p.row, Labelling::FixedZero);
    p.searched = searched;
    p.invariances_fixed_zero = Invariances(p.row, Labelling::FixedZero, searched);
    p.invariances_movable_zero = Invariances(p.row, Labelling::MovableZero, searched);
    if (!p.IsRow())
        return p;
    p.all_interval = PitchClassSet::Of(p.intervals).Size() == 11;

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
