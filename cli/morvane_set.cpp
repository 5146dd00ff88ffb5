// morvane-set: prints the identity card of a set, or its relations to a second set, and writes
// its pictures and its sound to files. No windows.
#include "card.h"
#include "media.h"
#include "pitchclassargs.h"
#include "relations.h"
#include "replacefile.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Usage =
    R"(Usage: morvane-set [--json] [--flats] [--clock-svg FILE] [--staff-svg FILE] [--midi FILE] SET...
                   [--with SET...]
       morvane-set --help | --version

Prints the identity card of the set SET: its forms, names, relations, symmetries and Fourier
magnitudes. The arguments are joined with blanks and read as one text, written in any of
these ways:
  numbers 0 to 11                        0 4 7   0,4,7   {0, 4, 7}   PF: 0 3 7 (3-11)
  one pitch class per character,         047   [37A]   04te
    t or A for 10, e or B for 11
  note names, with # or b, and octaves   C E G   Bb3 D4 F4   F# A C#
  a Forte name, alone                    3-11   4-Z15   3-11B (A: as the prime form,
                                         B: its inversion)
With --with, the card is followed by how the set relates to the second set: the operators
between them, the Z-, M- and complement relations, common pitch classes, embeddings and
inclusions, Forte's R relations and set complexes, and the similarity measures SIM, ASIM,
IcVSIM and REL.

  --json            print the card as one JSON object instead of "key: value" lines
  --flats           spell the staff with flats instead of sharps
  --clock-svg FILE  write the pitch-class clock as SVG
  --staff-svg FILE  write the set on a treble staff as SVG
  --midi FILE       write the set as a Standard MIDI File (in order, then as a chord)
  --with SET...     the arguments after it are the second set
  --version         print the program's version

A bad argument is refused with a message naming it (exit status 2).
Example: morvane-set 0 4 7
)";

bool writeFile(const std::string &name, std::string_view bytes)
{
    const std::string failure = replaceFile(name, bytes);
    if (!failure.empty()) {
        std::fprintf(stderr, "morvane-set: cannot write '%s': %s\n", name.c_str(), failure.c_str());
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
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fwrite(Usage.data(), 1, Usage.size(), stdout);
            return 0;
        }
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
        if (arg == "--clock-svg" || arg == "--staff-svg" || arg == "--midi") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "morvane-set: %s needs a file name\n", argv[i]);
                return 2;
            }
            auto &file = arg == "--clock-svg" ? clockFile : arg == "--staff-svg" ? staffFile : midiFile;
            file = argv[++i];
            continue;
        }
        if (arg == "--with") {
            withArguments.emplace();
            continue;
        }
        if (arg.starts_with("--")) {
            std::fprintf(stderr, "morvane-set: unknown option '%s' (see --help)\n", argv[i]);
            return 2;
        }
        (withArguments ? *withArguments : setArguments).push_back(arg);
    }
    if (setArguments.empty()) {
        std::fprintf(stderr, "morvane-set: no pitch classes given (see --help)\n");
        return 2;
    }
    if (withArguments && withArguments->empty()) {
        std::fprintf(stderr, "morvane-set: no pitch classes given after --with (see --help)\n");
        return 2;
    }
    std::string why;
    const auto pcs = readArguments(setArguments, why);
    if (!pcs) {
        std::fprintf(stderr, "morvane-set: %s (see --help)\n", why.c_str());
        return 2;
    }
    std::optional<std::vector<int>> with;
    if (withArguments && !(with = readArguments(*withArguments, why))) {
        std::fprintf(stderr, "morvane-set: after --with: %s (see --help)\n", why.c_str());
        return 2;
    }

    const SetCard card = ComputeSetCard(*pcs);
    if (clockFile && !writeFile(*clockFile, ClockSvg(card.set)))
        return 1;
    if (staffFile && !writeFile(*staffFile, StaffSvg(card.set, spelling)))
        return 1;
    if (midiFile && !writeFile(*midiFile, MidiFile(card.set)))
        return 1;
    const std::string text = with ? (json ? ComparisonJson(card, *with) : ComparisonText(card, *with))
                                  : (json ? CardJson(card) : CardText(card));
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::perror("morvane-set: writing the card");
        return 1;
    }
    return 0;
}
