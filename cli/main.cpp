// morvane-keys: feeds keys to the calculator and prints what it shows. For scripting analyses
// and for checking the calculator from outside; no windows.
#include "calculator.h"
#include "clearcommand.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

constexpr std::string_view Usage =
    R"(Usage: morvane-keys [--state | --display] KEY... [--keys FILE]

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

--keys FILE reads more keys from FILE ('-' for standard input): the same tokens, separated
by blanks, tabs or line ends, one or many a line. They run after the keys of the command line.

Output, after the last key:
  (default)   the whole transcript, raw Windows-1252 bytes with CR LF line ends
  --display   the three display lines, each followed by LF
  --state     Working=, Entry=, Expression=, LastResult=, Trail=, State=,
              History=<text>|<count>, OriginalPending=, Display1= to Display3=,
              one a line, each followed by LF

An unknown token is refused before any key runs (exit status 2); in a file, the message
names its line. Standard input, or a pipe, is read as it comes: each line's keys run once the
line is read, and an unknown token stops the run at its line, with the same message and exit
status and nothing printed. A token longer than 32 characters is refused as soon as it is read.
Example: morvane-keys 0 4 7 PF iV
)";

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

// A token as the terminal may show it: bytes outside printable ASCII as \xNN.
std::string shown(std::string_view token)
{
    std::string text;
    for (const char c : token) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            text += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            text += escaped;
        }
    }
    return text;
}

void refuse(std::string_view token, std::string_view where)
{
    std::fprintf(stderr, "morvane-keys: unknown key '%s'%.*s (see --help)\n", shown(token).c_str(),
                 int(where.size()), where.data());
}

// No key is longer; a longer token is refused with its first characters as soon as it passes
// them, so that a file or a stream without separators ends at once.
constexpr std::size_t LongestToken = 32;

// Standard input's keys are held only until their line has been read and checked, and never
// more than this many, so that an endless line stays in bounded memory. Nothing is printed
// after an unknown token, so running a long line in parts shows nothing different.
constexpr std::size_t HeldKeys = 1 << 16;

using ActionSink = std::function<void(const Action &)>;

// Reads the tokens of a key file and hands each line's actions to run, once every token of
// the line is known (or HeldKeys of them are). Returns false, with a message, at an unknown
// token or a read error; no action of that line is run.
bool readKeyFile(const char *path, const ActionSink &run)
{
    const bool standardInput = std::strcmp(path, "-") == 0;
    const std::string name = standardInput ? "standard input" : path;
    std::FILE *in = standardInput ? stdin : std::fopen(path, "rb");
    if (!in) {
        std::fprintf(stderr, "morvane-keys: cannot read '%s': %s\n", path, std::strerror(errno));
        return false;
    }
    std::string token;
    std::vector<Action> line;
    unsigned long lineNumber = 1;
    bool ok = true;
    const auto runLine = [&] {
        for (const Action &action : line)
            run(action);
        line.clear();
    };
    const auto refuseToken = [&](std::string_view text) {
        refuse(text, " on line " + std::to_string(lineNumber) + " of " + name);
        ok = false;
    };
    const auto finishToken = [&] {
        if (token.empty())
            return;
        if (const auto action = actionOf(token)) {
            line.push_back(*action);
            if (line.size() == HeldKeys)
                runLine();
        } else {
            refuseToken(token);
        }
        token.clear();
    };
    char buffer[1 << 16];
    std::size_t got;
    while (ok && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
        for (std::size_t i = 0; i < got && ok; ++i) {
            const char c = buffer[i];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
                finishToken();
                if (c == '\n' && ok) {
                    runLine();
                    ++lineNumber;
                }
                continue;
            }
            if (token.size() == LongestToken)
                refuseToken(token + "...");
            else
                token += c;
        }
    }
    if (ok && std::ferror(in)) {
        std::fprintf(stderr, "morvane-keys: cannot read '%s': %s\n", path, std::strerror(errno));
        ok = false;
    }
    if (ok)
        finishToken();
    if (ok)
        runLine();
    if (!standardInput)
        std::fclose(in);
    return ok;
}

bool isRegularFile(const char *path)
{
    struct stat status {};
    return std::strcmp(path, "-") != 0 && ::stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

// What --display and --state need of the transcript: only whether it is empty, which the
// calculator asks. Holding no text keeps an endless run of keys in bounded memory.
class EmptinessTranscript : public TranscriptText {
public:
    std::string text() const override { return {}; }
    bool isEmpty() const override { return m_empty; }
    void insertAtCaret(const std::string &bytes) override { m_empty = m_empty && bytes.empty(); }
    void clear() override { m_empty = true; }

private:
    bool m_empty = true;
};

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
    // A named file is checked whole before any key runs, then read again to run its keys;
    // standard input and pipes (--keys <(...)) cannot be read twice, so their keys run line
    // by line.
    if (keyFile && isRegularFile(keyFile) && !readKeyFile(keyFile, [](const Action &) {}))
        return 2;

    MemoryTranscript memoryTranscript;
    EmptinessTranscript emptinessTranscript;
    TranscriptText &transcript = output == Output::Transcript
                                     ? static_cast<TranscriptText &>(memoryTranscript)
                                     : emptinessTranscript;
    Calculator calculator(transcript);
    const auto run = [&](const Action &action) {
        if (const auto *key = std::get_if<KeyPair>(&action))
            calculator.TeclaProc(*key);
        else
            runClearCommand(std::get<ClearCommand>(action), calculator, transcript);
    };
    for (const Action &action : actions)
        run(action);
    if (keyFile && !readKeyFile(keyFile, run))
        return 2;

    std::string text;
    switch (output) {
    case Output::Transcript:
        text = memoryTranscript.text();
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
