#include "theory/relations.h"

#include "theory/fields.h"
#include "theory/setfacts.h"

#include <array>
#include <cmath>

namespace {

// Whether some Tn / TnI form of x lies inside z or contains z.
bool includedOrIncludes(PitchClassSet x, PitchClassSet z)
{
    for (int op = 0; op < OperatorCount; ++op) {
        const PitchClassSet image = x.Applied(op);
        if (image.IsSubsetOf(z) || z.IsSubsetOf(image))
            return true;
    }
    return false;
}

// How many subsets of set, of each size from 2 to largest, fall in each set class.
struct SubsetCounts {
    std::array<int, ClassCount> perClass{};
    int total = 0;
};

SubsetCounts subsetCounts(PitchClassSet set, int largest)
{
    SubsetCounts counts;
    const unsigned all = set.Mask();
    for (unsigned bits = all; bits != 0; bits = (bits - 1) & all) {
        const PitchClassSet subset(static_cast<std::uint16_t>(bits));
        const int size = subset.Size();
        if (size >= 2 && size <= largest) {
            ++counts.perClass[static_cast<std::size_t>(ClassIndexOf(subset))];
            ++counts.total;
        }
    }
    return counts;
}

std::optional<double> lewinRel(PitchClassSet x, PitchClassSet y)
{
    const int largest = std::min(x.Size(), y.Size());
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
std::array<bool, ClassCount> classesOfMaximalSubsets(PitchClassSet set)
{
    std::array<bool, ClassCount> found{};
    for (const int pc : set.Members())
        found[static_cast<std::size_t>(ClassIndexOf(set.Without(pc)))] = true;
    return found;
}

std::vector<std::string> forteRelations(PitchClassSet x, PitchClassSet y)
{
    const auto &vx = ClassOf(x).intervalVector;
    const auto &vy = ClassOf(y).intervalVector;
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
    if (x.Size() >= 1) {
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

std::optional<std::string> setComplex(PitchClassSet x, PitchClassSet y)
{
    const auto trivial = [](PitchClassSet m) {
        return m.IsEmpty() || m == PitchClassSet::Aggregate();
    };
    if (x.Size() == y.Size() || trivial(x) || trivial(y))
        return std::nullopt;
    const bool withY = includedOrIncludes(x, y);
    const bool withComplement = includedOrIncludes(x, y.Complement());
    if (withY && withComplement)
        return "Kh";
    if (withY || withComplement)
        return "K";
    return "";
}

} // namespace

SetRelations RelateSets(std::span<const int> xs, std::span<const int> ys)
{
    return RelateSets(PitchClassSet::Of(xs), PitchClassSet::Of(ys));
}

SetRelations RelateSets(PitchClassSet x, PitchClassSet y)
{
    const int sizeX = x.Size();
    const int sizeY = y.Size();
    const int classX = ClassIndexOf(x);
    const int classY = ClassIndexOf(y);
    SetRelations r;

    r.operators = OperatorNames(OperatorsWhere([&](int op) { return x.Applied(op) == y; }));
    r.z_related = sizeX == sizeY && classX != classY &&
                  ClassOf(x).intervalVector == ClassOf(y).intervalVector;
    r.m_related = ClassFacts(classX).m5 == classY;
    r.complement_related = ClassFacts(classX).complement == classY;
    r.common = (x & y).MemberList();

    if (sizeX <= sizeY) {
        int embeddings = 0;
        const unsigned all = y.Mask();
        for (unsigned bits = all;; bits = (bits - 1) & all) {
            const PitchClassSet subset(static_cast<std::uint16_t>(bits));
            if (subset.Size() == sizeX && ClassIndexOf(subset) == classX)
                ++embeddings;
            if (bits == 0)
                break;
        }
        r.embeddings = embeddings;
    }
    r.inclusion_operators =
        OperatorNames(OperatorsWhere([&](int op) { return x.Applied(op).IsSubsetOf(y); }));
    if (sizeX == sizeY)
        r.forte_relations = forteRelations(x, y);
    r.set_complex = setComplex(x, y);

    const auto &vx = ClassOf(x).intervalVector;
    const auto &vy = ClassOf(y).intervalVector;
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
    r.voice_leading = RelateVoiceLeading(x, y);
    const std::optional<Triad> triadX = TriadOf(x);
    const std::optional<Triad> triadY = TriadOf(y);
    if (triadX && triadY)
        r.plr = ShortestPlrPaths(*triadX, *triadY);
    return r;
}
