// morvane-set: prints the identity card of a set, or its relations to a second set, and writes
// its pictures and its sound to files. No windows.
#include "fieldjson.h"
#include "fields.h"
#include "media.h"
#include "pitchclassargs.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Usage =
    R"(Usage: morvane-set [--json] [--flats] [--clock-svg FILE] [--staff-svg FILE] [--midi FILE] PC...
                   [--with PC...]

Prints the identity card of the set of pitch classes PC (0 to 11, as separate arguments or in
one text such as "0,4,7"): its forms, names, relations, symmetries and Fourier magnitudes.
With --with, the card is followed by how the set relates to the second set: the operators
between them, the Z-, M- and complement relations, common pitch classes, embeddings and
inclusions, Forte's R relations and set complexes, and the similarity measures SIM, ASIM,
IcVSIM and REL.

  --json            print the card as one JSON object instead of "key: value" lines
  --flats           spell the staff with flats instead of sharps
  --clock-svg FILE  write the pitch-class clock as SVG
  --staff-svg FILE  write the set on a treble staff as SVG
  --midi FILE       write the set as a Standard MIDI File (in order, then as a chord)
  --with PC...      the pitch classes after it are the second set

A bad argument is refused with a message naming it (exit status 2).
Example: morvane-set 0 4 7
)";

bool writeFile(const std::string &name, std::string_view bytes)
{
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "morvane-set: cannot write '%s'\n", name.c_str());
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
    std::vector<int> pcs;
    std::optional<std::vector<int>> with;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fwrite(Usage.data(), 1, Usage.size(), stdout);
            return 0;
        }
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
            with.emplace();
            continue;
        }
        if (arg.starts_with("--") || !AddPitchClasses(arg, with ? *with : pcs)) {
            std::fprintf(stderr,
                         "morvane-set: bad argument '%s': expected pitch classes 0 to 11 "
                         "(see --help)\n",
                         argv[i]);
            return 2;
        }
    }
    if (pcs.empty()) {
        std::fprintf(stderr, "morvane-set: no pitch classes given (see --help)\n");
        return 2;
    }
    if (with && with->empty()) {
        std::fprintf(stderr, "morvane-set: no pitch classes given after --with (see --help)\n");
        return 2;
    }

    const SetCard card = ComputeSetCard(pcs);
    if (clockFile && !writeFile(*clockFile, ClockSvg(card.set)))
        return 1;
    if (staffFile && !writeFile(*staffFile, StaffSvg(card.set, spelling)))
        return 1;
    if (midiFile && !writeFile(*midiFile, MidiFile(card.set)))
        return 1;
    const std::string text = json ? JsonLine(with ? ComparisonJson(card, *with) : CardJson(card))
                                  : (with ? ComparisonText(card, *with) : CardText(card));
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::perror("morvane-set: writing the card");
        return 1;
    }
    return 0;
}
