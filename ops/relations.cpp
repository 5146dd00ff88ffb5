#include "relations.h"

#include "setmask.h"

#include <array>
#include <cmath>

namespace {

// Whether some Tn / TnI form of x lies inside z or contains z.
bool includedOrIncludes(PcMask x, PcMask z)
{
    for (int op = 0; op < OperatorCount; ++op) {
        const PcMask image = Applied(x, op);
        if ((image & z) == image || (image & z) == z)
            return true;
    }
    return false;
}

// How many subsets of set, of each size from 2 to largest, fall in each set class.
struct SubsetCounts {
    std::array<int, ClassCount> perClass{};
    int total = 0;
};

SubsetCounts subsetCounts(PcMask set, int largest)
{
    SubsetCounts counts;
    for (PcMask subset = set; subset != 0; subset = static_cast<PcMask>((subset - 1) & set)) {
        const int size = SizeOf(subset);
        if (size >= 2 && size <= largest) {
            ++counts.perClass[static_cast<std::size_t>(ClassIndexOf(subset))];
            ++counts.total;
        }
    }
    return counts;
}

std::optional<double> lewinRel(PcMask x, PcMask y)
{
    const int largest = std::min(SizeOf(x), SizeOf(y));
    if (largest < 2)
        return std::nullopt;
    const SubsetCounts cx = subsetCounts(x, largest);
    const SubsetCounts cy = subsetCounts(y, largest);
    double sum = 0;
    for (std::size_t c = 0; c < cx.perClass.size(); ++c)
        sum += std::sqrt(double(cx.perClass[c]) * double(cy.perClass[c]));
    return sum / std::sqrt(double(cx.total) * double(cy.total));
}

// The classes of the subsets of set with one pitch class fewer.
std::array<bool, ClassCount> classesOfMaximalSubsets(PcMask set)
{
    std::array<bool, ClassCount> found{};
    for (int pc = 0; pc < 12; ++pc)
        if (set & (1u << pc))
            found[static_cast<std::size_t>(ClassIndexOf(static_cast<PcMask>(set & ~(1u << pc))))] =
                true;
    return found;
}

std::vector<std::string> forteRelations(PcMask x, PcMask y)
{
    const auto &vx = IntervalVectorOf(x);
    const auto &vy = IntervalVectorOf(y);
    std::vector<std::size_t> differing;
    for (std::size_t ic = 0; ic < 6; ++ic)
        if (vx[ic] != vy[ic])
            differing.push_back(ic);
    std::vector<std::string> holding;
    if (differing.size() == 6)
        holding.emplace_back("R0");
    if (differing.size() == 2) {
        const std::size_t a = differing[0];
        const std::size_t b = differing[1];
        holding.emplace_back(vx[a] == vy[b] && vx[b] == vy[a] ? "R1" : "R2");
    }
    if (SizeOf(x) >= 1) {
        const auto inX = classesOfMaximalSubsets(x);
        const auto inY = classesOfMaximalSubsets(y);
        for (std::size_t c = 0; c < inX.size(); ++c)
            if (inX[c] && inY[c]) {
                holding.emplace_back("Rp");
                break;
            }
    }
    return holding;
}

std::optional<std::string> setComplex(PcMask x, PcMask y)
{
    const auto trivial = [](PcMask m) { return m == 0 || m == Aggregate; };
    if (SizeOf(x) == SizeOf(y) || trivial(x) || trivial(y))
        return std::nullopt;
    const bool withY = includedOrIncludes(x, y);
    const bool withComplement = includedOrIncludes(x, static_cast<PcMask>(~y & Aggregate));
    if (withY && withComplement)
        return "Kh";
    if (withY || withComplement)
        return "K";
    return "";
}

} // namespace

SetRelations RelateSets(std::span<const int> xs, std::span<const int> ys)
{
    const PcMask x = MaskOf(xs);
    const PcMask y = MaskOf(ys);
    const int sizeX = SizeOf(x);
    const int sizeY = SizeOf(y);
    const int classX = ClassIndexOf(x);
    const int classY = ClassIndexOf(y);
    SetRelations r;

    r.operators = OperatorsWhere([&](int op) { return Applied(x, op) == y; });
    r.z_related = sizeX == sizeY && classX != classY && IntervalVectorOf(x) == IntervalVectorOf(y);
    PcMask times5 = 0;
    for (const int pc : MembersOf(x))
        times5 |= static_cast<PcMask>(1u << (pc * 5 % 12));
    r.m_related = ClassIndexOf(times5) == classY;
    r.complement_related = ClassIndexOf(static_cast<PcMask>(~x & Aggregate)) == classY;
    r.common = MembersOf(x & y);

    if (sizeX <= sizeY) {
        int embeddings = 0;
        for (PcMask subset = y;; subset = static_cast<PcMask>((subset - 1) & y)) {
            if (SizeOf(subset) == sizeX && ClassIndexOf(subset) == classX)
                ++embeddings;
            if (subset == 0)
                break;
        }
        r.embeddings = embeddings;
    }
    r.inclusion_operators = OperatorsWhere([&](int op) { return (Applied(x, op) & ~y) == 0; });
    if (sizeX == sizeY)
        r.forte_relations = forteRelations(x, y);
    r.set_complex = setComplex(x, y);

    const auto &vx = IntervalVectorOf(x);
    const auto &vy = IntervalVectorOf(y);
    int total = 0;
    double mean = 0;
    for (std::size_t ic = 0; ic < 6; ++ic) {
        r.sim += std::abs(vx[ic] - vy[ic]);
        total += vx[ic] + vy[ic];
        mean += vx[ic] - vy[ic];
    }
    mean /= 6;
    if (total > 0) {
        r.asim = double(r.sim) / total;
        r.asim_fraction = std::to_string(r.sim) + "/" + std::to_string(total);
    }
    double squares = 0;
    for (std::size_t ic = 0; ic < 6; ++ic)
        squares += (vx[ic] - vy[ic] - mean) * (vx[ic] - vy[ic] - mean);
    r.icvsim = std::sqrt(squares / 6);
    r.rel = lewinRel(x, y);
    return r;
}
