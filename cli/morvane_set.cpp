// morvane-set: prints the identity card of a set, or its relations to a second set, and writes
// its pictures and its sound to files. No windows.
#include "calc/utf8.h"
#include "cli/fieldjson.h"
#include "cli/linereader.h"
#include "cli/output.h"
#include "cli/pitchclassargs.h"
#include "cli/replacefile.h"
#include "media/media.h"
#include "media/tonnetz.h"
#include "theory/fields.h"
#include "theory/setclasses.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Usage =
    R"(Usage: morvane-set [--json] [--flats] [--clock-svg FILE] [--staff-svg FILE] [--midi FILE]
                   [--tonnetz-svg FILE] [--transform WORD] SET... [--with SET...]
       morvane-set [--json] [--flats] --cycle PL|PR|LR SET...
       morvane-set [--json] [--flats] --sets FILE|- [--with SET...]
       morvane-set [--json] [--flats] --catalogue
       morvane-set [--json] --complex SET...
       morvane-set --help | --version

Prints the identity card of the set SET: its forms, names, relations, symmetries, the triad it
is and its neo-Riemannian images, the referential collections that hold it, its properties as a
scale and its Fourier transform, after a read_as line saying how SET was read ("note names:
C E G → 0 4 7"). The arguments are joined with blanks and read as one text, written in any of
these ways:
  pitch classes 0 to 11                  0 4 7   0,4,7   {0, 4, 7}   PF: 0 3 7 (3-11)
  pitch numbers, reduced mod 12          60 64 67   0 4 7 12
  one pitch class per character, alone,  047   [37A]   04te
    t or A for 10, e or B for 11
  note names, with # or b, and octaves   C E G   Bb3 D4 F4   F# A C#   Fis H   E- G B-
    (German, LilyPond, music21, do re mi)
  a chord symbol, or a name on a root    C7   Bbm7b5   Cmaj7   dominant seventh on G
  a Forte name, alone or beside its      3-11   4-Z15   3-11B (A: as the prime form,
    prime form                           B: its inversion)   3-11 (037)   SC 4-Z15
  a common name, alone, in any case      dominant seventh   octatonic (as spelled on C:
                                         dominant seventh is 0 4 7 10)
A text that could mean two things is refused with both named ("47": pitch classes 4 7, or
pitch number 47?), and so are two sets where one is asked.
With --with, the card is followed by how the set relates to the second set: the operators
between them, the Z-, M- and complement relations, common pitch classes, embeddings and
inclusions, Forte's R relations and set complexes, the similarity measures SIM, ASIM,
IcVSIM and REL, the minimal voice leadings under L1, L2 and L-infinity with every tie, the
fuzzy Tn and TnI offsets, and for two major or minor triads the shortest paths of P, L and R.

Triads: P, L and R are Cohn's parallel, leading-tone exchange and relative; N = RLP
(Nebenverwandt), S = LPR (slide) and H = LPL (hexatonic pole). Words are read left to right,
as Cohn writes them: LP is L, then P.
Fourier: F(k) = sum of e^(-2 pi i k x / 12) over the members x; dft_phases gives the phase of
each F(k) in pitch-class units, -12 arg F(k) / 2 pi taken mod 12 into [0, 12), so that the f1
phase of {x} is x (as Yust and musicMCT give them); n/a where the magnitude is 0.

  --json            print the card as one JSON object instead of "key: value" lines
  --flats           write the staff's black keys, and the triad's root, with flats;
                    without it the staff and the root spell note names as typed
                    (Gb Bb Db is Gb major) and numbers by the spelling rule (the
                    notes closest on the line of fifths: 10 2 5 is Bb D F)
  --clock-svg FILE  write the pitch-class clock as SVG
  --staff-svg FILE  write the set on a treble staff as SVG
  --tonnetz-svg FILE  write the Tonnetz as SVG, the triad's triangle lit and, with --with
                    another triad, the shortest path of P, L and R to it drawn
  --midi FILE       write the set as a Standard MIDI File (in order, then as a chord)
  --transform WORD  print the card of the triad that WORD, letters of P L R N S H read left
                    to right, makes of SET, after a transform line naming the word; --with,
                    the pictures and the sound then take that triad
  --cycle PL|PR|LR  list the cycle of triads from SET alternating the two transformations
                    (PL the hexatonic, PR the octatonic, LR all 24 triads) and the class of
                    the pitch classes they cover; LP, RP and RL run the cycles backwards
  --with SET...     the arguments after it are the second set, one set; a with_read_as
                    line says how it was read
  --sets FILE       read one set per line of FILE (- for standard input) and print a card
                    for each, after its read_as: JSON Lines with --json, text cards
                    separated by blank lines without. Blank lines and lines starting with # are skipped; a line that
                    is not a set (or is longer than 64 KiB) is reported on standard error
                    with its number and the run goes on, ending with exit status 1.
                    --with applies to every line; from a pipe, each answer is written as
                    soon as its line is read.
  --catalogue       print the card of every set class, 0-1 to 12-1 (224 under Tn and TnI),
                    in Forte's order, each for its prime form
  --complex         print the set complexes about the class of SET (Morris): K, the classes
                    with a member that includes or is included in SET or its complement,
                    and Kh, those related so to both. Sizes 0 to 12 are counted, SET's class
                    and its complement's among them: 92 and 46 classes for 6-Z44.
  --version         print the program's version

A bad argument is refused with a message naming it (exit status 2); so is a file name that
reads as a set (--midi 0 4 7 left the name out: write ./0 for a file named 0), and a word or a
cycle for a set that is no major or minor triad. A picture or sound file is replaced whole or
left as it was; a failed write, of it or of standard output, names the system's reason (exit
status 1), and --sets refuses the file its answers go to.
Examples: morvane-set 0 4 7
          morvane-set --json --sets sets.txt
          morvane-set C E G --transform PL
          morvane-set C E G --with Ab C Eb --tonnetz-svg path.svg
)";

