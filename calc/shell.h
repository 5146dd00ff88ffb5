// The shell the front ends share around the calculator: the tool commands with their hints and
// shortcuts, the output window's title, and the texts of the prompts and messages. Standard C++
// only; the desktop window and the page read it, so the two cannot drift apart.
#pragma once

#include "calc/keytable.h"

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

enum class ShellCommand {
    Open,
    Save,
    SaveAs,
    Print,
    Exit,
    ClearProcessor,
    ClearOutput,
    ClearAll,
    SetWindow,
    Help
};

// One command of the menus and tool buttons. control: its tool button on the face, empty for
// a menu item only. hint: the tool button's hint, blanks included. shortcut: the key
// combination in the portable text of key sequences, empty where there is none; a front end
// may prefer the platform's own keys for the command. followsOutput: enabled only while the
// output window is open. icon: the freedesktop icon name a front end may take from its theme.
struct ToolCommand {
    ShellCommand command;
    std::string_view control;
    std::string_view hint;
    std::string_view shortcut;
    bool followsOutput;
    const char *icon = nullptr;
};

std::span<const ToolCommand> ToolCommands();

// The command of a tool button, or nullptr.
const ToolCommand *toolNamed(std::string_view control);

const ToolCommand &toolCommand(ShellCommand command);

// The tool tip of a tool button: its hint without blanks, then its shortcut as given.
std::string toolToolTip(const ToolCommand &tool, std::string_view shownShortcut);

// The texts of the shell, marked for translation in the "Shell" scope. A %1, %2... is filled
// in by fillIn (or by the front end's own translated formatting).
namespace shelltext {
#define SHELL_TEXT(text) MORVANE_TR_NOOP("Shell", text)
inline constexpr const char *OutputTitle = SHELL_TEXT("Output");
inline constexpr const char *ClearedTitle = SHELL_TEXT("Saida");
inline constexpr const char *FileTitle = SHELL_TEXT("Saida [%1]");
inline constexpr const char *Unencodable = SHELL_TEXT(
    "Transcript files hold Windows-1252 text, which has no place for these characters; they "
    "will be saved as \"?\":\n\n%1\n\nSave all the same?");
inline constexpr const char *UnencodableCharacter = SHELL_TEXT("%1 (U+%2)");
inline constexpr const char *BrokenLines = SHELL_TEXT(
    "In %1, %2 longer than %3 characters and broken into lines of that length. Saving writes "
    "them broken.");
inline constexpr const char *Utf8File = SHELL_TEXT(
    "%1 looks like UTF-8 text; transcripts are Windows-1252, so its letters beyond ASCII show "
    "as two or three characters each.");
inline constexpr const char *OneLineWas = SHELL_TEXT("1 line was");
inline constexpr const char *LinesWere = SHELL_TEXT("%1 lines were");
inline constexpr const char *TooLarge =
    SHELL_TEXT("it is larger than %1 MiB, too large for a transcript");
inline constexpr const char *CannotRead = SHELL_TEXT("Cannot read the file %1:\n%2");
inline constexpr const char *CannotSave = SHELL_TEXT("Cannot save the file %1:\n%2");
inline constexpr const char *CannotPrint = SHELL_TEXT("Cannot print the transcript:\n%1");
inline constexpr const char *CannotShowHelp = SHELL_TEXT("Cannot show the help file %1:\n%2");
inline constexpr const char *NothingToPrint =
    SHELL_TEXT("The transcript is empty: there is nothing to print.");
inline constexpr const char *NothingToSave =
    SHELL_TEXT("The transcript is empty: there is nothing to save.");
inline constexpr const char *SaveChanges = SHELL_TEXT("Save the transcript?");
inline constexpr const char *RestoreTranscript = SHELL_TEXT("Restore the unsaved transcript?");
inline constexpr const char *RestoreButton = SHELL_TEXT("&Restore");
// Named here, since a platform theme may call Discard "Close without Saving".
inline constexpr const char *DiscardButton = SHELL_TEXT("&Discard");
// The page's answers; the desktop takes Save and Cancel from its toolkit.
inline constexpr const char *SaveButton = SHELL_TEXT("&Save");
inline constexpr const char *CancelButton = SHELL_TEXT("&Cancel");
inline constexpr const char *ChangedOnDisk =
    SHELL_TEXT("The file %1 was changed by another program. Overwrite it?");
inline constexpr const char *CannotKeepRecovery =
    SHELL_TEXT("Cannot keep a recovery copy of the transcript in %1: %2");
// Save after a clear: the file still named would lose its lines.
inline constexpr const char *ReplaceWithEmpty =
    SHELL_TEXT("Replace the lines of %1 with an empty transcript?");
inline constexpr const char *ReplaceButton = SHELL_TEXT("&Replace");
inline constexpr const char *Opening = SHELL_TEXT("Opening the transcript file...");
// How a paste was read, or why it was refused.
inline constexpr const char *Pasted = SHELL_TEXT("Paste: %1");
// A paste while a set is being keyed adds to it: what was read (%1), by which rule (%2), the set
// before (%3) and after (%4).
inline constexpr const char *PastedAdded = SHELL_TEXT("Paste: added %1 (%2) to %3 → %4");
inline constexpr const char *NoSound = SHELL_TEXT("No sound: %1");
inline constexpr const char *DefaultFileName = SHELL_TEXT("Saida.txt");
#undef SHELL_TEXT
} // namespace shelltext

// A text with its %1, %2... replaced by the arguments in order (UTF-8).
std::string fillIn(std::string_view text, std::initializer_list<std::string_view> arguments);
std::string fillIn(std::string_view text, std::span<const std::string> arguments);

// A translator of shell texts: the translation of a source text, or the text itself.
using ShellTranslate = std::string (*)(const char *text);
std::string untranslated(const char *text);

// The output window's title: "Output" until the window is first cleared or a file named,
// then "Saida", or "Saida [name]" while Save writes to a file.
std::string outputTitle(std::string_view fileName, bool clearedOrNamed,
                        ShellTranslate translate = untranslated);

// The question before saving characters Windows-1252 has no place for (code points).
std::string unencodablePrompt(std::u32string_view characters,
                              ShellTranslate translate = untranslated);

// The notice after opening a file some of whose lines were broken.
std::string brokenLinesNotice(std::string_view fileName, std::size_t brokenLines,
                              std::size_t lineLength, ShellTranslate translate = untranslated);

// Why a file too large for a transcript is refused.
std::string tooLargeReason(std::size_t maxFileSize, ShellTranslate translate = untranslated);
