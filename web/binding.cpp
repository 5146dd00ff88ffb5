// The engine for the web page: the calculator, its key table and face, the Windows-1252
// conversion and the transcript file rules, bound to JavaScript with embind. The page draws
// what these return and hands every click to Engine.press; it holds no rule of its own.
#include "calc/calculator.h"
#include "calc/clearcommand.h"
#include "calc/face.h"
#include "calc/insertion.h"
#include "calc/keytable.h"
#include "calc/refusal.h"
#include "calc/setreader.h"
#include "calc/shell.h"
#include "calc/transcriptformat.h"
#include "calc/utf8.h"
#include "calc/windows1252.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using emscripten::val;

namespace {

constexpr auto BoxLines = windows1252::LineEnds::Newline;

std::u16string boxText(std::string_view bytes)
{
    return windows1252::decode(bytes, BoxLines);
}

val byteArray(const std::string &bytes)
{
    const auto view = emscripten::typed_memory_view(
        bytes.size(), reinterpret_cast<const std::uint8_t *>(bytes.data()));
    return val::global("Uint8Array").new_(view); // a copy: the view dies with bytes
}

std::vector<std::uint8_t> bytesOf(const val &array)
{
    return emscripten::convertJSArrayToNumberVector<std::uint8_t>(array);
}

// The page's text box is the transcript. The lines a key writes are gathered here and handed
// to the page, which puts them in at its caret as the desktop's output window does.
class BoxTranscript : public TranscriptText {
public:
    // Only the lines of the key being pressed: the rest is the page's.
    std::string text() const override { return m_lines; }
    bool isEmpty() const override { return m_boxEmpty && m_lines.empty(); }
    void insertAtCaret(const std::string &bytes) override { m_lines += bytes; }
    void clear() override
    {
        m_lines.clear();
        m_boxEmpty = m_cleared = true;
    }

    void startKey(bool boxEmpty)
    {
        m_boxEmpty = boxEmpty;
        m_lines.clear();
        m_cleared = false;
    }
    bool takeCleared() { return std::exchange(m_cleared, false); }
    const std::string &lines() const { return m_lines; }

private:
    std::string m_lines;
    bool m_boxEmpty = true;
    bool m_cleared = false;
};

class Engine {
public:
    // Presses a key; returns the text of the lines it writes, for the page's caret.
    std::u16string press(int code, int layer, bool transcriptEmpty)
    {
        m_transcript.startKey(transcriptEmpty);
        const KeyWatch watch(m_calculator);
        const KeyPair key{std::uint8_t(code), std::uint8_t(layer)};
        m_calculator.TeclaProc(key);
        m_refusal = watch.refusal(m_calculator, key).text();
        return boxText(m_transcript.lines());
    }
    // Why the last key did nothing or answered nothing, and what to do; "" when it worked.
    std::u16string refusal() const { return boxText(m_refusal); }
    // Runs a clear command by its name; returns whether the page must empty its box.
    bool clear(const std::string &name)
    {
        const auto command = clearCommandNamed(name);
        if (!command)
            return false;
        m_transcript.startKey(false);
        runClearCommand(*command, m_calculator, m_transcript);
        return m_transcript.takeCleared();
    }
    void setOriginalPending() { m_calculator.setOriginalPending(); }
    // What Copy puts on the clipboard.
    std::u16string copied() const { return boxText(copiedText(m_calculator)); }

