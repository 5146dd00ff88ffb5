// Where the set operations write their lines (matrices, set-class forms, listings). The
// calculator provides the real transcript; this layer knows nothing of it.
#pragma once

#include <string>
#include <vector>

// Receives finished lines: text is 8-bit Windows-1252 without a line end; indent is the
// number of blanks to put before it. An empty text is no line.
class LineOutput {
public:
    virtual ~LineOutput() = default;
    virtual void WriteOutputLine(const std::string &text, int indent) = 0;
};

// Keeps every line written, with its indent applied; for tests and for callers that want the
// lines themselves.
class RecordingOutput : public LineOutput {
public:
    void WriteOutputLine(const std::string &text, int indent) override
    {
        if (!text.empty())
            lines.push_back(std::string(static_cast<std::size_t>(indent), ' ') + text);
    }
    std::vector<std::string> lines;
};
