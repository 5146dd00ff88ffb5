// morvane-row: prints the labelled matrix of a twelve-tone row and what the row can do. No
// windows.
#include "fieldjson.h"
#include "fields.h"
#include "pitchclassargs.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view Usage =
    R"(Usage: morvane-row [--json] ROW

Prints the matrix of the twelve-tone row ROW (the twelve pitch classes 0 to 11, each once, as
separate arguments or in one text such as "0,11,7,8,3,1,2,10,6,5,4,9"), its rows labelled P on
the left and R on the right, its columns I above and RI below, each form named by its first
pitch class (Rn is the retrograde of Pn). Then the row's properties: its intervals, whether
it is all-interval, the operators under which its first hexachord is P-, I-, R- and
RI-combinatorial, Babbitt's letter when it is all-combinatorial, and the class of the
discrete trichords or tetrachords it is derived from.

  --json   print the matrix and properties as one JSON object

A bad argument, or pitch classes that are not a row, are refused with a message (exit
status 2).
Example: morvane-row 5 4 0 9 7 2 8 1 3 6 10 11
)";

int refuse(const std::string &message)
{
    std::fprintf(stderr, "morvane-row: %s\n", message.c_str());
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    bool json = false;
    std::vector<int> pcs;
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
        if (arg.starts_with("--") || !AddPitchClasses(arg, pcs))
            return refuse("bad argument '" + std::string(arg) +
                          "': expected pitch classes 0 to 11 (see --help)");
    }
    const auto row = ReadRow(pcs);
    if (!row)
        return refuse(RowRequirement(pcs));
    const std::string text = json ? JsonLine(RowJson(*row)) : RowText(*row);
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        std::perror("morvane-row: writing the row");
        return 1;
    }
    return 0;
}
