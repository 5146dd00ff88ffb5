// The fields of a segment, declared once: each with its key (the JSON key, the CSV header and
// the name the help gives) and a label for people, and its value. The text, JSON and CSV forms
// of morvane-score and the Score window's columns, filter and export all read this list.
// Standard C++ only.
#pragma once

#include "score/scorecards.h"
#include "score/segments.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class SegmentField {
    File,          // the file as named (a reading of several files)
    Time,          // quarter notes from the start, an exact fraction ("7/2")
    Measure,       // the bar's own number ("12", "0" for a pickup)
    Beat,          // the beat in the bar, from 1, an exact fraction ("3/2")
    TimeSignature, // the bar's ("3/4"); none without one
    Part,          // a window's part; for other segments the parts whose notes it holds
    Voice,         // a voice window's voice
    Cseg,          // a window's contour, asked for: its melody's ranks, 0 the lowest
    ContourPrime,  // and the contour's prime form by Marvin & Laprade's rule
    PitchClasses,
    NormalForm,
    PrimeForm,
    ForteName,
    TnType,
};

struct SegmentFieldInfo {
    SegmentField field;
    std::string_view key;
    std::string_view label;
};

// In the order every form lists them.
inline constexpr SegmentFieldInfo SegmentFieldList[] = {
    {SegmentField::File, "file", "File"},
    {SegmentField::Time, "time", "Time"},
    {SegmentField::Measure, "measure", "Measure"},
    {SegmentField::Beat, "beat", "Beat"},
    {SegmentField::TimeSignature, "time_signature", "Time signature"},
    {SegmentField::Part, "part", "Part"},
    {SegmentField::Voice, "voice", "Voice"},
    {SegmentField::Cseg, "cseg", "Contour (cseg)"},
    {SegmentField::ContourPrime, "contour_prime", "Contour prime (Marvin & Laprade)"},
    {SegmentField::PitchClasses, "pitch_classes", "Pitch classes"},
    {SegmentField::NormalForm, "normal_form", "Normal form"},
    {SegmentField::PrimeForm, "prime_form", "Prime form"},
    {SegmentField::ForteName, "forte_name", "Set class"},
    {SegmentField::TnType, "tn_type", "Tn-type"},
};
const SegmentFieldInfo &InfoOf(SegmentField field);

enum class SegmentForm {
    Text, // tab-separated lines
    Json, // JSON Lines
    Csv,  // a header line, then comma-separated lines
    Window,
};

// The fields a form shows for segments made by by, in list order. Every form has the time,
// bar, beat, time signature and the card's fields (the window the Forte name of the card
// only); the file when several files are read; the part in CSV and the window always, in the
// text and JSON forms for windows only; the voice for voice windows; the contour (cseg and
// prime) of windows when contour is asked, their segments holding melodies.
std::vector<SegmentField> ShownSegmentFields(SegmentForm form, SegmentBy by, bool severalFiles,
                                             bool contour = false);

// What a segment's fields are read from: its score's parts and bars (the notes are not needed).
struct SegmentedScore {
    std::string file;
    std::vector<ScorePart> parts;
    std::vector<ScoreMeasure> measures;
    std::vector<Segment> segments;
};

// A field's value: text, a number, a list of pitch classes, or none (null in JSON).
using SegmentValue = std::variant<std::monostate, std::string, int, std::vector<int>>;

SegmentValue SegmentFieldValue(SegmentField field, const SegmentedScore &score,
                               const Segment &segment, const SetCard &card);

// The names of the parts whose bits are set in parts ("Soprano + Alto").
std::string PartNames(const std::vector<ScorePart> &parts, std::uint64_t bits);

// A label as one field of a tab-separated line, or in a message: control characters written
// \xNN and a backslash \\, so that no label can make two lines of one.
std::string EscapedText(std::string_view text);

// A value as the text form writes it: text escaped, lists "0 4 7", none as nothing.
std::string SegmentValueText(const SegmentValue &value);
// text as one CSV field (RFC 4180): quoted, its quotes doubled, when it holds a comma, a quote
// or a line end.
std::string CsvField(std::string_view text);

// The tab-separated line of a segment's fields, ending in LF.
std::string SegmentTextLine(std::span<const SegmentField> fields, const SegmentedScore &score,
                            const Segment &segment, const SetCard &card);
// The CSV header of fields (their keys) and a segment's CSV line, each ending in LF. A value is
// written as in the text form, unescaped: a CSV reader gets the label back as the score has it.
std::string SegmentCsvHeader(std::span<const SegmentField> fields);
std::string SegmentCsvLine(std::span<const SegmentField> fields, const SegmentedScore &score,
                           const Segment &segment, const SetCard &card);

// How many segments of each set class a reading holds, and their share: per file, and over
// all files by adding the tallies.
class SetClassTally {
public:
    void add(PitchClassSet set) { ++m_counts[set.Mask()]; }
    void add(const SetClassTally &other);
    std::uint64_t total() const;

    struct Row {
        std::string forteName;
        std::uint64_t count;
        double share; // of the total, 0..1
    };
    // The classes that occur, in Forte's order (by size, then number).
    std::vector<Row> rows(SegmentCards &cards) const;

private:
    std::array<std::uint64_t, 4096> m_counts{};
};

// The fields of a summary's rows, in every form's order: the file (a reading of several files;
// empty for the rows over all of them, null in JSON), the set class, its count and share (a
// fraction written with ShareDecimals digits).
inline constexpr std::string_view SummaryKeys[] = {"file", "forte_name", "count", "share"};
inline constexpr int ShareDecimals = 4;
std::string ShareText(double share);

// What a label in an annotated score says of its segment.
enum class LabelKind {
    Forte,        // "4-Z15"
    Prime,        // "(0146)"
    Normal,       // "[1470]"
    PitchClasses, // "{0147}"
};
struct LabelKindName {
    LabelKind kind;
    std::string_view name;
};
inline constexpr LabelKindName LabelKinds[] = {{LabelKind::Forte, "forte"},
                                               {LabelKind::Prime, "prime"},
                                               {LabelKind::Normal, "normal"},
                                               {LabelKind::PitchClasses, "pcs"}};

// A label's text: forms written as theorists write them in a score, one character a pitch
// class, T for 10 and E for 11.
std::string LabelText(LabelKind kind, const SetCard &card, PitchClassSet set);

// Each segment's label at its time, in time order, one per time (the first segment's); with
// changesOnly, only where the label differs from the one before it.
std::vector<std::pair<ScoreTime, std::string>> SegmentLabels(const std::vector<Segment> &segments,
                                                             SegmentCards &cards,
                                                             LabelKind kind = LabelKind::Forte,
                                                             bool changesOnly = false);
