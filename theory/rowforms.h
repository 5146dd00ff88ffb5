// Ordered pitch-class segments of 1 to 12 different pitch classes (a row is a segment of 12):
// their forms under transposition, inversion, retrograde and multiplication, which forms map
// one segment onto another, the forms that map a segment onto itself, the n×n matrix and the
// rotational arrays. Pure functions over pitch classes; standard C++ only, no text but labels.
//
// The forms. For a segment A of n pitch classes, each form is x -> m·x + t (mod 12) applied
// to A and read forwards or backwards: the multiplier m is 1 (P), 11 (I), 5 (M5) or 7 (M7),
// t any of 0..11, so 4 × 2 × 12 = 96 forms in all. Every form has a label, a family and a
// number: P, I, R, RI, M5P, M5I, M5R, M5RI, M7P, M7I, M7R, M7RI, then n.
//   Fixed zero (Straus; music21's "zero-centred"): Pn, In, M5Pn, M5In, M7Pn and M7In are the
//   forms of their family that begin on pitch class n; Rn is the retrograde of Pn, so it ends
//   on n, and likewise RIn of In, M5Rn of M5Pn, M5RIn of M5In, M7Rn of M7Pn, M7RIn of M7In.
//   Movable zero (Kostka & Payne; music21's "original-centred"): P0 is A itself, I0 the
//   inversion of A beginning on A's first pitch class, M5P0 and M7P0 the images of A under M5
//   and M7 about its first pitch class, M5I0 = M5(I0), M7I0 = M7(I0); n counts the semitones
//   from A's first pitch class to the first pitch class of Pn, In, M5Pn, ... (to the last of
//   Rn, RIn, M5Rn, ...), so a movable-zero label is the fixed-zero label less A's first pitch
//   class.
// M5·I is M7 and M7·I is M5, so each multiplicative form has two names: M5In is M7Pn, M5RIn is
// M7Rn, M7In is M5Pn and M7RIn is M5Rn. Every list of labels below names each form it finds
// by every name of the families it searches, in the order of FormFamilies().
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Pitch classes 0..11 in an order that matters.
using PitchClassSegment = std::vector<int>;

// The labels of the four ordinary families, each followed by the form's number.
inline constexpr std::string_view PrimeLabel = "P";
inline constexpr std::string_view RetrogradeLabel = "R";
inline constexpr std::string_view InversionLabel = "I";
inline constexpr std::string_view RetrogradeInversionLabel = "RI";

// The largest segment: a twelve-tone row.
inline constexpr int LargestSegment = 12;

// "" when pcs (any integers, reduced mod 12) are a segment: 1 to 12 pitch classes, none twice;
// otherwise what is missing or repeated, in words (for twelve or more given, also what a row of
// them would miss).
std::string SegmentRequirement(std::span<const int> pcs);

// "row" for twelve pitch classes, "segment of n" for fewer.
std::string RowOrSegment(std::size_t size);

// One family of forms: its label before the number, its multiplier, and whether it is read
// backwards.
struct FormFamily {
    std::string_view prefix;
    int multiplier = 1;
    bool retrograde = false;
};

// P, I, R, RI, then M5P, M5I, M5R, M5RI, M7P, M7I, M7R, M7RI.
std::span<const FormFamily> FormFamilies();
// The families a search covers: the first four, or all twelve.
enum class FormsSearched { Ordinary, WithMultiplication };
std::span<const FormFamily> FormFamilies(FormsSearched searched);

enum class Labelling { FixedZero, MovableZero };

// x -> multiplier·x + transposition (mod 12), read backwards when retrograde.
struct SegmentTransform {
    int multiplier = 1;
    int transposition = 0;
    bool retrograde = false;
};

// The form applied to a segment.
PitchClassSegment ApplyForm(const SegmentTransform &form, std::span<const int> segment);

// The form of segment a that a family's label with number n names.
SegmentTransform FormOf(const FormFamily &family, int n, std::span<const int> a,
                        Labelling labelling);

// "P5", "RI10", "M5R3": the label of family with number n (0..11).
std::string FormLabel(const FormFamily &family, int n);

// "" when b is a segment of a's length, so that a form can map segment a onto it; otherwise why
// not, in words (what SegmentRequirement says of b, or the two lengths).
std::string MappingRequirement(std::span<const int> a, std::span<const int> b);

// The labels of every form F of the families searched with F(a) = b, in family order; empty
// when there is none, or when a and b are not segments of one size.
std::vector<std::string> FormsMapping(std::span<const int> a, std::span<const int> b,
                                      Labelling labelling, FormsSearched searched);

// The forms that map a onto itself (P of a's first pitch class, or P0, always among them).
std::vector<std::string> Invariances(std::span<const int> a, Labelling labelling,
                                     FormsSearched searched);

// The n×n matrix of a segment of n: cells[i][j] = a[j] + a[0] - a[i], so row i is the P form
// beginning on cells[i][0] and column j the I form beginning on a[j]; cells[0] is a. Each
// row is labelled P on the left and R on its right, each column I above and RI below, by the
// labelling given (the row matrix of morvane-row is this for twelve, with fixed zero).
struct SegmentMatrix {
    std::vector<PitchClassSegment> cells;
    std::vector<std::string> left, right, top, bottom;

    bool operator==(const SegmentMatrix &) const = default;
};
SegmentMatrix MatrixOf(std::span<const int> segment, Labelling labelling);

// How the rows of a rotational array are transposed: to begin on the segment's first pitch
// class (Stravinsky's arrays, as Babbitt 1987 and Morris 1988 describe them), not at all (the
// rotations themselves), or to begin on 0.
enum class ArrayTransposition { ToFirst, Untransposed, ToZero };

// Rows 0..n-1 of a segment's rotational array: row k is the rotation beginning on the k-th
// pitch class (a[k], a[k+1], ..., a[k-1]), transposed as asked. Its verticals are its columns
// as sets, ascending without repeats, each with the name of its set class (Forte's for 3 to 9
// pitch classes, "1-1", "2-5", ... otherwise; see ClassFacts).
struct RotationalArray {
    std::vector<PitchClassSegment> rows;
    std::vector<PitchClassSegment> verticals;
    std::vector<std::string> vertical_names;
};
RotationalArray RotationalArrayOf(std::span<const int> segment, ArrayTransposition transposition);
