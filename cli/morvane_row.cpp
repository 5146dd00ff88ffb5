// morvane-row: prints the labelled matrix of a twelve-tone row, or of an ordered segment of
// fewer pitch classes, and what it can do: the forms mapping it onto itself and onto a second
// segment, and its rotational array. No windows.
#include "calc/utf8.h"
#include "cli/fieldjson.h"
#include "cli/linereader.h"
#include "cli/output.h"
#include "cli/pitchclassargs.h"
#include "theory/fields.h"

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Usage =
    R"(Usage: morvane-row [--json] [--multiplication]
                   [--rotational-array [--untransposed | --to-zero]] ROW... [--to ROW...]
       morvane-row [--json] [those options] --rows FILE|- [--to ROW...]
       morvane-row --help | --version

Prints the matrix of ROW, a twelve-tone row or an ordered segment of 1 to 12 different pitch
classes, and what it can do, after a read_as line saying how ROW was read. The arguments are
joined with blanks and read as one text, as morvane-set reads a set: numbers
("0,11,7,8,3,1,2,10,6,5,4,9"), pitch numbers ("60 71 67 ..."), one pitch class per character
with t or A for 10 and e or B for 11 ("0e78312t6549"), note names ("C B G Ab Eb C# D Bb F# F E
A") or a row of a matrix as this program prints it ("P0 0 11 7 ... R0").

The line after read_as, kind, is "row" for twelve pitch classes and "segment of n" for fewer,
so that a row typed with a note missing shows at once. The matrix is n by n: its rows are
labelled P on the left and R on the right, its columns I above and RI below, with fixed-zero
labels (below). Then the intervals; for a row, whether it is all-interval, the operators under
which its first hexachord is P-, I-, R- and RI-combinatorial, Babbitt's letter when it is
all-combinatorial and the class of the discrete trichords or tetrachords it is derived from
(n/a for a segment, and twelve_tone_reason says why); then the forms that map ROW onto itself
in both labellings (invariances_fixed_zero, invariances_movable_zero; P of its first pitch
class, or P0, always among them).

The forms of ROW are x -> x + t (P), -x + t (I), and with --multiplication 5x + t (M5) and
7x + t (M7), each read forwards or backwards (R): P, I, R, RI, M5P, M5I, M5R, M5RI, M7P, M7I,
M7R, M7RI, each with a number n from 0 to 11, labelled in one of two ways:
  fixed zero    Pn and In begin on pitch class n, and so do M5Pn, M5In, M7Pn and M7In; Rn is
                the retrograde of Pn (it ends on n), RIn of In, M5Rn of M5Pn, and so on
                (Straus; music21's zero-centred labels). The matrix is labelled so.
  movable zero  P0 is ROW itself and I0 its inversion beginning on ROW's first pitch class;
                M5P0 and M7P0 are ROW multiplied about its first pitch class, M5I0 and M7I0
                I0 multiplied; n counts the semitones from ROW's first pitch class to the
                first pitch class of Pn, In, ... (to the last of Rn, RIn, ...). So a
                movable-zero label is the fixed-zero label less ROW's first pitch class
                (Kostka & Payne; music21's original-centred labels).
M5 after I is M7, so each multiplicative form has two names (M5In is M7Pn, M5RIn is M7Rn, M7In
is M5Pn, M7RIn is M5Rn); a list names each form it finds by both.

  --json              print the report as one JSON object with the same keys
  --to ROW...         the arguments after it are a second segment of ROW's length:
                      to_read_as says how it was read, to gives it, and forms_fixed_zero and
                      forms_movable_zero list every form F of ROW with F(ROW) = it ("none"
                      when no form maps ROW onto it)
  --multiplication    the invariances and --to search the 96 forms with M5 and M7, not only
                      the 48 of P, I, R and RI
  --rotational-array  add ROW's rotational array (array_transposition, rotational_array):
                      row k is ROW rotated to begin on its k-th pitch class, transposed to
                      begin on ROW's first pitch class, as Stravinsky's arrays are (Babbitt
                      1987, Morris 1988); its columns as sets (verticals) and their set
                      classes' names (vertical_names)
  --untransposed      with --rotational-array: the rotations as they are
  --to-zero           with --rotational-array: each rotation transposed to begin on 0
  --rows FILE         read one row or segment per line of FILE (- for standard input) and
                      print each one's report: JSON Lines with --json, text reports
                      separated by blank lines without; --to and the other options apply to
                      every line; from a pipe, each answer is written as soon as its line
                      is read. Blank lines and lines starting with # are skipped; a line
                      that is not a segment (or is longer than 64 KiB) is reported on
                      standard error with its number and the run goes on, ending with exit
                      status 1.
  --version           print the program's version

A text that cannot be read, pitch classes that are not a segment (a pitch class repeated, or
none at all), and a --to segment of another length are refused with a message (exit status
2); so is a call without a row, after this text.
Examples: morvane-row 5 4 0 9 7 2 8 1 3 6 10 11
          morvane-row 0 11 7 8 3 1 2 10 6 5 4 9 --to 8 9 1 0 5 7 6 10 2 3 4 11
          morvane-row --rotational-array 0 1 3 7 5
)";

int refuse(const std::string &message)
{
    std::fprintf(stderr, "morvane-row: %s\n", message.c_str());
    return 2;
}

// What the options ask of every row.
struct Asked {
    bool json = false;
    FormsSearched searched = FormsSearched::Ordinary;
    std::optional<ArrayTransposition> array;
    // The second segment of --to.
    std::optional<ArgumentSet> to;
};

// The report of a row after how it was read; nullopt with why when it is not one. document is
// refilled for each row.
std::optional<std::string> reportOf(const ArgumentSet &set, const Asked &asked, Json &document,
                                    std::string &why)
{
    why = SegmentRequirement(set.pitchClasses);
    if (!why.empty())
        return std::nullopt;
    if (asked.to) {
        why = MappingRequirement(set.pitchClasses, asked.to->pitchClasses);
        if (!why.empty()) {
            why = "--to: " + why;
            return std::nullopt;
        }
    }
    const RowProperties row = *ReadSegment(set.pitchClasses, asked.searched);
    Fields fields = RowFields(row);
    fields.insert(fields.begin(), ReadAsField(ReadAsKey, set));
    if (asked.to) {
        fields.push_back(ReadAsField(ToReadAsKey, *asked.to));
        for (Field &field : FormsMappingFields(row, asked.to->pitchClasses))
            fields.push_back(std::move(field));
    }
    if (asked.array)
        for (Field &field : RotationalArrayFields(row, *asked.array))
            fields.push_back(std::move(field));
    if (!asked.json)
        return FieldsText(fields, EmptyList::None);
    AssignJson(document, fields);
    std::string line;
    line.reserve(2048);
    AppendJsonLine(document, line);
    return line;
}

} // namespace

int main(int argc, char **argv)
{
    Asked asked;
    bool arrayAsked = false;
    std::optional<ArrayTransposition> arrayRows;
    std::string arrayOption;
    std::vector<std::string_view> rowArguments;
    std::optional<std::vector<std::string_view>> toArguments;
    const char *rowsFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return PrintText("morvane-row", Usage);
        if (arg == "--version")
            return printVersion("morvane-row");
        if (arg == "--json") {
            asked.json = true;
            continue;
        }
        if (arg == "--multiplication") {
            asked.searched = FormsSearched::WithMultiplication;
            continue;
        }
        if (arg == "--rotational-array") {
            arrayAsked = true;
            continue;
        }
        if (arg == "--untransposed" || arg == "--to-zero") {
            const auto rows = arg == "--untransposed" ? ArrayTransposition::Untransposed
                                                      : ArrayTransposition::ToZero;
            if (arrayRows && *arrayRows != rows)
                return refuse("--untransposed and --to-zero go one at a time (see --help)");
            arrayRows = rows;
            arrayOption = arg;
            continue;
        }
        if (arg == "--to") {
            if (toArguments)
                return refuse("--to is given twice (see --help)");
            toArguments.emplace();
            continue;
        }
        if (arg == "--rows") {
            if (i + 1 >= argc)
                return refuse("--rows needs a file name, or - for standard input (see --help)");
            rowsFile = argv[++i];
            continue;
        }
        if (arg.starts_with("--"))
            return refuse("unknown option '" + utf8::escaped(arg) + "' (see --help)");
        (toArguments ? *toArguments : rowArguments).push_back(arg);
    }
    if (arrayRows && !arrayAsked)
        return refuse(arrayOption + " says how --rotational-array transposes its rows: give " +
                      "--rotational-array too (see --help)");
    if (arrayAsked)
        asked.array = arrayRows.value_or(ArrayTransposition::ToFirst);
    if (rowsFile && !rowArguments.empty())
        return refuse("--rows reads its rows from the file: '" +
                      utf8::escaped(rowArguments.front()) + "' (see --help)");
    if (!rowsFile && rowArguments.empty()) {
        std::fwrite(Usage.data(), 1, Usage.size(), stderr);
        return 2;
    }
    std::string why;
    if (toArguments) {
        if (toArguments->empty())
            return refuse("no pitch classes given after --to (see --help)");
        asked.to = readArguments(*toArguments, why);
        if (!asked.to)
            return refuse("after --to: " + why + " (see --help)");
        why = SegmentRequirement(asked.to->pitchClasses);
        if (!why.empty())
            return refuse("after --to: " + why);
    }
    Json document;
    if (rowsFile)
        return AnswerLines("morvane-row", rowsFile, !asked.json,
                           [&](std::string_view line, std::string &lineWhy) {
                               const std::string_view one[] = {line};
                               const auto set = readArguments(one, lineWhy);
                               if (!set)
                                   return std::optional<std::string>();
                               return reportOf(*set, asked, document, lineWhy);
                           });
    const auto set = readArguments(rowArguments, why);
    if (!set)
        return refuse(why + " (see --help)");
    const auto text = reportOf(*set, asked, document, why);
    if (!text)
        return refuse(why);
    if (std::fwrite(text->data(), 1, text->size(), stdout) != text->size() ||
        std::fflush(stdout) != 0) {
        std::perror("morvane-row: writing the row");
        return 1;
    }
    return 0;
}
