// Bytes to the analyses that take pitch classes as numbers: the reader of pasted pitch
// classes, the identity card, the relations of two sets, the properties of a row, and the
// set's pictures and MIDI file, checked against brute force and against the set operations
// of the calculator. (The PCM samples are left out: seconds of sound take too long a run.)
//
// The input is X, or X "|" Y: each is read as pasted text. A set that is read becomes a card,
// pictures and a MIDI file, a row when it is one, and with the other set a comparison.
#include "check.h"

#include "calc/setreader.h"
#include "cli/fieldjson.h"
#include "media/media.h"
#include "ops/operations.h"
#include "ops/settext.h"
#include "theory/card.h"
#include "theory/fields.h"
#include "theory/relations.h"
#include "theory/row.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string context;

void check(bool holds, std::string_view what)
{
    if (!holds)
        fuzzFailure(what, context);
}

std::string setText(const std::vector<int> &pcs)
{
    std::string text;
    for (const int pc : pcs)
        text += ' ' + std::to_string(pc);
    return text;
}

// The numbers of a text, whatever separates them ("0 3 7 (3-11)" gives 0 3 7 3 11).
std::vector<int> numbersIn(std::string_view text)
{
    std::vector<int> numbers;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] >= '0' && text[i] <= '9' && (i == 0 || text[i - 1] < '0' || text[i - 1] > '9'))
            numbers.push_back(std::stoi(std::string(text.substr(i, 3))));
    return numbers;
}

std::vector<int> pcsOfPrimeForm(const std::string &pf)
{
    return numbersIn(std::string_view(pf).substr(0, pf.find('(')));
}

// Reads a pasted text; a set that is read must read the same again written as a list and as
// its own account, and reads no pitch class only where its account says it is the empty set.
std::optional<std::vector<int>> readChecked(std::string_view text)
{
    const SetReading read = readSet(text);
    check(!read.account.empty(), "pasted text: no account of the reading");
    check(!read.refused || read.pitchClasses.empty(), "pasted text: refused, yet pitch classes");
    check(read.refused == read.readAs.empty(), "pasted text: a reading without its account");
    if (read.refused)
        return std::nullopt;
    check(read.pitchClasses.size() <= MaxReadPitchClasses, "pasted text: too many read");
    check(std::all_of(read.pitchClasses.begin(), read.pitchClasses.end(),
                      [](int pc) { return pc >= 0 && pc < 12; }),
          "pasted text: a value outside 0..11");
    // The notes as typed, where the text named notes: one for each pitch class, spelling it.
    check(read.notes.empty() || read.notes.size() == read.pitchClasses.size(),
          "pasted text: not one typed note for each pitch class");
    for (std::size_t i = 0; i < read.notes.size(); ++i)
        check(PitchClassOf(read.notes[i]) == read.pitchClasses[i],
              "pasted text: a typed note that is not its pitch class");
    if (!read.notes.empty())
        StaffSvg(StaffNotes(read.pitchClasses, read.notes, false));
    const std::string arrow = "→ ";
    const std::size_t after = read.readAs.rfind(arrow);
    check(after != std::string::npos, "pasted text: an account without its arrow");
    const SetReading back = readSet(read.readAs.substr(after + arrow.size()));
    check(back.pitchClasses == read.pitchClasses,
          "pasted text: what follows the account's arrow reads otherwise");
    check(readSet(read.readAs).pitchClasses == read.pitchClasses,
          "pasted text: the account reads otherwise");
    if (read.pitchClasses.empty()) {
        check(read.readAs.ends_with("→ {}"),
              "pasted text: no pitch class read from a text that is not the empty set");
        return read.pitchClasses;
    }
    std::string braced = "{";
    for (const int pc : read.pitchClasses)
        braced += std::to_string(pc) + ',';
    braced.back() = '}';
    check(readSet(braced).pitchClasses == read.pitchClasses,
          "pasted text: what was read, written {0,4,7}, reads otherwise");
    return read.pitchClasses;
}

