// The fields of the identity card, of the relations of two sets and of a row's report, declared
// once: each with its key (the name the text form writes and the JSON key), a label for people
// and its value, typed. The text forms are written here; the JSON form, the windows and the page
// read the same list. Standard C++ only.
#pragma once

#include "theory/card.h"
#include "theory/listtext.h"
#include "theory/relations.h"
#include "theory/row.h"
#include "theory/voiceleading.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The field does not apply (a measure of pitch classes a pair does not have, a relation of
// sizes it is not defined for): "n/a" in the text forms, followed by why in brackets when why
// is given ("n/a (the sets differ in size)"); null in JSON.
struct NotApplicable {
    std::string_view why = {};
    friend bool operator==(NotApplicable, NotApplicable) = default;
};
// The field applies and nothing holds (no Z-partner): "none" in the text forms, null in JSON.
// An empty list of answers is the same fact for lists.
struct NoneHolds {
    friend bool operator==(NoneHolds, NoneHolds) = default;
};
// A measure written with DecimalPlaces digits after the point.
struct Decimal {
    double value = 0;
    friend bool operator==(Decimal, Decimal) = default;
};
inline constexpr int DecimalPlaces = 3;

// Names that hold blanks of their own ("dominant seventh"): written with ", " between them, or
// "none" for no name, in the text forms; an array of strings in JSON.
struct NameList {
    std::vector<std::string> names;
    friend bool operator==(const NameList &, const NameList &) = default;
};

// Answers of a question that may have none, each a word of its own that may hold commas (the
// collections "OCT0,1 DIA0" holding a set): blanks between them, or "none" for no answer, in
// every text form; an array of strings in JSON.
struct AnswerList {
    std::vector<std::string> answers;
    friend bool operator==(const AnswerList &, const AnswerList &) = default;
};

// Straus's fuzzy offsets of the operators Tn, or TnI when inversion: "T4 (0), T0 (2), ..." in
// the text forms, each operator with its offset in brackets; an array of {"n", "offset"} in
// JSON.
struct OperatorOffsets {
    bool inversion = false;
    std::vector<FuzzyOffset> offsets;
    friend bool operator==(const OperatorOffsets &, const OperatorOffsets &) = default;
};

// A row's matrix as a field holds it: shared, so that a list of fields stays a few bytes a
// field rather than the matrix's two kilobytes each.
struct MatrixValue {
    std::shared_ptr<const SegmentMatrix> matrix;
    const SegmentMatrix &operator*() const { return *matrix; }
    friend bool operator==(const MatrixValue &a, const MatrixValue &b)
    {
        return *a.matrix == *b.matrix;
    }
};

// The kinds a field's value comes in. In the text forms a list's items are written with one
// blank between them (an empty string as "" so that a list of one empty word is told from no
// list); a list of lists, such as rows of numbers or voice leadings, with " | " between its
// lists; a list with absent items writes each absent one as "n/a". In JSON lists are arrays,
// absent items null, a voice as [from, to, move].
using FieldValue =
    std::variant<NotApplicable, NoneHolds, bool, int, Decimal, std::string, std::vector<int>,
                 std::vector<std::string>, std::vector<Decimal>, MatrixValue, NameList,
                 std::vector<std::vector<int>>, std::vector<std::optional<Decimal>>,
                 std::vector<VoiceLeading>, AnswerList, OperatorOffsets>;

// How a text form writes an empty list: the card's lists are forms of the set, and the empty
// set's are written as nothing, as its set text is; the relations and the rows list answers,
// and no answer reads "none".
enum class EmptyList { Blank, None };

// What a field's value shows, so that a copied "key: value" line is read as a set only where
// it shows one: a set, a class's or a common name (each read as its set), a vector, a count, or
// something else (operators, answers, measures).
enum class FieldShows { Set, Name, Vector, Count, Other };

struct Field {
    std::string_view key;
    std::string_view label;
    FieldValue value;
    // Said under the value wherever it is shown to people; empty for most fields.
    std::string_view note = {};
};
using Fields = std::vector<Field>;

// The fields in the order every form lists them. A new field is a member of its record, its
// computation, and one row of the table in fields.cpp. The card's fields take its lists: a card
// that is not needed after is best moved in.
Fields CardFields(SetCard card);
// The card's fields from this key on place the set among the triads, the referential collections
// and the Fourier coefficients; the page lists them beside the Tonnetz and the phase picture,
// apart from the identity above.
inline constexpr std::string_view CardPicturesKey = "triad";
Fields RelationFields(const SetRelations &relations);
// What it is (kind: "row" or "segment of n"), the matrix, then the properties.
Fields RowFields(const RowProperties &row);
// The forms of the families row.searched that map row onto to (of the row's size), in both
// labellings: "to", forms_fixed_zero and forms_movable_zero.
Fields FormsMappingFields(const RowProperties &row, std::span<const int> to);
// The row's rotational array: how its rows are transposed (array_transposition), the rows
// (rotational_array), its columns as sets (verticals) and their classes' names (vertical_names).
Fields RotationalArrayFields(const RowProperties &row, ArrayTransposition transposition);

// The field, of the card, the relations or a row's report (with its forms mapping and array),
// whose key or label (in either case) is name, and what it shows; nullopt for none.
struct NamedField {
    std::string_view key;
    std::string_view label;
    FieldShows shows;
};
std::optional<NamedField> FieldNamed(std::string_view name);

// The names of set classes a field shows ("3-11B", each a Forte name), in the order its text
// writes them, each of which a front end may open; empty for a field of any other kind and for
// a class it has none of ("none").
std::vector<std::string> FieldClassNames(const Field &field);

// The second set of a comparison, between the card and the relations.
inline constexpr std::string_view WithKey = "with";
inline constexpr std::string_view WithLabel = "Compared with";
inline constexpr std::string_view RelationsKey = "relations";

// The decimal text of value with DecimalPlaces digits ("0.593"); never "-0.000".
std::string DecimalText(double value);

// A value as the text forms write it; a matrix as its labelled lines, each ending in LF.
std::string FieldValueText(const FieldValue &value, EmptyList empty);
// A value as a table for people shows it: its text form, in lines; each of several voice
// leadings, the ties of one size, on a line of its own.
std::vector<std::string> FieldValueLines(const FieldValue &value, EmptyList empty);
// One "key: value" line per field, each ending in LF; a matrix as "key:" and its lines.
std::string FieldsText(const Fields &fields, EmptyList empty);

// One "key: value" line per field of the card (moved in where it is not needed after).
std::string CardText(SetCard card);
// One "key: value" line per field of the relations.
std::string RelationsText(const SetRelations &relations);
// The card of X compared with Y: the card's lines, an empty line, "with: " and Y's pitch
// classes (repeats dropped, in their order), then the relation lines.
std::string ComparisonText(const SetCard &x, std::span<const int> y);
// The kind, the labelled matrix and then one "key: value" line per property.
std::string RowText(const RowProperties &row);
// The lines of RowText that follow the matrix.
std::string RowPropertiesText(const RowProperties &row);
