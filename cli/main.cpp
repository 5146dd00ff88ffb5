// morvane-keys: feeds keys to the calculator and prints what it shows. For scripting analyses
// and for checking the calculator from outside; no windows.
#include "calculator.h"
#include "clearcommand.h"
#include "pitchclassargs.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

constexpr std::string_view UsageHead =
    R"(Usage: morvane-keys [--state | --display] KEY... [--keys FILE]
       morvane-keys --help | --version

Feeds the keys to the Morvane calculator, in order, and prints what it shows.

KEY is one of:
)";

constexpr std::string_view UsageTail =
    R"(  ClearProcessor              clear the processor window
  ClearOutput                 clear the output window
  ClearAll                    clear both
  key:CODE:LAYER              any raw key pair, CODE and LAYER decimal 0-255

--keys FILE reads more keys from FILE ('-' for standard input): the same tokens, separated
by blanks, tabs or line ends, one or many a line. They run after the keys of the command line.

Output, after the last key:
  (default)   the whole transcript, raw Windows-1252 bytes with CR LF line ends
  --display   the three display lines, each followed by LF
  --state     Working=, Entry=, Expression=, LastResult=, Trail=, State=,
              History=<text>|<count>, OriginalPending=, Display1= to Display3=,
              one a line, each followed by LF

An unknown token is refused before any key runs (exit status 2); in a file, the message
names its line.
Example: morvane-keys 0 4 7 PF iV
)";

// The keys come from the key table, so the list cannot fall behind it.
std::string usage()
{
    return std::string(UsageHead).append(keyDriverList()).append(UsageTail);
}

using Action = std::variant<KeyPair, ClearCommand>;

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
    if (const auto command = clearCommandNamed(token))
        return *command;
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

void refuse(std::string_view token, std::string_view where)
{
    std::fputs("morvane-keys: unknown key '", stderr);
    std::fwrite(token.data(), 1, token.size(), stderr);
    std::fputc('\'', stderr);
    std::fwrite(where.data(), 1, where.size(), stderr);
    std::fputs(" (see --help)\n", stderr);
}

// No key is longer; a longer token is refused with its first characters only, so that a
// file without separators cannot fill the memory.
constexpr std::size_t LongestToken = 32;

// Appends the actions of the tokens of a key file. Returns false, with a message, on an
// unknown token or a read error.
bool readKeyFile(const char *path, std::vector<Action> &actions)
{
    const bool standardInput = std::strcmp(path, "-") == 0;
    const std::string name = standardInput ? "standard input" : path;
    std::FILE *in = standardInput ? stdin : std::fopen(path, "rb");
    if (!in) {
        std::fprintf(stderr, "morvane-keys: cannot read '%s': %s\n", path, std::strerror(errno));
        return false;
    }
    std::string token;
    bool cut = false;
    unsigned long line = 1;
    unsigned long tokenLine = 1;
    bool ok = true;
    const auto finishToken = [&] {
        if (token.empty())
            return;
        const auto action = cut ? std::nullopt : actionOf(token);
        if (action) {
            actions.push_back(*action);
        } else {
            refuse(cut ? token + "..." : token,
                   " on line " + std::to_string(tokenLine) + " of " + name);
            ok = false;
        }
        token.clear();
        cut = false;
    };
    char buffer[1 << 16];
    std::size_t got;
    while (ok && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        for (std::size_t i = 0; i < got && ok; ++i) {
            const char c = buffer[i];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
                finishToken();
                if (c == '\n')
                    ++line;
                continue;
            }
            if (token.empty())
                tokenLine = line;
            if (token.size() < LongestToken)
                token += c;
            else
                cut = true;
        }
    }
    if (ok && std::ferror(in)) {
        std::fprintf(stderr, "morvane-keys: cannot read '%s': %s\n", path, std::strerror(errno));
        ok = false;
    }
    if (ok)
        finishToken();
    if (!standardInput)
        std::fclose(in);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    enum class Output { Transcript, Display, State } output = Output::Transcript;
    bool outputChosen = false;
    const char *keyFile = nullptr;
    std::vector<Action> actions;
    for (int i = 1; i < argc; ++i) {
        const std::string_view token = argv[i];
        if (token == "--help" || token == "-h") {
            write(usage());
            return 0;
        }
        if (token == "--version")
            return printVersion("morvane-keys");
        if (token == "--state" || token == "--display") {
            if (outputChosen) {
                std::fprintf(stderr, "morvane-keys: --state and --display exclude each other\n");
                return 2;
            }
            outputChosen = true;
            output = token == "--state" ? Output::State : Output::Display;
            continue;
        }
        if (token == "--keys") {
            if (keyFile || i + 1 == argc) {
                std::fprintf(stderr, "morvane-keys: --keys takes one FILE, once\n");
                return 2;
            }
            keyFile = argv[++i];
            continue;
        }
        const auto action = actionOf(token);
        if (!action) {
            refuse(token, "");
            return 2;
        }
        actions.push_back(*action);
    }
    if (keyFile && !readKeyFile(keyFile, actions))
        return 2;

    MemoryTranscript transcript;
    Calculator calculator(transcript);
    for (const Action &action : actions) {
        if (const auto *key = std::get_if<KeyPair>(&action))
            calculator.TeclaProc(*key);
        else
            runClearCommand(std::get<ClearCommand>(action), calculator, transcript);
    }

    std::string text;
    switch (output) {
    case Output::Transcript:
        text = transcript.text();
        break;
    case Output::Display:
        for (const auto &line : calculator.displayLines())
            text.append(line).append("\n");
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
