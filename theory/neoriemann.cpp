#include "theory/neoriemann.h"

#include "theory/card.h"

#include <cctype>

namespace {

constexpr int MajorThird = 4;
constexpr int MinorThird = 3;
constexpr int Fifth = 7;

Triad flipped(Triad triad, int newRoot)
{
    return {PitchClassSet::Reduced(newRoot),
            triad.quality == TriadQuality::Major ? TriadQuality::Minor : TriadQuality::Major};
}

const NeoRiemannRow &rowOf(NeoRiemann transformation)
{
    return NeoRiemannTable[static_cast<std::size_t>(transformation)];
}

std::optional<NeoRiemann> transformationOf(char letter)
{
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (const NeoRiemannRow &row : NeoRiemannTable)
        if (row.letter == upper)
            return row.transformation;
    return std::nullopt;
}

// The triads' distances to target in the graph of P, L and R, by breadth-first search.
std::array<int, TriadCount> distancesTo(Triad target)
{
    std::array<int, TriadCount> distance;
    distance.fill(-1);
    std::array<int, TriadCount> queue{};
    int head = 0;
    int tail = 0;
    distance[static_cast<std::size_t>(TriadIndex(target))] = 0;
    queue[static_cast<std::size_t>(tail++)] = TriadIndex(target);
    while (head < tail) {
        const int at = queue[static_cast<std::size_t>(head++)];
        for (const NeoRiemann step : {NeoRiemann::P, NeoRiemann::L, NeoRiemann::R}) {
            // Each step is its own inverse, so the graph's edges go both ways.
            const int next = TriadIndex(Transformed(TriadAt(at), step));
            if (distance[static_cast<std::size_t>(next)] < 0) {
                distance[static_cast<std::size_t>(next)] =
                    distance[static_cast<std::size_t>(at)] + 1;
                queue[static_cast<std::size_t>(tail++)] = next;
            }
        }
    }
    return distance;
}

void collectWords(Triad at, const std::array<int, TriadCount> &distance, std::string &word,
                  std::vector<std::string> &words)
{
    if (distance[static_cast<std::size_t>(TriadIndex(at))] == 0) {
        words.push_back(word);
        return;
    }
    // Alphabetical order of the letters gives the words in alphabetical order.
    for (const NeoRiemann step : {NeoRiemann::L, NeoRiemann::P, NeoRiemann::R}) {
        const Triad next = Transformed(at, step);
        if (distance[static_cast<std::size_t>(TriadIndex(next))] + 1 !=
            distance[static_cast<std::size_t>(TriadIndex(at))])
            continue;
        word.push_back(rowOf(step).letter);
        collectWords(next, distance, word, words);
        word.pop_back();
    }
}

} // namespace

std::optional<Triad> TriadOf(PitchClassSet set)
{
    if (set.Size() != 3)
        return std::nullopt;
    for (int root = 0; root < 12; ++root)
        for (const TriadQuality quality : {TriadQuality::Major, TriadQuality::Minor})
            if (TriadSet({root, quality}) == set)
                return Triad{root, quality};
    return std::nullopt;
}

std::array<int, 3> RootPosition(Triad triad)
{
    const int third = triad.quality == TriadQuality::Major ? MajorThird : MinorThird;
    return {triad.root, PitchClassSet::Reduced(triad.root + third),
            PitchClassSet::Reduced(triad.root + Fifth)};
}

PitchClassSet TriadSet(Triad triad)
{
    const std::array<int, 3> pcs = RootPosition(triad);
    return PitchClassSet::Of(pcs);
}

std::string TriadName(Triad triad, Spelling spelling, std::span<const SpelledNote> written)
{
    const std::string root = spelling == Spelling::Flats
                                 ? NoteName(triad.root, Spelling::Flats)
                                 : NoteName(SpelledSet(RootPosition(triad), written).front());
    return root + (triad.quality == TriadQuality::Major ? " major" : " minor");
}

Triad Transformed(Triad triad, NeoRiemann transformation)
{
    const bool major = triad.quality == TriadQuality::Major;
    switch (transformation) {
    case NeoRiemann::P:
        return flipped(triad, triad.root);
    case NeoRiemann::L:
        // C major <-> E minor.
        return flipped(triad, triad.root + (major ? MajorThird : -MajorThird));
    case NeoRiemann::R:
        // C major <-> A minor.
        return flipped(triad, triad.root + (major ? -MinorThird : MinorThird));
    case NeoRiemann::N:
    case NeoRiemann::S:
    case NeoRiemann::H:
        break;
    }
    const std::string_view word = rowOf(transformation).word;
    for (const char letter : word)
        triad = Transformed(triad, *transformationOf(letter));
    return triad;
}

Triad Transformed(Triad triad, std::span<const NeoRiemann> word)
{
    for (const NeoRiemann step : word)
        triad = Transformed(triad, step);
    return triad;
}

TransformWord ReadTransformWord(std::string_view text)
{
    TransformWord word;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto step = transformationOf(text[i]);
        if (!step) {
            word.letters.clear();
            word.refused_at = i;
            return word;
        }
        word.letters.push_back(*step);
    }
    return word;
}

std::string TransformWordText(std::span<const NeoRiemann> word)
{
    std::string text;
    for (const NeoRiemann step : word)
        text += rowOf(step).letter;
    return text;
}

TriadCycle AlternatingCycle(Triad start, NeoRiemann first, NeoRiemann second)
{
    TriadCycle cycle;
    Triad at = start;
    // The two steps generate a permutation of the 24 triads, so start returns within 48 steps.
    for (int step = 0; step < 2 * TriadCount; ++step) {
        cycle.triads.push_back(at);
        cycle.covered = cycle.covered | TriadSet(at);
        at = Transformed(at, step % 2 == 0 ? first : second);
        if (at == start)
            break;
    }
    const std::vector<int> covered = cycle.covered.MemberList();
    cycle.covered_class = SetClassNameOf(covered);
    return cycle;
}

PlrPaths ShortestPlrPaths(Triad from, Triad to)
{
    const std::array<int, TriadCount> distance = distancesTo(to);
    PlrPaths paths;
    paths.distance = distance[static_cast<std::size_t>(TriadIndex(from))];
    std::string word;
    collectWords(from, distance, word, paths.words);
    return paths;
}
