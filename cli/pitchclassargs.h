// Sets from command-line arguments, shared by the programs that take sets and rows, and what
// every program answers to --version.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The pitch classes of the arguments, joined with blanks and read as one text as a paste is
// ("0 4 7", "0,4,7", "047", "C E G", "3-11B"); nullopt on a refusal, with the reason in why.
std::optional<std::vector<int>> readArguments(std::span<const std::string_view> arguments,
                                              std::string &why);

// Prints "program version" and a line end; the exit status of --version.
int printVersion(std::string_view program);
