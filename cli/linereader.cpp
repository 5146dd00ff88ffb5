#include "cli/linereader.h"

#include "calc/utf8.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

LineReader::LineReader(const char *path)
{
    const bool standardInput = std::strcmp(path, "-") == 0;
    m_name = standardInput ? "standard input" : utf8::escaped(path);
    m_in = standardInput ? stdin : std::fopen(path, "rb");
    m_ownsFile = !standardInput && m_in;
    if (!m_in) {
        m_error = std::strerror(errno);
        return;
    }
    // Reading the file the answers are appended to would read them again without end; refused
    // as cat refuses it.
    struct stat in {
    }, out{};
    m_regular = ::fstat(::fileno(m_in), &in) == 0 && S_ISREG(in.st_mode);
    if (m_regular && ::fstat(STDOUT_FILENO, &out) == 0 && in.st_dev == out.st_dev &&
        in.st_ino == out.st_ino)
        m_error = "input file is output file";
}

LineReader::~LineReader()
{
    if (m_ownsFile)
        std::fclose(m_in);
}

LineReader::Result LineReader::next(std::string &line)
{
    line.clear();
    if (!m_in || !m_error.empty())
        return Result::End;
    bool tooLong = false;
    bool any = false;
    for (int c; (c = std::getc(m_in)) != EOF;) {
        any = true;
        if (c == '\n') {
            ++m_number;
            if (!tooLong && !line.empty() && line.back() == '\r')
                line.pop_back();
            return tooLong ? Result::TooLong : Result::Line;
        }
        if (tooLong)
            continue;
        if (line.size() == MaxLineLength) {
            tooLong = true;
            line.clear();
            line.shrink_to_fit();
            continue;
        }
        line += static_cast<char>(c);
    }
    if (std::ferror(m_in)) {
        m_error = std::strerror(errno);
        return Result::End;
    }
    if (!any)
        return Result::End;
    ++m_number;
    if (!tooLong && !line.empty() && line.back() == '\r')
        line.pop_back();
    return tooLong ? Result::TooLong : Result::Line;
}

bool LineReader::mayWait() const
{
    if (!m_in || m_regular)
        return false;
    pollfd ready{::fileno(m_in), POLLIN, 0};
    return ::poll(&ready, 1, 0) == 0;
}

namespace {

bool passedOver(std::string_view line)
{
    const auto first = line.find_first_not_of(" \t\r\v\f");
    return first == std::string_view::npos || line[first] == '#';
}

} // namespace

int AnswerLines(std::string_view program, const char *path, bool blankBetween,
                const LineAnswer &answer)
{
    LineReader reader(path);
    const auto say = [&](const std::string &message) {
        std::fprintf(stderr, "%.*s: %s\n", int(program.size()), program.data(), message.c_str());
    };
    if (!reader.error().empty()) {
        say("cannot read '" + reader.name() + "': " + reader.error());
        return 1;
    }
    // A batch's answers run to megabytes: they go out in writes of 64 KiB, not of the 4 KiB a
    // pipe or a file gets by default (a terminal keeps its lines). Nothing is written before.
    // (glibc takes the size only with a buffer given.)
    static std::array<char, std::size_t{64} * 1024> buffer;
    if (::isatty(::fileno(stdout)) == 0)
        std::setvbuf(stdout, buffer.data(), _IOFBF, buffer.size());
    bool refused = false;
    bool first = true;
    std::string line;
    std::string why;
    const auto flushed = [&] {
        if (std::fflush(stdout) == 0)
            return true;
        say(std::string("writing the answers: ") + std::strerror(errno));
        return false;
    };
    for (LineReader::Result got;;) {
        if (reader.mayWait() && !flushed())
            return 1;
        if ((got = reader.next(line)) == LineReader::Result::End)
            break;
        // Written only for a line refused: a batch of thousands answers most.
        const auto where = [&] {
            return "line " + std::to_string(reader.number()) + " of " + reader.name();
        };
        if (got == LineReader::Result::TooLong) {
            say(where() + ": longer than " + std::to_string(LineReader::MaxLineLength / 1024) +
                " KiB, passed over");
            refused = true;
            continue;
        }
        if (passedOver(line))
            continue;
        why.clear();
        const std::optional<std::string> text = answer(line, why);
        if (!text) {
            say(where() + ": " + why);
            refused = true;
            continue;
        }
        if (blankBetween && !first)
            std::fputc('\n', stdout);
        first = false;
        if (std::fwrite(text->data(), 1, text->size(), stdout) != text->size()) {
            say(std::string("writing the answers: ") + std::strerror(errno));
            return 1;
        }
    }
    if (!reader.error().empty()) {
        say("cannot read '" + reader.name() + "': " + reader.error());
        return 1;
    }
    if (!flushed())
        return 1;
    return refused ? 1 : 0;
}