    val display() const
    {
        val lines = val::array();
        for (const std::string &line : m_calculator.displayLines())
            lines.call<void>("push", boxText(line));
        return lines;
    }
    // The pitch classes of the set the calculator shows as current.
    val shownSet() const
    {
        val pcs = val::array();
        for (const int pc : m_calculator.currentSet().pitchClasses)
            pcs.call<void>("push", pc);
        return pcs;
    }
    // The registers and display as raw bytes, one "Name=value" line each.
    val stateReport() const { return byteArray(::stateReport(m_calculator)); }

private:
    BoxTranscript m_transcript;
    Calculator m_calculator{m_transcript};
    std::string m_refusal;
};

// Open's reading of a file, fed in the pieces the browser reads.
class FileReader {
public:
    bool add(const val &bytes)
    {
        const std::vector<std::uint8_t> piece = bytesOf(bytes);
        return m_reader.add({reinterpret_cast<const char *>(piece.data()), piece.size()});
    }
    void finish() { m_reader.finish(); }
    std::u16string takeText() { return boxText(m_reader.takeLines()); }
    double bytesRead() const { return double(m_reader.bytesRead()); }
    int brokenLines() const { return int(m_reader.brokenLines()); }
    bool looksLikeUtf8() const { return m_reader.looksLikeUtf8(); }

private:
    TranscriptReader m_reader;
};

val encoded(const std::string &bytes, const std::u16string &unencodable)
{
    val result = val::object();
    result.set("bytes", byteArray(bytes));
    result.set("unencodable", unencodable);
    return result;
}

// The bytes of the text box's text, and the characters Windows-1252 cannot hold.
val encodeText(const std::u16string &text)
{
    std::u16string unencodable;
    const std::string bytes = windows1252::encode(text, &unencodable, BoxLines);
    return encoded(bytes, unencodable);
}

// What Save writes for the text box's text.
val fileBytes(const std::u16string &text)
{
    std::u16string unencodable;
    const std::string bytes = transcriptFileBytes(text, &unencodable, BoxLines);
    return encoded(bytes, unencodable);
}

std::u16string decodeBytes(const val &bytes)
{
    const std::vector<std::uint8_t> b = bytesOf(bytes);
    return boxText({reinterpret_cast<const char *>(b.data()), b.size()});
}

val keys()
{
    val rows = val::array();
    for (const ButtonKey &key : ButtonKeys()) {
        val row = val::object();
        row.set("control", std::string(key.control));
        row.set("caption", std::string(key.caption));
        row.set("hint", std::string(key.hint));
        row.set("code", key.key.code);
        row.set("layer", key.key.layer);
        row.set("opensOutput", key.opensOutput);
        row.set("keyboard", keyboardText(key));
        row.set("toolTip", keyToolTip(key.hint, keyboardText(key)));
        rows.call<void>("push", row);
    }
    return rows;
}

// The key pair of a key name ("PF", "Enter"), or null.
val keyNamedPair(const std::string &name)
{
    const auto key = keyNamed(name);
    if (!key)
        return val::null();
    val pair = val::object();
    pair.set("code", key->code);
    pair.set("layer", key->layer);
    return pair;
}

val face()
{
    val panels = val::array();
    int index = 0;
    for (const FacePanel &p : FacePanels()) {
        val panel = val::object();
        panel.set("name", std::string(p.name));
        panel.set("x", p.x);
        panel.set("y", p.y);
        panel.set("width", p.width);
        panel.set("height", p.height);
        panel.set("strip", index++ == StripPanel);
        panels.call<void>("push", panel);
    }
    val controls = val::array();
    for (const FaceControl &c : FaceControls()) {
        val control = val::object();
        control.set("name", std::string(c.name));
        control.set("label", c.kind == ControlKind::Label);
        control.set("panel", c.panel);
        control.set("x", c.x);
        control.set("y", c.y);
        control.set("width", c.width);
        control.set("height", c.height);
        control.set("picture", c.picture ? val(std::string(c.picture)) : val::null());
        controls.call<void>("push", control);
    }
    val result = val::object();
    result.set("width", FaceWidth);
    result.set("height", FaceHeight);
    result.set("panels", panels);
    result.set("controls", controls);
    return result;
}

const char *commandName(ShellCommand command)
{
    switch (command) {
    case ShellCommand::Open:
        return "Open";
    case ShellCommand::Save:
        return "Save";
    case ShellCommand::SaveAs:
        return "SaveAs";
    case ShellCommand::Print:
        return "Print";
    case ShellCommand::Exit:
        return "Exit";
    case ShellCommand::ClearProcessor:
        return "ClearProcessor";
    case ShellCommand::ClearOutput:
        return "ClearOutput";
    case ShellCommand::ClearAll:
        return "ClearAll";
    case ShellCommand::SetWindow:
        return "SetWindow";
    case ShellCommand::Help:
        return "Help";
    }
    return "";
}

// The tool buttons of the face: the command each runs, its tool tip, and whether it follows
// the output window.
val tools()
{
    val rows = val::array();
    for (const ToolCommand &tool : ToolCommands()) {
        if (tool.control.empty())
            continue;
        val row = val::object();
        row.set("control", std::string(tool.control));
        row.set("command", std::string(commandName(tool.command)));
        row.set("hint", std::string(tool.hint));
        row.set("shortcut", std::string(tool.shortcut));
        row.set("followsOutput", tool.followsOutput);
        row.set("toolTip", toolToolTip(tool, tool.shortcut));
        rows.call<void>("push", row);
    }
    return rows;
}

// Whether a key of the browser, with its modifiers, is a shortcut in portable text ("Ctrl+O",
// "Alt+Shift+F", "Esc", "F1"). name is the key's name without its place's prefix ("O", "F1",
// "Home").
bool isShortcut(std::string_view shortcut, std::string_view name, bool shift, bool ctrl, bool alt)
{
    bool wantShift = false, wantCtrl = false, wantAlt = false;
    for (;;) {
        const auto plus = shortcut.find('+');
        if (plus == std::string_view::npos || plus + 1 == shortcut.size())
            break;
        const std::string_view modifier = shortcut.substr(0, plus);
        wantShift |= modifier == "Shift";
        wantCtrl |= modifier == "Ctrl";
        wantAlt |= modifier == "Alt";
        shortcut.remove_prefix(plus + 1);
    }
    if (name == "Escape")
        name = "Esc";
    return !shortcut.empty() && shortcut == name && wantShift == shift && wantCtrl == ctrl &&
           wantAlt == alt;
}

// The key's name from its place on the keyboard ("KeyF" is "F", "ArrowLeft" is "Left").
std::string placeName(std::string name)
{
    for (const std::string_view prefix : {"Key", "Digit", "Arrow"})
        if (name.starts_with(prefix))
            name.erase(0, prefix.size());
    return name;
}

// The tool button a key of the keyboard runs, or "": the shortcuts of the shell's commands.
std::string commandControl(const std::string &code, bool shift, bool ctrl, bool alt)
{
    const std::string name = placeName(code);
    for (const ToolCommand &tool : ToolCommands())
        if (!tool.control.empty() && isShortcut(tool.shortcut, name, shift, ctrl, alt))
            return std::string(tool.control);
    return {};
}

std::u16string utf16(const std::string &bytes)
{
    return utf8::toUtf16(bytes);
}

std::string utf8Of(const std::u16string &text)
{
    return utf8::fromUtf16(text);
}

std::u32string codePoints(const std::u16string &text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xd800 && c < 0xdc00 && i + 1 < text.size())
            c = 0x10000 + ((c - 0xd800) << 10) + (text[++i] - 0xdc00);
        out += c;
    }
    return out;
}