bool writeFile(const std::string &name, std::string_view bytes)
{
    const std::string failure = replaceFile(name, bytes);
    if (!failure.empty()) {
        std::fprintf(stderr, "morvane-set: cannot write '%s': %s\n", utf8::escaped(name).c_str(),
                     failure.c_str());
        return false;
    }
    return true;
}

int refuse(const std::string &message)
{
    std::fprintf(stderr, "morvane-set: %s (see --help)\n", message.c_str());
    return 2;
}

// How the set, and the second set, were read: the lines before the card.
Fields readingFields(const ArgumentSet &set, const std::optional<ArgumentSet> &with)
{
    Fields fields;
    fields.push_back(ReadAsField(ReadAsKey, set)); // moved in, where a braced list would copy
    if (with)
        fields.push_back(ReadAsField(WithReadAsKey, *with));
    return fields;
}

// One card, or one card and its relations to with, after how they were read and the fields of
// before; the card alone for a set no text named (the catalogue's).
std::string answerOf(SetCard card, const ArgumentSet *set, const std::optional<ArgumentSet> &with,
                     bool json, const Fields &before = {})
{
    Fields fields = set ? readingFields(*set, with) : Fields{};
    fields.insert(fields.end(), before.begin(), before.end());
    if (!json && with)
        return FieldsText(fields, EmptyList::Blank) + ComparisonText(card, with->pitchClasses);
    const PitchClasses pcs = with ? card.set : PitchClasses{};
    AppendCardFields(std::move(card), fields);
    if (!json)
        return FieldsText(fields, EmptyList::Blank);
    if (!with)
        return JsonLine(fields);
    Json built = JsonOf(fields);
    AddComparison(built, pcs, with->pitchClasses);
    return JsonLine(built);
}

