// Sets from command-line arguments, shared by the programs that take sets and rows, and what
// every program answers to --version.
#pragma once

#include "theory/fields.h"
#include "theory/noteletters.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A set the arguments name: its pitch classes, how the text was read and its notes as typed
// (none for numbers).
struct ArgumentSet {
    std::vector<int> pitchClasses;
    std::string readAs;
    std::vector<SpelledNote> notes;
};

// The set of the arguments, joined with blanks and read as one text as a paste is ("0 4 7",
// "0,4,7", "047", "C E G", "3-11B"); nullopt on a refusal, with the reason in why.
std::optional<ArgumentSet> readArguments(std::span<const std::string_view> arguments,
                                         std::string &why);

// The field that says how a set was read, written before its card or its row ("read_as"), and
// before the card, how the second set of a comparison was ("with_read_as"), and before the forms
// mapping one row onto another, how the second row was ("to_read_as").
inline constexpr std::string_view ReadAsKey = "read_as";
inline constexpr std::string_view WithReadAsKey = "with_read_as";
inline constexpr std::string_view ToReadAsKey = "to_read_as";
Field ReadAsField(std::string_view key, const ArgumentSet &set);

// Prints "program version" and a line end; the exit status of --version.
int printVersion(std::string_view program);
