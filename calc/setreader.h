// Sets as people write them: numbers ("0 4 7", "{0,4,7}"), one pitch class per character
// ("047te", "[37A]"), note names ("C E G", "Bb3 D F"), or a Forte name ("3-11", "4-Z15",
// "3-11B"), with a label before a colon ("PF:") and a set-class name after the pitch classes
// ("0 3 7 (3-11)") left out. Standard C++; the windows, the page and the programs all read
// through it, and key what it reads through the number keys.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// At most this many pitch classes in one text, so a pasted document cannot key in forever.
inline constexpr std::size_t MaxReadPitchClasses = 1000;

// One text for people: a pattern marked with MORVANE_TR_NOOP("SetReader", ...), whose %1, %2...
// the arguments fill (fillIn). A front end that translates translates the pattern, then fills it.
struct ReaderMessage {
    std::string_view pattern;
    std::vector<std::string> arguments;
};

struct SetReading {
    std::vector<int> pitchClasses; // 0..11, in the order written, repeats kept
    bool refused = false;
    // How the text was read ("read as note names: C E G → 0 4 7"), or why it was refused and
    // what is accepted: one or two messages, shown joined by "; ".
    std::vector<ReaderMessage> account;
};

// The account as one text, untranslated.
std::string accountText(const SetReading &reading);

// Reads text (UTF-8). A refused text reads no pitch class; the Forte name 0-1 reads the empty
// set without being refused.
SetReading readSet(std::string_view text);