std::string complexesOf(const ArgumentSet &set, bool json)
{
    const std::vector<int> &pcs = set.pitchClasses;
    const SetComplexes complexes = ComplexesAbout(PitchClassSet::Of(pcs));
    const auto names = [](const std::vector<const SetClassEntry *> &classes) {
        std::vector<std::string> names;
        for (const SetClassEntry *entry : classes)
            names.push_back(entry->name);
        return names;
    };
    const Fields fields = {
        ReadAsField(ReadAsKey, set),
        {"set_class", "Set class", SetClassNameOf(pcs)},
        {"k_size", "Classes in K", static_cast<int>(complexes.k.size())},
        {"k", "K (Morris)", names(complexes.k)},
        {"kh_size", "Classes in Kh", static_cast<int>(complexes.kh.size())},
        {"kh", "Kh (Morris)", names(complexes.kh)},
    };
    return json ? JsonLine(JsonOf(fields)) : FieldsText(fields, EmptyList::None);
}

// The cycle of triads from triad that alternates first and second, after how the set was read.
std::string cycleOf(const ArgumentSet &set, Triad triad, std::string_view word, Spelling spelling,
                    bool json)
{
    const std::array<NeoRiemann, 2> steps = {ReadTransformWord(word).letters[0],
                                             ReadTransformWord(word).letters[1]};
    const TriadCycle cycle = AlternatingCycle(triad, steps[0], steps[1]);
    std::vector<std::string> names;
    std::vector<std::vector<int>> triads;
    for (const Triad t : cycle.triads) {
        // The first is the set given, named as it was typed.
        names.push_back(names.empty() ? TriadName(t, spelling, set.notes) : TriadName(t, spelling));
        const std::array<int, 3> pcs = RootPosition(t);
        triads.emplace_back(pcs.begin(), pcs.end());
    }
    const Fields fields = {
        ReadAsField(ReadAsKey, set),
        {"cycle", "Cycle", TransformWordText(steps)},
        {"length", "Triads in the cycle", static_cast<int>(cycle.triads.size())},
        {"triads", "Triads", NameList{names}},
        {"triad_sets", "Their pitch classes, root first", triads},
        {"union", "Pitch classes covered", cycle.covered.MemberList()},
        {"union_class", "Class of the pitch classes covered", cycle.covered_class},
    };
    return json ? JsonLine(JsonOf(fields)) : FieldsText(fields, EmptyList::None);
}

// A --cycle argument: two different letters of P, L and R, in either case.
bool cycleWord(std::string_view word)
{
    const TransformWord read = ReadTransformWord(word);
    if (read.refused_at || read.letters.size() != 2 || read.letters[0] == read.letters[1])
        return false;
    for (const NeoRiemann step : read.letters)
        if (step != NeoRiemann::P && step != NeoRiemann::L && step != NeoRiemann::R)
            return false;
    return true;
}

