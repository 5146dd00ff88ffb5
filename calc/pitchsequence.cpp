#include "calc/pitchsequence.h"

#include "calc/contourreport.h"

#include "calc/keytable.h"
#include "calc/shell.h"
#include "theory/contour.h"
#include "theory/noteletters.h"

#include <algorithm>
#include <array>
#include <optional>

#define SEQUENCE_TEXT(text) MORVANE_TR_NOOP("PitchSequence", text)

namespace {

constexpr int Octave = 12;
// Pitch numbers have at most this many digits: MIDI numbers, semitones from middle C, even
// frequencies in hertz, never more.
constexpr std::size_t NumberDigits = 5;
constexpr int LowestOctave = -1;
constexpr int HighestOctave = 9;

constexpr std::string_view Accepted =
    SEQUENCE_TEXT("accepted: pitch numbers (MIDI numbers such as 60 64 62, or semitones from "
                  "middle C such as 0 4 -1), note names with octaves (C4 E4 G3, Bb3 F#4; C4 is "
                  "middle C) or a contour (<0 2 1 3>)");

// ---- The characters -----------------------------------------------------------------------

// Blanks and angle brackets other than ASCII's, as typeset texts write them.
constexpr std::string_view WideBlanks[] = {"\u00a0", "\u2009", "\u202f", "\u3000"};
constexpr std::string_view WideBrackets[] = {"\u27e8", "\u27e9", "\u2039", "\u203a"}; // ⟨ ⟩ ‹ ›
constexpr std::string_view OpeningAngles[] = {"<", "\u27e8", "\u2039"};
constexpr std::string_view ClosingAngles[] = {">", "\u27e9", "\u203a"};
constexpr std::string_view AsciiBlanks = " \t\n\r\v\f";
constexpr std::string_view Minus = "\u2212";

// The length of the wide mark of marks at text[i], or 0.
std::size_t markAt(std::string_view text, std::size_t i, std::span<const std::string_view> marks)
{
    for (const std::string_view mark : marks)
        if (text.substr(i).starts_with(mark))
            return mark.size();
    return 0;
}

std::size_t blankAt(std::string_view text, std::size_t i)
{
    return AsciiBlanks.find(text[i]) != std::string_view::npos ? 1 : markAt(text, i, WideBlanks);
}

// The length of the separator at text[i] (a blank, a comma, a semicolon or a bracket), or 0.
std::size_t separatorAt(std::string_view text, std::size_t i)
{
    static constexpr std::string_view Marks = ",;<>[]()";
    if (Marks.find(text[i]) != std::string_view::npos)
        return 1;
    if (const std::size_t blank = blankAt(text, i))
        return blank;
    return markAt(text, i, WideBrackets);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The length of the UTF-8 sequence of a printable character at text[i], or 0 for a byte that
// is a control, a lone continuation or the start of a broken sequence.
std::size_t printableAt(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char first = byte(i);
    if (first < 0x80)
        return first >= 0x20 && first < 0x7f ? 1 : 0;
    const std::size_t length = first >> 5 == 6    ? 2
                               : first >> 4 == 14 ? 3
                               : first >> 3 == 30 ? 4
                                                  : 0;
    if (length == 0 || i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if (byte(i + k) >> 6 != 2)
            return 0;
    // C1 controls (U+0080..U+009F) are two bytes starting 0xC2 0x80..0x9F.
    return first == 0xC2 && byte(i + 1) < 0xA0 ? 0 : length;
}

// A token as a message shows it: quoted, its first characters only when it is long, and every
// byte that is not a printable character written \xNN.
std::string shown(std::string_view token)
{
    constexpr std::size_t Shown = 24;
    std::string text = "\"";
    std::size_t i = 0;
    for (std::size_t count = 0; i < token.size() && count < Shown; ++count) {
        if (const std::size_t length = printableAt(token, i)) {
            text.append(token.substr(i, length));
            i += length;
            continue;
        }
        static constexpr char Hex[] = "0123456789abcdef";
        const auto byte = static_cast<unsigned char>(token[i++]);
        text.append("\\x").append(1, Hex[byte >> 4]).append(1, Hex[byte & 0xF]);
    }
    return text + (i < token.size() ? "…\"" : "\"");
}

bool startsWithAny(std::string_view text, std::span<const std::string_view> marks)
{
    return std::any_of(marks.begin(), marks.end(),
                       [&](std::string_view mark) { return text.starts_with(mark); });
}

bool endsWithAny(std::string_view text, std::span<const std::string_view> marks)
{
    return std::any_of(marks.begin(), marks.end(),
                       [&](std::string_view mark) { return text.ends_with(mark); });
}

// text without the blanks around it; brackets stay, for they say how it is written.
std::string_view trimmed(std::string_view text)
{
    for (std::size_t length; !text.empty() && (length = blankAt(text, 0)) > 0;)
        text.remove_prefix(length);
    for (bool more = true; more && !text.empty();) {
        more = AsciiBlanks.find(text.back()) != std::string_view::npos;
        if (more) {
            text.remove_suffix(1);
            continue;
        }
        for (const std::string_view blank : WideBlanks)
            if (text.ends_with(blank)) {
                text.remove_suffix(blank.size());
                more = true;
                break;
            }
    }
    return text;
}

// ---- The tokens ---------------------------------------------------------------------------

// A leading label up to a colon ("cseg:", "pitches:"), as the text form writes one, and the
// text after it; an empty label where there is none.
struct Labelled {
    std::string_view label;
    std::string_view text;
};

Labelled withoutLabel(std::string_view text)
{
    if (text.empty() || !isAsciiLetter(text.front()))
        return {{}, text};
    const auto colon = text.find(':');
    if (colon == std::string_view::npos)
        return {{}, text};
    const std::string_view label = text.substr(0, colon);
    const bool word = std::all_of(label.begin(), label.end(), [](char c) {
        return isAsciiLetter(c) || isDigit(c) || c == '_' || c == '-' || c == ' ';
    });
    return word ? Labelled{label, text.substr(colon + 1)} : Labelled{{}, text};
}

// The parts of text that are each written as a sequence: every outermost bracketed group and
// every run of tokens outside one. Two of them are two sequences pasted together
// ("<0 1> <1 0>", "[60 62] 64"), never one.
std::vector<std::string_view> partsOf(std::string_view text)
{
    constexpr std::string_view Opening = "[(", Closing = "])";
    std::vector<std::string_view> parts;
    std::size_t depth = 0, start = 0;
    std::size_t looseEnd = 0; // past the last token outside any group, 0 when none is open
    const auto close = [&](std::size_t end) {
        parts.push_back(text.substr(start, end - start));
        looseEnd = 0;
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t opening =
            Opening.find(text[i]) != std::string_view::npos ? 1 : markAt(text, i, OpeningAngles);
        const std::size_t closing =
            Closing.find(text[i]) != std::string_view::npos ? 1 : markAt(text, i, ClosingAngles);
        if (opening) {
            if (depth++ == 0) {
                if (looseEnd)
                    close(looseEnd);
                start = i;
            }
            i += opening;
        } else if (closing) {
            i += closing;
            if (depth > 0 && --depth == 0)
                close(i);
        } else if (const std::size_t length = separatorAt(text, i)) {
            i += length;
        } else {
            if (depth == 0 && !looseEnd)
                start = i;
            looseEnd = depth == 0 ? i + 1 : looseEnd;
            ++i;
        }
    }
    if (depth > 0)
        close(text.size());
    else if (looseEnd)
        close(looseEnd);
    return parts;
}

struct SequenceTokens {
    std::vector<std::string_view> tokens;
    bool angled = false;   // written <...>, as a contour or a pitch segment is
    bool overflow = false; // more tokens than pitches may be read
};

SequenceTokens split(std::string_view text)
{
    SequenceTokens split;
    split.angled = startsWithAny(text, OpeningAngles) && endsWithAny(text, ClosingAngles);
    std::size_t start = 0;
    const auto finish = [&](std::size_t end) {
        if (end <= start)
            return;
        if (split.tokens.size() == MaxSequencePitches)
            split.overflow = true;
        else
            split.tokens.push_back(text.substr(start, end - start));
    };
    for (std::size_t i = 0; i < text.size() && !split.overflow;) {
        if (const std::size_t length = separatorAt(text, i)) {
            finish(i);
            i += length;
            start = i;
        } else {
            ++i;
        }
    }
    if (!split.overflow)
        finish(text.size());
    return split;
}

// ---- Numbers and note names ---------------------------------------------------------------

// A whole number, with a sign when negative ("-1", "−1") or, harmlessly, positive.
std::optional<int> pitchNumber(std::string_view token)
{
    bool negative = false;
    if (token.starts_with('-') || token.starts_with('+')) {
        negative = token.front() == '-';
        token.remove_prefix(1);
    } else if (token.starts_with(Minus)) {
        negative = true;
        token.remove_prefix(Minus.size());
    }
    if (token.empty() || token.size() > NumberDigits ||
        !std::all_of(token.begin(), token.end(), isDigit))
        return std::nullopt;
    int value = 0;
    for (const char c : token)
        value = value * 10 + (c - '0');
    return negative ? -value : value;
}

// A number with a fraction ("60.5"): no pitch of the tempered scale.
bool hasFraction(std::string_view token)
{
    const auto point = token.find('.');
    if (point == std::string_view::npos || point + 1 == token.size())
        return false;
    return pitchNumber(token.substr(0, point)).has_value() &&
           std::all_of(token.begin() + static_cast<std::ptrdiff_t>(point) + 1, token.end(),
                       isDigit);
}

// The pitch class of a note letter A to G, in either case.
std::optional<int> noteLetterPitchClass(char letter)
{
    const int step = LetterStep(letter);
    if (step < 0)
        return std::nullopt;
    return LetterPitchClasses[static_cast<std::size_t>(step)];
}

struct Accidental {
    std::string_view mark;
    int alteration;
};
constexpr Accidental Accidentals[] = {
    {"#", 1},      {"\u266f", 1},  {"x", 2},           {"\U0001d12a", 2}, // ♯ 𝄪
    {"b", -1},     {"\u266d", -1}, {"\U0001d12b", -2},                    // ♭ 𝄫
    {"\u266e", 0},                                                        // ♮
};

struct NoteName {
    int pitchClass = 0;  // with the accidentals, not reduced: Cb is -1
    bool octave = false; // whether an octave follows
    int midi = 0;        // when it does
    bool octaveInRange = true;
};

// A note letter, accidentals (sharps or flats, not both) and an octave, or nothing.
std::optional<NoteName> noteName(std::string_view token)
{
    if (token.empty())
        return std::nullopt;
    const auto letter = noteLetterPitchClass(token.front());
    if (!letter)
        return std::nullopt;
    NoteName note{*letter};
    std::size_t i = 1;
    int direction = 0;
    for (bool more = true; more && i < token.size();) {
        more = false;
        for (const Accidental &accidental : Accidentals) {
            if (!token.substr(i).starts_with(accidental.mark))
                continue;
            if (accidental.alteration != 0) {
                if (direction != 0 && (accidental.alteration > 0) != (direction > 0))
                    return std::nullopt;
                direction = accidental.alteration;
            }
            note.pitchClass += accidental.alteration;
            i += accidental.mark.size();
            more = true;
            break;
        }
    }
    if (i == token.size())
        return note;
    const auto octave = pitchNumber(token.substr(i));
    if (!octave || token[i] == '+')
        return std::nullopt;
    note.octave = true;
    note.octaveInRange = *octave >= LowestOctave && *octave <= HighestOctave;
    note.midi = Octave * (*octave + 1) + note.pitchClass;
    return note;
}

// MIDI 62 as "D4", sharps for the black keys.
std::string noteOfMidi(int midi)
{
    static constexpr std::string_view Names[] = {"C",  "C#", "D",  "D#", "E",  "F",
                                                 "F#", "G",  "G#", "A",  "A#", "B"};
    const int pc = ((midi % Octave) + Octave) % Octave;
    const int octave = (midi - pc) / Octave - 1;
    return std::string(Names[static_cast<std::size_t>(pc)]) + std::to_string(octave);
}

// ---- The readings -------------------------------------------------------------------------

PitchSequenceReading refusal(std::string_view pattern, std::vector<std::string> args)
{
    return {{}, true, {pattern, std::move(args)}};
}

std::string listed(const std::vector<std::string> &items, std::string_view before = "",
                   std::string_view after = "")
{
    constexpr std::size_t Shown = 24;
    std::string text(before);
    for (std::size_t i = 0; i < items.size() && i < Shown; ++i)
        text.append(i ? " " : "").append(items[i]);
    if (items.size() > Shown)
        text.append(" …");
    return text.append(after);
}

std::string listed(const std::vector<int> &numbers, std::string_view before = "",
                   std::string_view after = "")
{
    // One more than is shown, so that the list says there are more.
    std::vector<std::string> items;
    for (std::size_t i = 0; i < numbers.size() && i <= 24; ++i)
        items.push_back(std::to_string(numbers[i]));
    return listed(items, before, after);
}

// Why a token that is neither a pitch number nor a note name with an octave was refused.
PitchSequenceReading unreadable(std::string_view token)
{
    if (const auto note = noteName(token); note && !note->octave)
        return refusal(SEQUENCE_TEXT("%1 has no octave: a contour needs the register of every "
                                     "note (C4 is middle C, B3 the B below it)"),
                       {shown(token)});
    if (const auto note = noteName(token); note && !note->octaveInRange)
        return refusal(SEQUENCE_TEXT("%1: octaves run from -1 to 9 (C4 is middle C)"),
                       {shown(token)});
    if (hasFraction(token))
        return refusal(SEQUENCE_TEXT("%1: pitch numbers are whole semitones"), {shown(token)});
    if (!token.empty() && std::all_of(token.begin(), token.end(), isDigit))
        return refusal(SEQUENCE_TEXT("%1: pitch numbers have at most five digits"), {shown(token)});
    return refusal(SEQUENCE_TEXT("cannot read %1; %2"), {shown(token), std::string(Accepted)});
}

} // namespace

std::string accountText(const PitchSequenceReading &reading)
{
    return fillIn(reading.account.pattern, reading.account.arguments);
}

PitchSequenceReading readPitchSequence(std::string_view text)
{
    const Labelled labelled = withoutLabel(trimmed(text));
    // A copied line of the contour's report that shows no sequence (a vector, a count) is
    // refused, not read as pitches.
    if (const auto field = ContourFieldNamed(trimmed(labelled.label));
        field && field->shows != FieldShows::Set) {
        const std::vector<std::string> named{shown(field->key), std::string(field->label)};
        switch (field->shows) {
        case FieldShows::Vector:
            return refusal(SEQUENCE_TEXT("%1 is a vector (%2), not a sequence"), named);
        case FieldShows::Count:
            return refusal(SEQUENCE_TEXT("%1 is a count (%2), not a sequence"), named);
        default:
            return refusal(SEQUENCE_TEXT("%1 is not a sequence (%2)"), named);
        }
    }
    const std::string_view body = trimmed(labelled.text);
    if (body.find_first_of("{}") != std::string_view::npos)
        return refusal(SEQUENCE_TEXT("braces write an unordered set, and a contour follows the "
                                     "order of its pitches: write them without braces, or in "
                                     "angle brackets (<0 2 1 3>)"),
                       {});
    if (const std::vector<std::string_view> parts = partsOf(body); parts.size() > 1)
        return refusal(SEQUENCE_TEXT("%1 sequences: %2 and %3; give one"),
                       {parts.size() == 2 ? std::string("two") : std::to_string(parts.size()),
                        shown(parts.front()) + (parts.size() == 2 ? "" : ", …"),
                        shown(parts.back())});
    const SequenceTokens split = ::split(body);
    if (split.overflow)
        return refusal(SEQUENCE_TEXT("more than %1 pitches"), {std::to_string(MaxSequencePitches)});
    if (split.tokens.empty())
        return refusal(SEQUENCE_TEXT("no pitches in the text; %1"), {std::string(Accepted)});

    std::vector<int> numbers, notes;
    std::string_view firstNumber, firstNote;
    for (const std::string_view token : split.tokens) {
        if (const auto number = pitchNumber(token)) {
            numbers.push_back(*number);
            if (firstNumber.empty())
                firstNumber = token;
        } else if (const auto note = noteName(token); note && note->octave && note->octaveInRange) {
            notes.push_back(note->midi);
            if (firstNote.empty())
                firstNote = token;
        } else {
            return unreadable(token);
        }
    }
    if (!numbers.empty() && !notes.empty()) {
        // Which kind came first decides which one is out of place.
        if (split.tokens.front() == firstNumber) {
            const int midi = noteName(firstNote)->midi;
            return refusal(SEQUENCE_TEXT("%1 is a note name among numbers: it is MIDI %2, or %3 "
                                         "from middle C, so the numbers could be either; write "
                                         "all as note names or all as numbers"),
                           {shown(firstNote), std::to_string(midi), std::to_string(midi - 60)});
        }
        const int number = *pitchNumber(firstNumber);
        return refusal(SEQUENCE_TEXT("%1 is a number among note names: as a MIDI number it is "
                                     "%2, as semitones from middle C %3; write all as note "
                                     "names or all as numbers"),
                       {shown(firstNumber), noteOfMidi(number), noteOfMidi(number + 60)});
    }
    const std::vector<std::string> tokens(split.tokens.begin(), split.tokens.end());
    if (!notes.empty())
        return {
            notes,
            false,
            {SEQUENCE_TEXT("note names, C4 = MIDI 60: %1 → %2"), {listed(tokens), listed(notes)}}};
    const Cseg cseg = ContourOf(numbers);
    if (split.angled && cseg == numbers)
        return {numbers,
                false,
                {SEQUENCE_TEXT("contour: %1 → %2"),
                 {listed(tokens, "<", ">"), listed(cseg, "<", ">")}}};
    return {numbers,
            false,
            {SEQUENCE_TEXT("pitch numbers: %1 → %2"),
             {listed(tokens, split.angled ? "<" : "", split.angled ? ">" : ""),
              listed(cseg, "<", ">")}}};
}
