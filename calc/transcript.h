// The transcript text behind the output window, as the calculator sees it. The window
// implements it in the windows layer; MemoryTranscript serves the key driver and the tests.
// Standard C++ only.
#pragma once

#include <string>

// Text is 8-bit Windows-1252 with CR LF line ends. The caret and selection belong to the
// implementation: insertAtCaret replaces the selection, if any, and leaves the caret after
// the inserted text.
class TranscriptText {
public:
    virtual ~TranscriptText() = default;
    virtual std::string text() const = 0;
    virtual bool isEmpty() const { return text().empty(); }
    virtual void insertAtCaret(const std::string &bytes) = 0;
    virtual void clear() = 0;
};

// A transcript held in memory. The caret starts at the end of the text; select() places the
// selection (anchor, caret) as a user would, offsets clamped to the text.
class MemoryTranscript : public TranscriptText {
public:
    std::string text() const override { return m_text; }
    bool isEmpty() const override { return m_text.empty(); }
    void insertAtCaret(const std::string &bytes) override;
    void clear() override;
    void select(std::size_t anchor, std::size_t caret);
    std::size_t caret() const { return m_caret; }

private:
    std::string m_text;
    std::size_t m_anchor = 0;
    std::size_t m_caret = 0;
};
