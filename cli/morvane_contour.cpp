// morvane-contour: prints the contour of a sequence of pitches (its cseg, comparison matrix,
// Friedmann's series and vectors, its forms, primes and Morris reduction) and its similarity
// to a second one. No windows.
#include "calc/contourreport.h"
#include "calc/pitchsequence.h"
#include "cli/fieldjson.h"
#include "cli/linereader.h"
#include "cli/output.h"
#include "cli/pitchclassargs.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Usage =
    R"(Usage: morvane-contour [--json] SEQUENCE... [--with SEQUENCE...]
       morvane-contour [--json] --contours FILE|- [--with SEQUENCE...]
       morvane-contour --help | --version

Prints the contour of a sequence of pitches. The arguments are joined with blanks and read as
one text, written in one of these ways:
  pitch numbers              60 64 62 67   (MIDI numbers)   0 4 -1 7   (semitones from
                             middle C); either gives the same contour
  note names with octaves    C4 E4 D4 G3   Bb3 F#4 Eb5   (C4 is middle C, MIDI 60)
  a contour                  <0 2 1 3>
Note names among numbers are refused (is 62 MIDI 62 or 62 semitones above middle C?), as are
note names without an octave, fractions and two sequences in one text (<0 1> <1 0>). A line
this program writes that shows a contour reads back as it (cseg: 0 2 1 3); one that shows a
vector, a count or a series of ups and downs (casv: 2 1, depth: 0, cas: 1 -1) is refused.
How the text was read comes first (read_as), then:
  cseg                  the rank of each pitch, 0 the lowest; equal pitches share a rank
  com                   the comparison matrix (Morris 1987): row i, column j is 1 when
                        point j is higher than point i, -1 when lower, 0 when equal
  cas, casv             the contour adjacency series and its vector <ups, downs> (Friedmann
                        1985)
  ccvi, ccvii           Friedmann's contour class vectors: the rising and falling contour
                        intervals of every pair of points, summed (I) and counted (II)
  inversion, retrograde, retrograde_inversion
                        inversion maps each rank c to (highest rank) - c
  prime_form            by Marvin & Laprade's rule (1987): invert if (m-1) - last < first,
                        then retrograde if last < first, m the number of distinct pitches.
                        The rule can give two members of one class different primes, where
                        first + last = m-1 or first = last (<1 0 4 2 3> and its retrograde
                        inversion <1 2 0 4 3> each keep their own form): prime_form_rule says
                        which steps were taken and names the other forms the class gets
  class_prime           the least of the cseg, its inversion, retrograde and retrograde
                        inversion: one form for the whole class
  reduction, depth      Morris's contour reduction (1993) and the number of prunings
With --with, the second sequence's reading and cseg, then csim (Marvin & Laprade): the
comparisons of the two comparison matrices (above the diagonal) that agree, over all of them,
as a fraction (csim, "5/6") and a decimal (csim_value); for contours of different lengths both
are n/a and csim_reason says why.

  --json            print one JSON object with the same keys instead of "key: value" lines
  --with SEQ...     the arguments after it are the second sequence
  --contours FILE   read one sequence per line of FILE (- for standard input) and answer each:
                    JSON Lines with --json, text reports separated by blank lines without;
                    from a pipe, each answer is written as soon as its line is read. Blank
                    lines and lines starting with # are skipped; a line that cannot be read
                    (or is longer than 64 KiB) is reported on standard error with its number
                    and the run goes on, ending with exit status 1. --with applies to every line.
  --version         print the program's version

A text that cannot be read is refused with the reason, naming the first token that could not
be read (exit status 2).
Examples: morvane-contour C4 E4 D4 G4
          morvane-contour --json '<0 2 1 3>' --with '<0 3 1 2>'
)";

int refuse(const std::string &message)
{
    std::fprintf(stderr, "morvane-contour: %s (see --help)\n", message.c_str());
    return 2;
}

std::string joined(const std::vector<std::string_view> &arguments)
{
    std::string text;
    for (const std::string_view argument : arguments)
        text.append(text.empty() ? "" : " ").append(argument);
    return text;
}

// The answer for one sequence. document is refilled for each line of a batch.
std::string answerOf(const PitchSequenceReading &sequence, const PitchSequenceReading *with,
                     bool json, Json &document)
{
    const Fields fields = ContourReportFields(sequence, with);
    if (!json)
        return ContourFieldsText(fields);
    AssignJson(document, fields);
    return JsonLine(document);
}

} // namespace

int main(int argc, char **argv)
{
    bool json = false;
    std::vector<std::string_view> sequenceArguments;
    std::optional<std::vector<std::string_view>> withArguments;
    const char *contoursFile = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return PrintText("morvane-contour", Usage);
        if (arg == "--version")
            return printVersion("morvane-contour");
        if (arg == "--json") {
            json = true;
            continue;
        }
        if (arg == "--with") {
            if (withArguments)
                return refuse("--with is given twice");
            withArguments.emplace();
            continue;
        }
        if (arg == "--contours") {
            if (i + 1 >= argc)
                return refuse("--contours needs a file name, or - for standard input");
            contoursFile = argv[++i];
            continue;
        }
        if (arg.starts_with("--"))
            return refuse("unknown option '" + std::string(arg) + "'");
        (withArguments ? *withArguments : sequenceArguments).push_back(arg);
    }
    if (contoursFile && !sequenceArguments.empty())
        return refuse("--contours reads its sequences from the file: '" +
                      std::string(sequenceArguments.front()) + "'");
    if (!contoursFile && sequenceArguments.empty()) {
        std::fwrite(Usage.data(), 1, Usage.size(), stderr);
        return 2;
    }
    if (withArguments && withArguments->empty())
        return refuse("no pitches given after --with");
    std::optional<PitchSequenceReading> with;
    if (withArguments) {
        with = readPitchSequence(joined(*withArguments));
        if (with->refused)
            return refuse("after --with: " + accountText(*with));
    }
    const PitchSequenceReading *second = with ? &*with : nullptr;
    if (contoursFile) {
        Json document;
        return AnswerLines(
            "morvane-contour", contoursFile, !json,
            [&](std::string_view line, std::string &why) -> std::optional<std::string> {
                const PitchSequenceReading sequence = readPitchSequence(line);
                if (sequence.refused) {
                    why = accountText(sequence);
                    return std::nullopt;
                }
                return answerOf(sequence, second, json, document);
            });
    }
    const PitchSequenceReading sequence = readPitchSequence(joined(sequenceArguments));
    if (sequence.refused)
        return refuse(accountText(sequence));
    Json document;
    const std::string text = answerOf(sequence, second, json, document);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        std::perror("morvane-contour: writing the contour");
        return 1;
    }
    return 0;
}