// The shell's texts, as the desktop shows them.
std::u16string outputTitleText(const std::u16string &fileName, bool clearedOrNamed)
{
    return utf16(outputTitle(utf8Of(fileName), clearedOrNamed));
}
std::u16string unencodableText(const std::u16string &characters)
{
    return utf16(unencodablePrompt(codePoints(characters)));
}
std::u16string brokenLinesText(const std::u16string &fileName, int count)
{
    return utf16(brokenLinesNotice(utf8Of(fileName), std::size_t(count), MaxTranscriptLineLength));
}
std::u16string utf8NoticeText(const std::u16string &fileName)
{
    return utf16(fillIn(shelltext::Utf8File, {utf8Of(fileName)}));
}
std::u16string cannotReadText(const std::u16string &fileName, const std::u16string &reason)
{
    return utf16(fillIn(shelltext::CannotRead, {utf8Of(fileName), utf8Of(reason)}));
}
std::u16string tooLargeText(const std::u16string &fileName)
{
    return utf16(
        fillIn(shelltext::CannotRead, {utf8Of(fileName), tooLargeReason(MaxTranscriptFileSize)}));
}
std::u16string noSoundText(const std::u16string &reason)
{
    return utf16(fillIn(shelltext::NoSound, {utf8Of(reason)}));
}
std::u16string nothingToSaveText()
{
    return utf16(shelltext::NothingToSave);
}
std::u16string defaultFileName()
{
    return utf16(shelltext::DefaultFileName);
}

// The face control a key of the keyboard presses, or "". key and code are the browser's names
// of the key and of its place on the keyboard ("F" and "KeyF", "Enter", "ArrowLeft"). Typed
// characters press the layer-0 keys; the others' shortcuts are Alt+Shift with a key.
std::string keyboardControl(const std::string &key, const std::string &code, bool shift, bool ctrl,
                            bool alt)
{
    const ButtonKey *button = nullptr;
    if (!ctrl && !alt) {
        if (key == "Enter")
            button = buttonTyped(U'\r');
        else if (key == "Backspace")
            button = buttonTyped(U'\b');
        else if (key.size() == 1)
            button = buttonTyped(static_cast<unsigned char>(key[0]));
    } else if (alt && shift && !ctrl) {
        const std::string name = placeName(code);
        for (const ButtonKey &b : ButtonKeys())
            if (isShortcut(b.shortcut, name, shift, ctrl, alt))
                button = &b;
    }
    return button ? std::string(button->control) : std::string();
}

