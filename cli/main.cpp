// morvane-keys: feeds keys to the calculator and prints what it shows. For scripting analyses
// and for checking the calculator from outside; no windows.
#include "calculator.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

constexpr std::string_view Usage =
    R"(Usage: morvane-keys [--state | --display] KEY...

Feeds the keys to the Morvane calculator, in order, and prints what it shows.

KEY is one of:
  0 ... 11                    a number key
  RE C M5 M7 Rp R In Ix Tn Ti IV NF iC iV PF Oi SC IS IM TM TS IX
  Sb sb Sn sn db dn XY -      an operation key, by its caption
  Enter                       complete operation (key 13, layer 0)
  Erase                       erase last entry (key 8, layer 0)
  Left, Right                 scroll the display left (77, layer 1) or right (75, layer 1)
  ClearProcessor              clear the processor window
  ClearOutput                 clear the output window
  ClearAll                    clear both
  key:CODE:LAYER              any raw key pair, CODE and LAYER decimal 0-255

Output, after the last key:
  (default)   the whole transcript, raw Windows-1252 bytes with CR LF line ends
  --display   the three display lines, each followed by LF
  --state     Working=, Entry=, Expression=, LastResult=, Trail=, State=,
              History=<text>|<count>, OriginalPending=, Display1= to Display3=,
              one a line, each followed by LF

An unknown token is refused before any key runs (exit status 2).
Example: morvane-keys 0 4 7 PF iV
)";

enum class Command { ClearProcessor, ClearOutput, ClearAll };
using Action = std::variant<KeyPair, Command>;

std::optional<std::uint8_t> byteNumber(std::string_view text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty() || value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

std::optional<Action> actionOf(std::string_view token)
{
    if (token == "ClearProcessor")
        return Command::ClearProcessor;
    if (token == "ClearOutput")
        return Command::ClearOutput;
    if (token == "ClearAll")
        return Command::ClearAll;
    if (token.starts_with("key:")) {
        const auto rest = token.substr(4);
        const auto colon = rest.find(':');
        if (colon == std::string_view::npos)
            return std::nullopt;
        const auto code = byteNumber(rest.substr(0, colon));
        const auto layer = byteNumber(rest.substr(colon + 1));
        if (!code || !layer)
            return std::nullopt;
        return KeyPair{*code, *layer};
    }
    if (const auto key = keyNamed(token))
        return *key;
    return std::nullopt;
}

bool write(std::string_view bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    enum class Output { Transcript, Display, State } output = Output::Transcript;
    bool outputChosen = false;
    std::vector<Action> actions;
    for (int i = 1; i < argc; ++i) {
        const std::string_view token = argv[i];
        if (token == "--help" || token == "-h") {
            write(Usage);
            return 0;
        }
        if (token == "--state" || token == "--display") {
            if (outputChosen) {
                std::fprintf(stderr, "morvane-keys: --state and --display exclude each other\n");
                return 2;
            }
            outputChosen = true;
            output = token == "--state" ? Output::State : Output::Display;
            continue;
        }
        const auto action = actionOf(token);
        if (!action) {
            std::fprintf(stderr, "morvane-keys: unknown key '%s' (see --help)\n", argv[i]);
            return 2;
        }
        actions.push_back(*action);
    }

    MemoryTranscript transcript;
    Calculator calculator(transcript);
    for (const Action &action : actions) {
        if (const auto *key = std::get_if<KeyPair>(&action)) {
            calculator.TeclaProc(*key);
            continue;
        }
        const Command command = std::get<Command>(action);
        if (command != Command::ClearOutput)
            calculator.LimparVisor();
        if (command != Command::ClearProcessor)
            transcript.clear();
    }

    std::string text;
    switch (output) {
    case Output::Transcript:
        text = transcript.text();
        break;
    case Output::Display:
        for (const auto &line : calculator.displayLines())
            text += line + "\n";
        break;
    case Output::State:
        text = stateReport(calculator);
        break;
    }
    if (!write(text) || std::fflush(stdout) != 0) {
        std::perror("morvane-keys: writing the output");
        return 1;
    }
    return 0;
}
