// Lines of a file or of standard input, one at a time, each of bounded length, so that a
// program answering line by line runs in flat memory however long its input.
#pragma once

#include <cstdio>
#include <string>

class LineReader {
public:
    // No line the programs read is longer; a longer one is passed over, not held.
    static constexpr std::size_t MaxLineLength = 64 * 1024;

    // path "-" reads standard input. A file that cannot be opened gives error() at once.
    explicit LineReader(const char *path);
    ~LineReader();
    LineReader(const LineReader &) = delete;
    LineReader &operator=(const LineReader &) = delete;

    enum class Result { Line, TooLong, End };
    // The next line without its line end (LF or CR LF) in line, its number from 1 in number.
    // TooLong: the line passed MaxLineLength and was read through; line is left empty.
    Result next(std::string &line);
    unsigned long number() const { return m_number; }
    // Whether next() may have to wait for its line: the input is a pipe or a terminal with no
    // bytes ready now. A program in conversation with another flushes its answers then.
    bool mayWait() const;

    // Why the input cannot be read (opening or reading), empty while it can.
    const std::string &error() const { return m_error; }
    // "standard input" or the path, for messages: bytes a terminal cannot show as \xNN.
    const std::string &name() const { return m_name; }

private:
    std::FILE *m_in = nullptr;
    bool m_ownsFile = false;
    bool m_regular = false; // a file, whose next line never waits
    unsigned long m_number = 0;
    std::string m_name;
    std::string m_error;
};

#include <functional>
#include <optional>
#include <string_view>

// What a batch program makes of one line: the text to print, or nullopt with why set.
using LineAnswer =
    std::function<std::optional<std::string>(std::string_view line, std::string &why)>;

// Answers every line of path ("-" standard input) with answer and prints the answers, a blank
// line between two of them when blankBetween. Blank lines and lines starting with # are passed
// over. A line answer refuses is reported on standard error with its number, and the run goes
// on. Each answer is out before a line not yet written is waited for, so that a program can
// hold a conversation through pipes, while a file or a full pipe is answered in large writes.
// Returns the exit status: 0, 1 if a line was refused or the input or output failed.
int AnswerLines(std::string_view program, const char *path, bool blankBetween,
                const LineAnswer &answer);
