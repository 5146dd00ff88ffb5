// The workbench's engine: the set a person writes in the field, its identity card (as text, and
// The workbench's engine: the set a person writes in the field, its identity card (as text, and
// as fields under labels for people), its clock, Tonnetz, phase picture, piano and staff as SVG
// text and the samples to play, its relations to a second set; for a row or an ordered segment,
// its labelled matrix and properties, the forms mapping it onto a second and its rotational
// array; and the contour of a sequence of pitches. Everything is the engine's; the page only
// lays it out.
#include "calc/contourreport.h"
#include "calc/pitchsequence.h"
#include "calc/setreader.h"
#include "media/media.h"
#include "media/phasepicture.h"
#include "media/piano.h"
#include "media/tonnetz.h"
#include "theory/card.h"
#include "theory/fields.h"
#include "theory/relations.h"
#include "theory/row.h"
#include "theory/rowforms.h"
#include "theory/setclasses.h"
#include "theory/setfacts.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using emscripten::val;

namespace {

std::vector<int> pitchClasses(const val &pcs)
{
    return emscripten::vecFromJSArray<int>(pcs);
}

val intArray(std::span<const int> values)
{
    val array = val::array();
    for (const int v : values)
        array.call<void>("push", v);
    return array;
}

val stringArray(std::span<const std::string> names)
{
    val array = val::array();
    for (const std::string &name : names)
        array.call<void>("push", name);
    return array;
}

// The names of set classes a field shows ("3-11B"), each of which the page opens as a link;
// empty for a field of any other kind and for a class it has none of ("none").
val classNames(const Field &field)
{
    return stringArray(FieldClassNames(field));
}

val intLists(const std::vector<std::vector<int>> &lists)
{
    val array = val::array();
    for (const std::vector<int> &list : lists)
        array.call<void>("push", intArray(list));
    return array;
}

// Fields as rows {key, label, value, note, classNames}, for people: a value of several lines (the
// ties of a voice leading) also as its lines, and a list of lists also as lists, to be laid out a
// line each; the matrix is laid out apart.
val fieldRows(const Fields &fields, EmptyList empty)
{
    val rows = val::array();
    for (const Field &field : fields) {
        if (std::holds_alternative<MatrixValue>(field.value))
            continue;
        val row = val::object();
        row.set("key", std::string(field.key));
        row.set("label", std::string(field.label));
        row.set("value", FieldValueText(field.value, empty));
        if (const std::vector<std::string> lines = FieldValueLines(field.value, empty);
            lines.size() > 1)
            row.set("lines", stringArray(lines));
        row.set("note", std::string(field.note));
        row.set("classNames", classNames(field));
        if (const auto *lists = std::get_if<std::vector<std::vector<int>>>(&field.value))
            row.set("lists", intLists(*lists));
        rows.call<void>("push", row);
    }
    return rows;
}

Spelling spellingOf(bool flats)
{
    return flats ? Spelling::Flats : Spelling::Sharps;
}

std::string cardText(const val &pcs, bool flats)
{
    return CardText(ComputeSetCard(pitchClasses(pcs), spellingOf(flats)));
}

std::vector<SpelledNote> notesOf(const val &notes)
{
    std::vector<SpelledNote> result;
    const auto n = notes["length"].as<unsigned>();
    for (unsigned i = 0; i < n; ++i)
        result.push_back({notes[i][0].as<int>(), notes[i][1].as<int>()});
    return result;
}

// The card's fields: the value as the Set window shows it (an empty answer "none"), a triad's
// root spelled as the staff is, as written (the notes typed, or none); {identity, pictures}:
// those before CardPicturesKey, and those from it on, listed beside the pictures.
val cardFields(const val &pcs, const val &written, bool flats)
{
    Fields fields =
        CardFields(ComputeSetCard(pitchClasses(pcs), spellingOf(flats), notesOf(written)));
    const auto split = std::find_if(fields.begin(), fields.end(), [](const Field &field) {
        return field.key == CardPicturesKey;
    });
    val parts = val::object();
    parts.set("pictures", fieldRows(Fields(std::make_move_iterator(split),
                                           std::make_move_iterator(fields.end())),
                                    EmptyList::None));
    fields.erase(split, fields.end());
    parts.set("identity", fieldRows(fields, EmptyList::None));
    return parts;
}

std::string clockSvg(const val &pcs)
{
    return ClockSvg(pitchClasses(pcs));
}

// Notes as the page holds them: [step, alter] pairs, as readSet gives them.
val noteArray(std::span<const SpelledNote> notes)
{
    val array = val::array();
    for (const SpelledNote note : notes) {
        val pair = val::array();
        pair.call<void>("push", note.step);
        pair.call<void>("push", note.alter);
        array.call<void>("push", pair);
    }
    return array;
}

// The staff of pcs, written as the notes typed (the reading's, or none) spell them: its SVG
// and the names of its notes, {svg, names}.
val staffOf(const val &pcs, const val &written, bool flats)
{
    const std::vector<SpelledNote> notes = StaffNotes(pitchClasses(pcs), notesOf(written), flats);
    val result = val::object();
    result.set("svg", StaffSvg(notes));
    result.set("names", stringArray(StaffNoteNames(notes)));
    return result;
}

// The Tonnetz around pcs; with a second set (null for none), the shortest PLR path to it.
std::string tonnetzSvg(const val &pcs, const val &with)
{
    const PitchClassSet set = PitchClassSet::Of(pitchClasses(pcs));
    if (with.isNull() || with.isUndefined())
        return TonnetzSvg(set);
    return TonnetzSvg(set, PitchClassSet::Of(pitchClasses(with)));
}

// The plane of F(k), k 1..6.
std::string phaseSvg(const val &pcs, int k)
{
    return PhasePictureSvg(PitchClassSet::Of(pitchClasses(pcs)), k);
}

std::string pianoSvg(const val &pcs)
{
    return PianoSvg(PitchClassSet::Of(pitchClasses(pcs)));
}

// The position of the clock at (x, y) in its SVG units, or -1.
int clockPitchClass(double x, double y)
{
    return clockPitchClassAt(x, y);
}

// The set played: 16-bit mono samples at sampleRate().
val samples(const val &pcs)
{
    const std::vector<std::int16_t> pcm = PcmSamples(pitchClasses(pcs));
    return val::global("Int16Array").new_(emscripten::typed_memory_view(pcm.size(), pcm.data()));
}

int sampleRate()
{
    return SampleRate;
}

// The field's text read by the one reader: {pitchClasses, refused, notes, account}; notes are
// the notes as typed ([step, alter] for each pitch class, none for numbers); the account says
// how the text was read, or why it was refused and what is accepted.
val readSetText(const std::string &text)
{
    const SetReading read = readSet(text);
    val result = val::object();
    result.set("pitchClasses", intArray(read.pitchClasses));
    result.set("refused", read.refused);
    result.set("notes", noteArray(read.notes));
    result.set("account", accountText(read));
    return result;
}

// The second set, as the comparison names it, and the relations.
val relationRows(const val &x, const val &y)
{
    const std::vector<int> with = pitchClasses(y);
    Fields fields{{WithKey, WithLabel, DistinctPitchClasses(with)}};
    for (Field &field : RelationFields(RelateSets(pitchClasses(x), with)))
        fields.push_back(std::move(field));
    return fieldRows(fields, EmptyList::None);
}

FormsSearched searchedOf(bool multiplication)
{
    return multiplication ? FormsSearched::WithMultiplication : FormsSearched::Ordinary;
}

// {requirement} for what is not a row or segment (the pitch classes repeated, or none);
// otherwise {requirement: "", kind, cells, left, right, top, bottom, properties}, the matrix n
// by n. multiplication: the invariances search the M5 and M7 forms too.
val rowOf(const val &pcs, bool multiplication)
{
    const std::vector<int> given = pitchClasses(pcs);
    val result = val::object();
    result.set("requirement", SegmentRequirement(given));
    const auto row = ReadSegment(given, searchedOf(multiplication));
    if (!row)
        return result;
    result.set("kind", RowOrSegment(row->row.size()));
    result.set("cells", intLists(row->matrix.cells));
    result.set("left", stringArray(row->matrix.left));
    result.set("right", stringArray(row->matrix.right));
    result.set("top", stringArray(row->matrix.top));
    result.set("bottom", stringArray(row->matrix.bottom));
    result.set("properties", fieldRows(RowFields(*row), EmptyList::None));
    return result;
}

val tallies(const std::vector<ClassTally> &tally)
{
    val list = val::array();
    for (const ClassTally &t : tally) {
        val item = val::object();
        item.set("name", t.entry->name);
        item.set("size", t.entry->prime.Size());
        item.set("count", t.count);
        list.call<void>("push", item);
    }
    return list;
}

// The class of the set for browsing: {name, forms: [{set, operators}], subsets, supersets};
// each form its normal form and the operators mapping the prime form (Forte) onto it, each of
// the subsets' and supersets' classes {name, size, count} (how many of the set's subsets or
// supersets lie in it), by size then in Forte's order.
val setClassOf(const val &pcs)
{
    const PitchClassSet set = PitchClassSet::Of(pitchClasses(pcs));
    val forms = val::array();
    for (const ClassForm &form : ClassForms(set)) {
        val item = val::object();
        item.set("set", intArray(NormalFormOf(form.form).ToVector()));
        item.set("operators", Joined(OperatorNames(form.operators), " ",
                                     [](const std::string &name) { return name; }));
        forms.call<void>("push", item);
    }
    val result = val::object();
    result.set("name", std::string(ClassOf(set).Name()));
    result.set("forms", forms);
    result.set("subsets", tallies(SubsetClasses(set)));
    result.set("supersets", tallies(SupersetClasses(set)));
    return result;
}

// The forms mapping the segment pcs onto to: {requirement}, why none can (to's pitch classes
// repeated, or of another length), or {requirement: "", fields}.
val formsMappingOf(const val &pcs, const val &to, bool multiplication)
{
    const std::vector<int> a = pitchClasses(pcs), b = pitchClasses(to);
    val result = val::object();
    const auto row = ReadSegment(a, searchedOf(multiplication));
    const std::string why = row ? MappingRequirement(a, b) : SegmentRequirement(a);
    result.set("requirement", why);
    if (why.empty())
        result.set("fields", fieldRows(FormsMappingFields(*row, b), EmptyList::None));
    return result;
}

// The rotational array of the segment pcs, its rows transposed as transposition says
// ("first": to begin on its first pitch class, "none", "zero"): {rows, verticals, names,
// fields}; null for what is no segment.
val rotationalArrayOf(const val &pcs, const std::string &transposition)
{
    const auto row = ReadSegment(pitchClasses(pcs));
    if (!row)
        return val::null();
    const ArrayTransposition t = transposition == "none"   ? ArrayTransposition::Untransposed
                                 : transposition == "zero" ? ArrayTransposition::ToZero
                                                           : ArrayTransposition::ToFirst;
    const RotationalArray array = RotationalArrayOf(row->row, t);
    val result = val::object();
    result.set("rows", intLists(array.rows));
    result.set("verticals", intLists(array.verticals));
    result.set("names", stringArray(array.vertical_names));
    result.set("fields", fieldRows(RotationalArrayFields(*row, t), EmptyList::None));
    return result;
}

// The contour of the sequence of text, compared with that of withText when it is not empty:
// {refused, account} when the sequence is refused; otherwise {refused: false, fields}, and,
// when withText is refused, withAccount saying why (the comparison then left out).
val contourOf(const std::string &text, const std::string &withText)
{
    val result = val::object();
    const PitchSequenceReading sequence = readPitchSequence(text);
    result.set("refused", sequence.refused);
    if (sequence.refused) {
        result.set("account", accountText(sequence));
        return result;
    }
    const PitchSequenceReading with = readPitchSequence(withText);
    const bool compared = !withText.empty() && !with.refused;
    if (!withText.empty() && with.refused)
        result.set("withAccount", accountText(with));
    result.set("fields", fieldRows(ContourReportFields(sequence, compared ? &with : nullptr),
                                   EmptyList::None));
    return result;
}

} // namespace

EMSCRIPTEN_BINDINGS(morvane_workbench)
{
    using namespace emscripten;
    function("cardText", &cardText);
    function("cardFields", &cardFields);
    function("clockSvg", &clockSvg);
    function("staff", &staffOf);
    function("tonnetzSvg", &tonnetzSvg);
    function("phaseSvg", &phaseSvg);
    function("pianoSvg", &pianoSvg);
    function("setClass", &setClassOf);
    function("clockPitchClass", &clockPitchClass);
    function("samples", &samples);
    function("sampleRate", &sampleRate);
    function("readSet", &readSetText);
    function("relationRows", &relationRows);
    function("row", &rowOf);
    function("formsMapping", &formsMappingOf);
    function("rotationalArray", &rotationalArrayOf);
    function("contour", &contourOf);
}