// The keys a pasted text presses, or a message saying why it presses none.
val pastedKeys(const std::string &text)
{
    const SetReading read = readSet(text);
    val keys = val::array();
    for (const int pc : read.pitchClasses) {
        const KeyPair pair = pitchClassButton(pc).key;
        val key = val::object();
        key.set("code", pair.code);
        key.set("layer", pair.layer);
        keys.call<void>("push", key);
    }
    val result = val::object();
    result.set("keys", keys);
    result.set("refused", read.refused);
    result.set("message", accountText(read));
    return result;
}

// Where lines go in the box's text, and the text to put there: {from, to, text}.
val placed(const LinePlace &place, const std::u16string &lines)
{
    val result = val::object();
    result.set("from", double(place.from));
    result.set("to", double(place.to));
    result.set("text", place.lineEndFirst ? u"\n" + lines : lines);
    return result;
}

// A key's lines, at the caret.
val linePlace(const std::u16string &text, double anchor, double caret, const std::u16string &lines)
{
    return placed(placeForLines(text, std::size_t(anchor), std::size_t(caret)), lines);
}

// An opened file's lines, at the end.
val appendPlace(const std::u16string &text, const std::u16string &lines)
{
    return placed(placeForAppend(text), lines);
}

// A button's text without its keyboard mnemonic ("&Restore" is "Restore"; "&&" is "&").
std::u16string withoutMnemonic(std::string_view text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return utf16(plain);
}

// The texts of the page's questions about unsaved changes.
val questionTexts()
{
    val texts = val::object();
    texts.set("saveChanges", utf16(shelltext::SaveChanges));
    texts.set("restoreTranscript", utf16(shelltext::RestoreTranscript));
    texts.set("save", withoutMnemonic(shelltext::SaveButton));
    texts.set("discard", withoutMnemonic(shelltext::DiscardButton));
    texts.set("restore", withoutMnemonic(shelltext::RestoreButton));
    texts.set("cancel", withoutMnemonic(shelltext::CancelButton));
    return texts;
}

std::u16string cannotKeepCopyText(const std::u16string &where, const std::u16string &reason)
{
    return utf16(fillIn(shelltext::CannotKeepRecovery, {utf8Of(where), utf8Of(reason)}));
}

bool clearsTranscriptNamed(const std::string &name)
{
    const auto command = clearCommandNamed(name);
    return command && clearsTranscript(*command);
}

double maxFileSize()
{
    return double(MaxTranscriptFileSize);
}
double maxLineLength()
{
    return double(MaxTranscriptLineLength);
}

} // namespace

EMSCRIPTEN_BINDINGS(morvane)
{
    using namespace emscripten;
    class_<Engine>("Engine")
        .constructor<>()
        .function("press", &Engine::press)
        .function("clear", &Engine::clear)
        .function("setOriginalPending", &Engine::setOriginalPending)
        .function("copied", &Engine::copied)
        .function("refusal", &Engine::refusal)
        .function("display", &Engine::display)
        .function("shownSet", &Engine::shownSet)
        .function("stateReport", &Engine::stateReport);
    class_<FileReader>("FileReader")
        .constructor<>()
        .function("add", &FileReader::add)
        .function("finish", &FileReader::finish)
        .function("takeText", &FileReader::takeText)
        .function("bytesRead", &FileReader::bytesRead)
        .function("brokenLines", &FileReader::brokenLines)
        .function("looksLikeUtf8", &FileReader::looksLikeUtf8);
    function("keys", &keys);
    function("keyNamed", &keyNamedPair);
    function("face", &face);
    function("encodeText", &encodeText);
    function("fileBytes", &fileBytes);
    function("decodeBytes", &decodeBytes);
    function("questionTexts", &questionTexts);
    function("cannotKeepCopy", &cannotKeepCopyText);
    function("clearsTranscript", &clearsTranscriptNamed);
    function("maxFileSize", &maxFileSize);
    function("maxLineLength", &maxLineLength);
    function("keyboardControl", &keyboardControl);
    function("commandControl", &commandControl);
    function("tools", &tools);
    function("outputTitle", &outputTitleText);
    function("unencodablePrompt", &unencodableText);
    function("brokenLinesNotice", &brokenLinesText);
    function("utf8Notice", &utf8NoticeText);
    function("cannotRead", &cannotReadText);
    function("tooLarge", &tooLargeText);
    function("noSound", &noSoundText);
    function("defaultFileName", &defaultFileName);
    function("nothingToSave", &nothingToSaveText);
    function("linePlace", &linePlace);
    function("appendPlace", &appendPlace);
    function("pastedKeys", &pastedKeys);
}
