#include "cli/pitchclassargs.h"

#include "calc/setreader.h"
#include "cli/output.h"

#include <cstdio>

std::optional<ArgumentSet> readArguments(std::span<const std::string_view> arguments,
                                         std::string &why)
{
    std::string text;
    for (const std::string_view argument : arguments)
        text.append(text.empty() ? "" : " ").append(argument);
    SetReading read = readSet(text);
    if (read.refused) {
        why = accountText(read);
        return std::nullopt;
    }
    return ArgumentSet{std::move(read.pitchClasses), std::move(read.readAs), std::move(read.notes)};
}

Field ReadAsField(std::string_view key, const ArgumentSet &set)
{
    const std::string_view label = key == WithReadAsKey ? "Second set read as"
                                   : key == ToReadAsKey ? "Second row read as"
                                                        : "Read as";
    return {key, label, set.readAs};
}

int printVersion(std::string_view program)
{
    return PrintText(program, std::string(program) + " " + MORVANE_VERSION + "\n");
}