bool writeOut(const std::string &text)
{
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        std::perror("morvane-set: writing the card");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    bool json = false;
    Spelling spelling = Spelling::Sharps;
    std::optional<std::string> clockFile, staffFile, midiFile;
    std::vector<std::string_view> setArguments;
    std::optional<std::vector<std::string_view>> withArguments;
    std::optional<std::string> tonnetzFile;
    std::optional<std::string_view> transformWord, cycle;
    const char *setsFile = nullptr;
    bool catalogue = false;
    bool complex = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return PrintText("morvane-set", Usage);
        if (arg == "--version")
            return printVersion("morvane-set");
        if (arg == "--json") {
            json = true;
            continue;
        }
        if (arg == "--flats") {
            spelling = Spelling::Flats;
            continue;
        }
        if (arg == "--clock-svg" || arg == "--staff-svg" || arg == "--midi" ||
            arg == "--tonnetz-svg") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "morvane-set: %s needs a file name\n", argv[i]);
                return 2;
            }
            auto &file = arg == "--clock-svg"     ? clockFile
                         : arg == "--staff-svg"   ? staffFile
                         : arg == "--tonnetz-svg" ? tonnetzFile
                                                  : midiFile;
            // The last name alone was written, the one before left as it was.
            if (file)
                return refuse(std::string(arg) + " given twice ('" + utf8::escaped(*file) +
                              "' and '" + utf8::escaped(argv[i + 1]) + "'): one file for each");
            file = argv[++i];
            // "--midi 0 4 7" left out the file name: its first pitch class would become one.
            std::string ignored;
            const std::string_view name[] = {*file};
            if (file->find_first_of("./") == std::string::npos && readArguments(name, ignored))
                return refuse(std::string(arg) + " needs a file name first: '" + *file +
                              "' reads as a set (write ./" + *file + " to name a file so)");
            continue;
        }
        if (arg == "--transform") {
            if (i + 1 >= argc)
                return refuse("--transform needs a word of the letters P L R N S H");
            // Two words could mean their composition or the last one alone.
            if (transformWord)
                return refuse("--transform given twice ('" + utf8::escaped(*transformWord) +
                              "' and '" + utf8::escaped(argv[i + 1]) +
                              "'): write the word once, such as --transform " +
                              utf8::escaped(*transformWord) + utf8::escaped(argv[i + 1]));
            transformWord = argv[++i];
            const TransformWord read = ReadTransformWord(*transformWord);
            if (read.refused_at)
                return refuse("--transform: '" + utf8::escaped(*transformWord) +
                              "' is not a word of the letters P L R N S H: '" +
                              utf8::escaped(transformWord->substr(*read.refused_at, 1)) +
                              "' at letter " + std::to_string(*read.refused_at + 1));
            continue;
        }
        if (arg == "--cycle") {
            if (i + 1 >= argc || !cycleWord(argv[i + 1]))
                return refuse(
                    std::string("--cycle takes PL, PR or LR (LP, RP or RL run backwards)") +
                    (i + 1 < argc ? ", not '" + utf8::escaped(argv[i + 1]) + "'" : ""));
            if (cycle)
                return refuse("--cycle given twice ('" + utf8::escaped(*cycle) + "' and '" +
                              utf8::escaped(argv[i + 1]) + "'): one cycle at a time");
            cycle = argv[++i];
            continue;
        }
        if (arg == "--sets") {
            if (i + 1 >= argc)
                return refuse("--sets needs a file name, or - for standard input");
            // The last file alone was read.
            if (setsFile != nullptr)
                return refuse("--sets given twice ('" + utf8::escaped(setsFile) + "' and '" +
                              utf8::escaped(argv[i + 1]) + "'): one file at a time");
            setsFile = argv[++i];
            continue;
        }
        if (arg == "--catalogue") {
            catalogue = true;
            continue;
        }
        if (arg == "--complex") {
            complex = true;
            continue;
        }
        if (arg == "--with") {
            // A second --with would silently replace the set before it.
            if (withArguments)
                return refuse("--with given twice: the second set follows one --with");
            withArguments.emplace();
            continue;
        }
        if (arg.starts_with("--")) {
            std::fprintf(stderr, "morvane-set: unknown option '%s' (see --help)\n",
                         utf8::escaped(arg).c_str());
            return 2;
        }
        (withArguments ? *withArguments : setArguments).push_back(arg);
    }
    const bool files = clockFile || staffFile || midiFile || tonnetzFile;
    if ((setsFile != nullptr) + catalogue + complex > 1)
        return refuse("--sets, --catalogue and --complex go one at a time");
    if (transformWord && cycle)
        return refuse("--transform and --cycle go one at a time");
    if ((transformWord || cycle) && (setsFile || catalogue || complex))
        return refuse(std::string(cycle ? "--cycle" : "--transform") +
                      " takes one set, not --sets, --catalogue or --complex");
    if (cycle && (withArguments || files))
        return refuse("--cycle takes no --with, pictures or sound");
    if ((setsFile || catalogue) && !setArguments.empty())
        return refuse(std::string(setsFile ? "--sets reads its sets from the file"
                                           : "--catalogue takes no set") +
                      ": '" + utf8::escaped(setArguments.front()) + "'");
    if ((setsFile || catalogue || complex) && files)
        return refuse("pictures and sound are written for one set only, without --sets, "
                      "--catalogue or --complex");
    if ((catalogue || complex) && withArguments)
        return refuse(std::string(catalogue ? "--catalogue" : "--complex") + " takes no --with");
    if (setArguments.empty() && !setsFile && !catalogue) {
        std::fprintf(stderr, "morvane-set: no pitch classes given (see --help)\n");
        return 2;
    }
    if (withArguments && withArguments->empty()) {
        std::fprintf(stderr, "morvane-set: no pitch classes given after --with (see --help)\n");
        return 2;
    }
    std::string why;
    std::optional<ArgumentSet> with;
    if (withArguments && !(with = readArguments(*withArguments, why))) {
        std::fprintf(stderr, "morvane-set: after --with: %s (see --help)\n", why.c_str());
        return 2;
    }
    if (setsFile) {
        return AnswerLines(
            "morvane-set", setsFile, !json,
            [&](std::string_view line, std::string &lineWhy) -> std::optional<std::string> {
                const std::string_view one[] = {line};
                const auto set = readArguments(one, lineWhy);
                if (!set)
                    return std::nullopt;
                return answerOf(ComputeSetCard(set->pitchClasses, spelling, set->notes), &*set,
                                with, json);
            });
    }
    if (catalogue) {
        bool first = true;
        for (const SetClassEntry &entry : SetClassesInForteOrder()) {
            if (!json && !first && !writeOut("\n"))
                return 1;
            first = false;
            if (!writeOut(answerOf(ComputeSetCard(entry.prime, spelling), nullptr, with, json)))
                return 1;
        }
        if (std::fflush(stdout) != 0) {
            std::perror("morvane-set: writing the card");
            return 1;
        }
        return 0;
    }
    const auto set = readArguments(setArguments, why);
    if (!set) {
        std::fprintf(stderr, "morvane-set: %s (see --help)\n", why.c_str());
        return 2;
    }
    if (complex)
        return writeOut(complexesOf(*set, json)) && std::fflush(stdout) == 0 ? 0 : 1;

    const PitchClassSet given = PitchClassSet::Of(set->pitchClasses);
    const std::optional<Triad> triad = TriadOf(given);
    if ((transformWord || cycle) && !triad)
        return refuse(std::string(cycle ? "--cycle" : "--transform") + ": " +
                      NumbersText(set->pitchClasses) +
                      " is not a major or minor triad (P, L, R, N, S and H act on those only)");
    if (cycle)
        return writeOut(cycleOf(*set, *triad, *cycle, spelling, json)) && std::fflush(stdout) == 0
                   ? 0
                   : 1;
    // With a word, the card, the comparison, the pictures and the sound are the result's.
    std::vector<int> shown = set->pitchClasses;
    Fields transformed;
    if (transformWord) {
        const TransformWord word = ReadTransformWord(*transformWord);
        const std::array<int, 3> result = RootPosition(Transformed(*triad, word.letters));
        shown.assign(result.begin(), result.end());
        transformed.push_back({"transform", "Transformed by", TransformWordText(word.letters)});
    }
    // A transformed triad is a set of numbers: the typed spelling was the given set's.
    const std::vector<SpelledNote> typed = transformWord ? std::vector<SpelledNote>{} : set->notes;
    const SetCard card = ComputeSetCard(shown, spelling, typed);
    if (clockFile && !writeFile(*clockFile, ClockSvg(card.set)))
        return 1;
    if (staffFile &&
        !writeFile(*staffFile, StaffSvg(StaffNotes(card.set, typed, spelling == Spelling::Flats))))
        return 1;
    if (tonnetzFile &&
        !writeFile(*tonnetzFile, with ? TonnetzSvg(PitchClassSet::Of(card.set),
                                                   PitchClassSet::Of(with->pitchClasses))
                                      : TonnetzSvg(PitchClassSet::Of(card.set))))
        return 1;
    if (midiFile && !writeFile(*midiFile, MidiFile(card.set)))
        return 1;
    const std::string text = answerOf(card, &*set, with, json, transformed);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        std::perror("morvane-set: writing the card");
        return 1;
    }
    return 0;
}
