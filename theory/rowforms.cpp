#include "theory/rowforms.h"

#include "theory/listtext.h"
#include "theory/pitchclassset.h"
#include "theory/setfacts.h"

#include <algorithm>

namespace {

constexpr int Octave = 12;

int pitchClass(int value)
{
    return ((value % Octave) + Octave) % Octave;
}

// clang-format off
constexpr FormFamily Families[] = {
    {PrimeLabel, 1, false},  {InversionLabel, 11, false},
    {RetrogradeLabel, 1, true},  {RetrogradeInversionLabel, 11, true},
    {"M5P", 5, false},  {"M5I", 7, false},  {"M5R", 5, true},   {"M5RI", 7, true},
    {"M7P", 7, false},  {"M7I", 5, false},  {"M7R", 7, true},   {"M7RI", 5, true},
};
// clang-format on
constexpr std::size_t OrdinaryFamilies = 4;

// The number of the form of family that has first (or, backwards, last) pitch class end.
int numberOf(int end, std::span<const int> a, Labelling labelling)
{
    return labelling == Labelling::FixedZero ? end : pitchClass(end - a.front());
}

} // namespace

std::string SegmentRequirement(std::span<const int> pcs)
{
    if (pcs.empty())
        return "no pitch classes: a segment has 1 to 12 different pitch classes";
    std::array<int, Octave> count{};
    for (const int pc : pcs)
        ++count[static_cast<std::size_t>(pitchClass(pc))];
    std::vector<int> repeated;
    for (int pc = 0; pc < Octave; ++pc)
        if (count[static_cast<std::size_t>(pc)] > 1)
            repeated.push_back(pc);
    if (repeated.empty())
        return "";
    std::string text = "pitch classes repeated: " + NumbersText(repeated);
    // Twelve or more given: most likely a row with a note typed twice.
    if (pcs.size() >= LargestSegment) {
        std::vector<int> missing;
        for (int pc = 0; pc < Octave; ++pc)
            if (count[static_cast<std::size_t>(pc)] == 0)
                missing.push_back(pc);
        if (!missing.empty())
            text += "; as a row, " + NumbersText(missing) + " missing";
    }
    return text + " (a segment has 1 to 12 different pitch classes)";
}

std::string RowOrSegment(std::size_t size)
{
    return size == LargestSegment ? "row" : "segment of " + std::to_string(size);
}

std::span<const FormFamily> FormFamilies()
{
    return Families;
}

std::span<const FormFamily> FormFamilies(FormsSearched searched)
{
    return searched == FormsSearched::Ordinary
               ? std::span<const FormFamily>(Families).first(OrdinaryFamilies)
               : std::span<const FormFamily>(Families);
}

PitchClassSegment ApplyForm(const SegmentTransform &form, std::span<const int> segment)
{
    PitchClassSegment image;
    image.reserve(segment.size());
    for (const int pc : segment)
        image.push_back(pitchClass(form.multiplier * pc + form.transposition));
    if (form.retrograde)
        std::reverse(image.begin(), image.end());
    return image;
}

SegmentTransform FormOf(const FormFamily &family, int n, std::span<const int> a,
                        Labelling labelling)
{
    const int first = pitchClass(a.front());
    const int begins = labelling == Labelling::FixedZero ? pitchClass(n) : pitchClass(n + first);
    return {family.multiplier, pitchClass(begins - family.multiplier * first), family.retrograde};
}

std::string FormLabel(const FormFamily &family, int n)
{
    return std::string(family.prefix) + std::to_string(pitchClass(n));
}

std::string MappingRequirement(std::span<const int> a, std::span<const int> b)
{
    if (std::string why = SegmentRequirement(b); !why.empty())
        return why;
    if (a.size() == b.size())
        return "";
    return "the first is a " + RowOrSegment(a.size()) + " and the second a " +
           RowOrSegment(b.size()) + ": a form maps a segment only onto one of its own length";
}

std::vector<std::string> FormsMapping(std::span<const int> a, std::span<const int> b,
                                      Labelling labelling, FormsSearched searched)
{
    std::vector<std::string> labels;
    if (a.empty() || a.size() != b.size() || !SegmentRequirement(a).empty() ||
        !SegmentRequirement(b).empty())
        return labels;
    const std::size_t n = a.size();
    for (const FormFamily &family : FormFamilies(searched)) {
        // The unreversed form begins where b begins, or, read backwards, where b ends.
        const int begins = pitchClass(family.retrograde ? b[n - 1] : b[0]);
        const int t = pitchClass(begins - family.multiplier * a[0]);
        bool maps = true;
        for (std::size_t i = 0; i < n && maps; ++i)
            maps = pitchClass(family.multiplier * a[i] + t) ==
                   pitchClass(family.retrograde ? b[n - 1 - i] : b[i]);
        if (maps)
            labels.push_back(FormLabel(family, numberOf(begins, a, labelling)));
    }
    return labels;
}

std::vector<std::string> Invariances(std::span<const int> a, Labelling labelling,
                                     FormsSearched searched)
{
    return FormsMapping(a, a, labelling, searched);
}

SegmentMatrix MatrixOf(std::span<const int> segment, Labelling labelling)
{
    SegmentMatrix matrix;
    const std::size_t n = segment.size();
    if (n == 0)
        return matrix;
    const int first = pitchClass(segment[0]);
    const auto number = [&](int pc) {
        return labelling == Labelling::FixedZero ? pc : pitchClass(pc - first);
    };
    for (std::size_t i = 0; i < n; ++i) {
        PitchClassSegment row;
        row.reserve(n);
        for (std::size_t j = 0; j < n; ++j)
            row.push_back(pitchClass(segment[j] + first - segment[i]));
        matrix.left.push_back(std::string(PrimeLabel) + std::to_string(number(row[0])));
        matrix.right.push_back(std::string(RetrogradeLabel) + std::to_string(number(row[0])));
        matrix.cells.push_back(std::move(row));
    }
    for (std::size_t j = 0; j < n; ++j) {
        const std::string n = std::to_string(number(pitchClass(segment[j])));
        matrix.top.push_back(std::string(InversionLabel) + n);
        matrix.bottom.push_back(std::string(RetrogradeInversionLabel) + n);
    }
    return matrix;
}

RotationalArray RotationalArrayOf(std::span<const int> segment, ArrayTransposition transposition)
{
    RotationalArray array;
    const std::size_t n = segment.size();
    for (std::size_t k = 0; k < n; ++k) {
        const int shift = transposition == ArrayTransposition::ToFirst  ? segment[0] - segment[k]
                          : transposition == ArrayTransposition::ToZero ? -segment[k]
                                                                        : 0;
        PitchClassSegment row;
        row.reserve(n);
        for (std::size_t j = 0; j < n; ++j)
            row.push_back(pitchClass(segment[(k + j) % n] + shift));
        array.rows.push_back(std::move(row));
    }
    for (std::size_t j = 0; j < n; ++j) {
        std::uint16_t mask = 0;
        for (const PitchClassSegment &row : array.rows)
            mask |= static_cast<std::uint16_t>(1u << row[j]);
        const PitchClassSet vertical(mask);
        array.verticals.push_back(vertical.MemberList());
        array.vertical_names.emplace_back(ClassOf(vertical).Name());
    }
    return array;
}