void checkCard(const std::vector<int> &x, SetOperations &ops)
{
    const SetCard card = ComputeSetCard(x);
    CardText(card);
    JsonLine(CardJson(card));
    // Any integer stands for its pitch class, the largest and smallest included.
    for (const int shift : {12 * (INT_MAX / 12 - 1), -12 * (INT_MAX / 12)}) {
        std::vector<int> far = x;
        for (int &pc : far)
            pc += shift;
        check(CardText(ComputeSetCard(far)) == CardText(card),
              "card: another card for the same pitch classes shifted by octaves");
    }
    if (x.size() > MaxSetTokens)
        return;
    const std::string text = setText(x);
    check(card.normal_form == numbersIn(ops.NormalFormText(text)), "card: NF differs from NF key");
    check(card.prime_form == pcsOfPrimeForm(ops.PrimeFormText(text)),
          "card: PF differs from PF key");
    std::string vector;
    for (const int entry : card.interval_vector)
        vector += VectorDigit(entry);
    check(vector == ops.IntervalVectorText(text), "card: iV differs from iV key");
}

void checkRelations(const std::vector<int> &x, const std::vector<int> &y, SetOperations &ops)
{
    const SetRelations r = RelateSets(x, y);
    RelationsText(r);
    const SetCard card = ComputeSetCard(x);
    ComparisonText(card, y);
    JsonLine(ComparisonJson(card, y));

    const std::set<int> sx(x.begin(), x.end());
    const std::set<int> sy(y.begin(), y.end());
    std::vector<int> common;
    std::set_intersection(sx.begin(), sx.end(), sy.begin(), sy.end(), std::back_inserter(common));
    check(r.common == common, "relations: common pitch classes wrong");

    if (x.size() > MaxSetTokens || y.size() > MaxSetTokens)
        return;
    const std::string xt = setText(x);
    const std::string yt = setText(y);
    const std::string nfY = ops.NormalFormText(yt);
    const std::string pfX = ops.PrimeFormText(xt);
    const std::string pfY = ops.PrimeFormText(yt);
    for (const std::string &op : r.operators) {
        const std::string n = std::to_string(std::stoi(op.substr(1)));
        const std::string image =
            op.ends_with('I') ? ops.InvertAroundAxis(xt, n + "/0") : ops.TransposeByInterval(xt, n);
        check(ops.NormalFormText(image) == nfY, "relations: an operator does not map X onto Y");
    }
    check(r.operators.empty() == (pfX != pfY), "relations: operators and prime forms disagree");
    check(r.z_related == (sx.size() == sy.size() && pfX != pfY &&
                          ops.IntervalVectorText(xt) == ops.IntervalVectorText(yt)),
          "relations: Z relation wrong");
    check(r.complement_related == (ops.PrimeFormText(ops.ComplementSet(xt)) == pfY),
          "relations: complement relation wrong");
    check(r.m_related == (ops.PrimeFormText(ops.MultiplyBy5(xt)) == pfY),
          "relations: M relation wrong");
}

