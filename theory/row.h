// What a twelve-tone row, or an ordered segment of fewer pitch classes, can do: its labelled
// matrix, the forms that map it onto itself and, for a row, its all-interval property,
// hexachordal combinatoriality and derivation. Standard C++ only.
#pragma once

#include "theory/rowforms.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The properties of a row, or of an ordered segment of fewer pitch classes: its matrix and
// intervals, the forms that map it onto itself, and, for a row only, the all-interval property,
// combinatoriality and derivation (for a segment those are false and empty, and the fields say
// n/a).
struct RowProperties {
    PitchClassSegment row;
    // The successive ascending intervals, 1..11: eleven for a row.
    std::vector<int> intervals;
    // n×n, labelled with fixed zero (Pn begins on n, Rn is its retrograde).
    SegmentMatrix matrix;
    // The forms searched for the invariances (and for a forms mapping asked of the row).
    FormsSearched searched = FormsSearched::Ordinary;
    // The forms that map the row onto itself, in both labellings.
    std::vector<std::string> invariances_fixed_zero, invariances_movable_zero;
    bool all_interval = false;
    // For the first hexachord H and its complement H': the Tn with Tn(H) = H', the TnI with
    // TnI(H) = H', the Tn with Tn(H) = H (T0 always) and the TnI with TnI(H) = H.
    std::vector<std::string> p_combinatorial, i_combinatorial, r_combinatorial, ri_combinatorial;
    // Babbitt's letter A..F of H when it is both P- and I-combinatorial.
    std::optional<std::string> all_combinatorial;
    // The class of the four discrete trichords, and of the three discrete tetrachords, when
    // each group is of one class.
    std::vector<std::string> derived;

    bool IsRow() const { return row.size() == LargestSegment; }
};

// "" when pitchClasses (any integers, reduced mod 12) are a row: twelve, each pitch class once;
// otherwise what is missing, in words.
std::string RowRequirement(std::span<const int> pitchClasses);

// The properties of a row; absent unless RowRequirement is "".
std::optional<RowProperties> ReadRow(std::span<const int> pitchClasses,
                                     FormsSearched searched = FormsSearched::Ordinary);
// The properties of a row or a segment; absent unless SegmentRequirement is "".
std::optional<RowProperties> ReadSegment(std::span<const int> pitchClasses,
                                         FormsSearched searched = FormsSearched::Ordinary);