void checkRow(const std::vector<int> &x)
{
    const std::set<int> distinct(x.begin(), x.end());
    const bool isRow = x.size() == 12 && distinct.size() == 12;
    check(RowRequirement(x).empty() == isRow, "row: requirement wrong");
    const std::optional<RowProperties> segment = ReadSegment(x, FormsSearched::WithMultiplication);
    check(segment.has_value() == (!x.empty() && distinct.size() == x.size()),
          "segment: read when not a segment, or not read when one");
    if (segment) {
        check(RowText(*segment).starts_with("kind: " + RowOrSegment(x.size()) + "\nmatrix:\n"),
              "segment: the kind is not the first line");
        check(segment->invariances_fixed_zero.front() == "P" + std::to_string(x.front()),
              "segment: its own P form is not its first invariance");
        check(segment->IsRow() || segment->p_combinatorial.empty(),
              "segment: combinatoriality of a segment");
        Fields report = RowFields(*segment);
        for (Field &field : FormsMappingFields(*segment, segment->matrix.cells.back()))
            report.push_back(std::move(field));
        for (Field &field : RotationalArrayFields(*segment, ArrayTransposition::ToZero))
            report.push_back(std::move(field));
        FieldsText(report, EmptyList::None);
        JsonLine(JsonOf(report));
    }
    const std::optional<RowProperties> row = ReadRow(x);
    check(row.has_value() == isRow, "row: read when not a row, or not read when one");
    if (!row)
        return;
    RowText(*row);
    JsonLine(RowJson(*row));
    std::set<int> steps;
    for (std::size_t k = 0; k + 1 < 12; ++k)
        steps.insert((x[k + 1] - x[k] + 12) % 12);
    check(row->all_interval == (steps.size() == 11), "row: all-interval property wrong");
    // Row i of the matrix is the row transposed to start on cells[i][0]; so every column is
    // an inversion of the row.
    const auto &cells = row->matrix.cells;
    for (std::size_t i = 0; i < 12; ++i)
        for (std::size_t j = 0; j < 12; ++j)
            check(cells[i][j] == (x[j] + cells[i][0] - x[0] + 12) % 12 &&
                      cells[i][0] == (x[0] - (x[i] - x[0]) + 24) % 12,
                  "row: matrix cell wrong");
}

std::uint32_t bigEndian(std::string_view bytes)
{
    std::uint32_t value = 0;
    for (const char c : bytes)
        value = value << 8 | static_cast<unsigned char>(c);
    return value;
}

void checkMedia(const std::vector<int> &x)
{
    const std::set<int> distinct(x.begin(), x.end());
    const std::string clock = ClockSvg(x);
    std::size_t members = 0;
    for (std::size_t at = 0; (at = clock.find("\"position member\"", at)) != std::string::npos;
         ++at)
        ++members;
    check(members == distinct.size(), "clock: not one filled position per pitch class");
    StaffSvg(x, Spelling::Sharps);
    StaffSvg(x, Spelling::Flats);
    const std::vector<SpelledNote> spelled = SpelledSet(x);
    check(spelled.size() == x.size(), "spelling: not one note for each pitch class");
    for (std::size_t i = 0; i < x.size(); ++i)
        check(PitchClassOf(spelled[i]) == ((x[i] % 12) + 12) % 12 &&
                  std::abs(spelled[i].alter) <= 1,
              "spelling: a note that is not its pitch class, or doubly altered");
    StaffSvg(spelled);

    // A format 0 file: the header chunk, then one track chunk whose length is the rest, ending
    // with the end-of-track event.
    const std::string midi = MidiFile(x);
    check(midi.size() >= 26 && midi.substr(0, 4) == "MThd" && bigEndian(midi.substr(4, 4)) == 6 &&
              bigEndian(midi.substr(8, 2)) == 0 && bigEndian(midi.substr(10, 2)) == 1 &&
              bigEndian(midi.substr(12, 2)) == MidiTicksPerQuarter &&
              midi.substr(14, 4) == "MTrk" && bigEndian(midi.substr(18, 4)) == midi.size() - 22 &&
              midi.ends_with(std::string_view("\xFF\x2F\x00", 3)),
          "MIDI: not a format 0 file of one track");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::size_t bar = std::min(input.find('|'), input.size());
    context = "input '" + std::string(input) + "'";
    RecordingOutput out;
    SetOperations ops(out);

    const auto x = readChecked(input.substr(0, bar));
    const auto y = bar < input.size() ? readChecked(input.substr(bar + 1)) : std::nullopt;
    if (x) {
        checkCard(*x, ops);
        checkRow(*x);
        checkMedia(*x);
    }
    if (x && y)
        checkRelations(*x, *y, ops);
    return 0;
}
