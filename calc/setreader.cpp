#include "calc/setreader.h"

#include "calc/keytable.h"
#include "calc/notenames.h"
#include "calc/shell.h"
#include "calc/textfolding.h"
#include "calc/utf8.h"
#include "theory/card.h"
#include "theory/commonnames.h"
#include "theory/fields.h"
#include "theory/row.h"
#include "theory/setclasses.h"
#include "theory/setfacts.h"

#include <algorithm>
#include <array>
#include <optional>

#define READER_TEXT(text) MORVANE_TR_NOOP("SetReader", text)

namespace {

constexpr int Octave = 12;

// The rules' names, with which readings' accounts begin.
constexpr std::string_view PitchClassesRule = READER_TEXT("pitch classes");
constexpr std::string_view PitchNumbersRule = READER_TEXT("pitch numbers mod 12");
constexpr std::string_view CompactRule = READER_TEXT("one pitch class per character");
constexpr std::string_view NoteNamesRule = READER_TEXT("note names");
constexpr std::string_view GermanNamesRule = READER_TEXT("German note names");
constexpr std::string_view Music21NamesRule = READER_TEXT("music21 note names");
constexpr std::string_view SolfegeRule = READER_TEXT("solfège (fixed do)");
constexpr std::string_view ChordSymbolRule = READER_TEXT("chord symbol");
constexpr std::string_view CommonNameRule = READER_TEXT("common name");
constexpr std::string_view ForteNameRule = READER_TEXT("Forte name");
constexpr std::string_view ForteAndPrimeRule = READER_TEXT("Forte name and prime form");
constexpr std::string_view SetAndForteRule = READER_TEXT("set and Forte name");
constexpr std::string_view MatrixRowRule = READER_TEXT("row of a matrix");
constexpr std::string_view ScoreSegmentRule = READER_TEXT("score segment");
constexpr std::string_view EmptySetRule = READER_TEXT("the empty set");

// What a refusal of a token ends with.
constexpr std::string_view Accepted =
    READER_TEXT("accepted: pitch classes 0 to 11 (0 4 7), pitch numbers (60 64 67), one pitch "
                "class per character with t or A for 10, e or B for 11 (047te), note names (C E G, "
                "Bb3, Fis), a chord symbol (C7, Dm), a Forte name (3-11, 4-Z15, 3-11B) or a "
                "common name (octatonic)");

// The same, in a few examples.
constexpr std::string_view AcceptedBrief =
    READER_TEXT("accepted: 0 4 7, 047, 60 64 67, C E G, C7, 3-11, octatonic");

// How the empty set is written after an arrow, and read.
constexpr std::string_view EmptySetText = "{}";

// ---- Texts --------------------------------------------------------------------------------

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool allDigits(std::string_view token)
{
    return !token.empty() && std::all_of(token.begin(), token.end(), isDigit);
}

bool isAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameFolded(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lower(x) == lower(y); });
}

// After folding, the only blanks are the space and the tab.
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A token as a message shows it: quoted, its first characters only when it is long, and its
// unprintable bytes escaped.
std::string quoted(std::string_view token)
{
    constexpr std::size_t Shown = 16;
    std::size_t end = 0;
    for (std::size_t count = 0; end < token.size() && count < Shown; ++count)
        end += utf8::decodeAt(token, end).length;
    return "\"" + utf8::escaped(token.substr(0, end)) + (end < token.size() ? "…\"" : "\"");
}

// Pitch classes as the account writes them after its arrow, every one, or {} for none.
std::string pitchClassText(const std::vector<int> &pcs)
{
    return pcs.empty() ? std::string(EmptySetText) : NumbersText(pcs);
}

// Items joined by blanks, the first ones only when there are many.
template <typename Items> std::string listed(const Items &items)
{
    constexpr std::size_t Shown = 24;
    std::string text;
    std::size_t i = 0;
    for (const auto &item : items) {
        if (i == Shown) {
            text.append(" …");
            break;
        }
        text.append(i++ ? " " : "").append(item);
    }
    return text;
}

std::string spelledText(const std::vector<SpelledNote> &notes)
{
    std::string text;
    for (const SpelledNote note : notes)
        text.append(text.empty() ? "" : " ").append(noteText(note));
    return text;
}

std::vector<int> pitchClassesOf(const std::vector<SpelledNote> &notes)
{
    std::vector<int> pcs;
    for (const SpelledNote note : notes)
        pcs.push_back(PitchClassOf(note));
    return pcs;
}

// ---- Readings -----------------------------------------------------------------------------

// What a rule made of a text: a reading or a refusal.
struct Result {
    bool refused = false;
    std::vector<int> pcs;
    std::string_view rule;
    std::string asRead;
    std::vector<ReaderMessage> why;
    std::vector<SpelledNote> notes; // as written, one for each of pcs, or none
};

Result readingOf(std::string_view rule, std::string asRead, std::vector<int> pcs)
{
    return {false, std::move(pcs), rule, std::move(asRead), {}, {}};
}

Result spelledReading(std::string_view rule, std::string asRead, std::vector<SpelledNote> notes)
{
    Result read = readingOf(rule, std::move(asRead), pitchClassesOf(notes));
    read.notes = std::move(notes);
    return read;
}

Result refusalOf(std::string_view pattern, std::vector<std::string> args, bool listAccepted = false)
{
    Result result{true, {}, {}, {}, {{pattern, std::move(args)}}, {}};
    if (listAccepted)
        result.why.push_back({Accepted, {}});
    return result;
}

Result tooMany()
{
    return refusalOf(READER_TEXT("more than %1 pitch classes"),
                     {std::to_string(MaxReadPitchClasses)});
}

Result noPitchClasses()
{
    return refusalOf(READER_TEXT("no pitch classes in the text"), {}, true);
}

// Two or more sets where one is asked, named as they read.
Result severalSets(const std::vector<Result> &sets, std::size_t count)
{
    std::string named;
    constexpr std::size_t Named = 4;
    for (std::size_t i = 0; i < sets.size() && i < Named; ++i) {
        const bool last = i + 1 == count;
        named.append(i == 0 ? "" : last ? " and " : ", ").append(pitchClassText(sets[i].pcs));
    }
    if (count > Named)
        named.append(", …");
    return refusalOf(READER_TEXT("%1 sets: %2; give one, or use --sets, one a line"),
                     {count == 2 ? std::string("two") : std::to_string(count), named});
}

// ---- The text, taken apart ----------------------------------------------------------------

// A token, or a bracketed group of items.
struct Item {
    std::string_view text;
    bool group = false;
    std::vector<Item> children;
};

bool isOpening(char c)
{
    return c == '(' || c == '[' || c == '{' || c == '<';
}

bool isClosing(char c)
{
    return c == ')' || c == ']' || c == '}' || c == '>';
}

bool isSeparator(char c)
{
    return isBlank(c) || c == '\n' || c == ',' || c == ';' || isOpening(c) || isClosing(c);
}

// Splits text into tokens and bracketed groups. Tokens are cut at blanks, commas, semicolons and
// brackets, and at hyphens between numbers or note names ("0-4-7", "C-E-G") where the token is
// no Forte name or note ("3-11", "E-4"). A colon alone (after a listing's key) is passed over.
class ItemParser {
public:
    explicit ItemParser(std::string_view text) : m_text(text) {}

    std::vector<Item> parse() { return items(0); }
    bool overflow() const { return m_count > MaxReadPitchClasses; }

private:
    static constexpr int MaxDepth = 16;

    std::vector<Item> items(int depth)
    {
        std::vector<Item> found;
        while (m_at < m_text.size() && !overflow()) {
            const char c = m_text[m_at];
            if (isOpening(c) && depth < MaxDepth) {
                const std::size_t start = m_at++;
                Item group{{}, true, items(depth + 1)};
                group.text = m_text.substr(start, m_at - start);
                found.push_back(std::move(group));
            } else if (isClosing(c) && depth > 0) {
                ++m_at;
                return found;
            } else if (isSeparator(c)) {
                ++m_at;
            } else {
                const std::size_t start = m_at;
                while (m_at < m_text.size() && !isSeparator(m_text[m_at]))
                    ++m_at;
                addToken(found, m_text.substr(start, m_at - start));
            }
        }
        return found;
    }

    void addToken(std::vector<Item> &found, std::string_view token)
    {
        if (token == ":")
            return;
        std::vector<std::string_view> pieces;
        if (token.find('-', 1) != std::string_view::npos && !ParseForteName(token) &&
            !parseNote(token)) {
            for (std::size_t start = 0;;) {
                const std::size_t hyphen = token.find('-', start);
                pieces.push_back(token.substr(start, hyphen - start));
                if (hyphen == std::string_view::npos)
                    break;
                start = hyphen + 1;
            }
            const bool list = std::all_of(pieces.begin(), pieces.end(), [](std::string_view p) {
                return allDigits(p) || (!p.empty() && parseNote(p));
            });
            if (!list)
                pieces.clear();
        }
        if (pieces.empty())
            pieces.push_back(token);
        for (const std::string_view piece : pieces) {
            if (++m_count > MaxReadPitchClasses)
                return;
            found.push_back({piece, false, {}});
        }
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    std::size_t m_count = 0;
};

// Consecutive tokens, or one group.
struct Part {
    const Item *group = nullptr;
    std::vector<std::string_view> tokens;

    std::string_view text() const
    {
        if (group)
            return group->text;
        const char *begin = tokens.front().data();
        const char *end = tokens.back().data() + tokens.back().size();
        return {begin, static_cast<std::size_t>(end - begin)};
    }
};

std::vector<Part> partsOf(const std::vector<Item> &items)
{
    std::vector<Part> parts;
    for (const Item &item : items) {
        if (item.group)
            parts.push_back({&item, {}});
        else if (parts.empty() || parts.back().group)
            parts.push_back({nullptr, {item.text}});
        else
            parts.back().tokens.push_back(item.text);
    }
    return parts;
}

// The one token of a group that holds one, inside any brackets ("(3-11)", "[[037]]").
std::optional<std::string_view> soleToken(const Item &group)
{
    const Item *item = &group;
    while (item->group && item->children.size() == 1)
        item = &item->children.front();
    if (item->group)
        return std::nullopt;
    return item->text;
}

// ---- Forte names --------------------------------------------------------------------------

// The inversion of a set, in normal order transposed to begin on 0.
std::vector<int> invertedFromZero(PitchClassSet set)
{
    const PitchClassSequence normal = NormalFormOf(set.Inverted(0));
    std::vector<int> pcs;
    for (const int pc : normal)
        pcs.push_back((pc - normal[0] + Octave) % Octave);
    return pcs;
}

Result readForteName(std::string_view token)
{
    const auto name = ParseForteName(token);
    const SetClassEntry *entry = SetClassNamed(name->cardinality, name->ordinal);
    if (!entry) {
        // "0-4": maybe two pitch classes joined by a hyphen.
        const bool pitchClasses =
            !name->z && !name->letter && name->cardinality < Octave && name->ordinal < Octave;
        const std::string hint =
            pitchClasses
                ? fillIn(READER_TEXT("; for the pitch classes, write %1 %2"),
                         {std::to_string(name->cardinality), std::to_string(name->ordinal)})
                : std::string();
        if (name->cardinality > Octave)
            return refusalOf(READER_TEXT("no set class is named %1: names run from 0-1 to 12-1%2"),
                             {quoted(token), hint});
        std::string first, last;
        for (const SetClassEntry &e : SetClassesInForteOrder())
            if (e.prime.Size() == name->cardinality) {
                if (first.empty())
                    first = e.name;
                last = e.name;
            }
        return refusalOf(READER_TEXT("no set class is named %1: names of %2 pitch classes run "
                                     "from %3 to %4%5"),
                         {quoted(token), std::to_string(name->cardinality), first, last, hint});
    }
    const bool z = entry->name.find('Z') != std::string::npos;
    if (name->z && !z)
        return refusalOf(READER_TEXT("%1: %2 is not Z-related, so its name has no Z"),
                         {quoted(token), entry->name});
    if (name->letter && FactsOf(entry->prime).tnType == '\0')
        return refusalOf(READER_TEXT("%1: %2 is its own inversion, so its name has no A or B"),
                         {quoted(token), entry->name});
    const PitchClassSet forte = ClassOf(entry->prime).fortePrime;
    const std::vector<int> pcs =
        name->letter == 'B' ? invertedFromZero(forte) : forte.Members().ToVector();
    return readingOf(ForteNameRule,
                     entry->name + (name->letter ? std::string(1, name->letter) : ""), pcs);
}

// Whether pcs belong to the class a Forte name names (to its A or B form when it has a letter);
// the reading of both when they agree, or a refusal naming both.
Result agreeingWithForte(const std::vector<int> &pcs, std::string_view nameToken,
                         std::string_view rule, std::string_view whole)
{
    const Result named = readForteName(nameToken);
    if (named.refused)
        return named;
    const PitchClassSet set = PitchClassSet::Of(pcs);
    const char letter = ParseForteName(nameToken)->letter;
    const PitchClassSet namedSet = PitchClassSet::Of(named.pcs);
    const bool agree = ClassIndexOf(set) == ClassIndexOf(namedSet) &&
                       (!letter || FactsOf(set).tnType == FactsOf(namedSet).tnType);
    if (!agree)
        return refusalOf(
            READER_TEXT("%1: the name %2 and the pitch classes %3 (%4) disagree; "
                        "give one of them"),
            {quoted(whole), named.asRead, pitchClassText(pcs), ComputeSetCard(pcs).tn_type});
    return readingOf(rule, std::string(whole), pcs);
}

// A word before a Forte name that says what it is: Forte, Forte name, SC, sc, set class.
std::size_t forteWords(const std::vector<std::string_view> &tokens)
{
    static constexpr std::array<std::array<std::string_view, 2>, 4> Words = {{
        {"forte", "name"},
        {"set", "class"},
        {"forte", ""},
        {"sc", ""},
    }};
    for (const auto &words : Words) {
        const std::size_t n = words[1].empty() ? 1 : 2;
        if (tokens.size() == n + 1 && sameFolded(tokens[0], words[0]) &&
            (n == 1 || sameFolded(tokens[1], words[1])) && ParseForteName(tokens[n]))
            return n;
    }
    return 0;
}

// ---- Common names and chords --------------------------------------------------------------

std::vector<SpelledNote> spellingOf(std::string_view spelling)
{
    std::vector<SpelledNote> notes;
    for (std::size_t start = 0; start < spelling.size();) {
        std::size_t end = spelling.find(' ', start);
        if (end == std::string_view::npos)
            end = spelling.size();
        notes.push_back(parseNote(spelling.substr(start, end - start))->note);
        start = end + 1;
    }
    return notes;
}

// A root before or after a name: a letter with its signs, no octave.
std::optional<SpelledNote> rootNote(std::string_view token)
{
    const auto note = parseNote(token);
    if (!note || !note->octave.empty() || note->octaveMarks || note->minusFlat ||
        note->minusOctaveOne)
        return std::nullopt;
    return note->note;
}

Result commonNameReading(const CommonName &name, std::string asWritten,
                         std::optional<SpelledNote> root)
{
    std::vector<SpelledNote> notes = spellingOf(name.spelling);
    if (root)
        for (SpelledNote &note : notes)
            note = transposedTo(note, *root);
    std::string asRead = asWritten + " (" + spelledText(notes) + ")";
    return spelledReading(CommonNameRule, std::move(asRead), std::move(notes));
}

// Common names alone ("octatonic"), on a root ("C major triad", "dominant seventh on G"), and the
// words that name two things ("C major": a triad or a scale).
std::optional<Result> readNamedWords(const std::vector<std::string_view> &tokens)
{
    if (!isAsciiLetter(tokens.front().front()))
        return std::nullopt;
    const auto joined = [&](std::size_t from, std::size_t to) {
        std::string words;
        for (std::size_t i = from; i < to; ++i)
            words.append(words.empty() ? "" : " ").append(tokens[i]);
        return words;
    };
    const std::string all = joined(0, tokens.size());
    const auto names = CommonNamesCalled(all);
    if (names.size() > 1) {
        std::vector<std::string> each;
        for (const CommonName *name : names)
            each.push_back(std::string(name->forteName) + " (" +
                           spelledText(spellingOf(name->spelling)) + ")");
        return refusalOf(READER_TEXT("%1 names %2 or %3: write %4 or %5"),
                         {quoted(all), each[0], each[1], std::string(names[0]->forteName),
                          std::string(names[1]->forteName)});
    }
    if (names.size() == 1)
        return commonNameReading(*names.front(), all, std::nullopt);
    // On a root, written before the name or after "on"; only a name spelled on C has one.
    const auto onRoot = [&](std::string_view rootToken,
                            const std::string &words) -> std::optional<Result> {
        const auto root = rootNote(rootToken);
        if (!root)
            return std::nullopt;
        const auto found = CommonNamesCalled(words);
        if (found.size() != 1 || !found.front()->spelling.starts_with("C "))
            return std::nullopt;
        return commonNameReading(*found.front(), all, root);
    };
    if (tokens.size() >= 2) {
        if (tokens.size() == 2 && rootNote(tokens[0]) && sameFolded(tokens[1], "major"))
            return refusalOf(READER_TEXT("%1: the triad or the scale? write %2 triad, or %2 scale"),
                             {quoted(all), all});
        if (tokens.size() == 2 && rootNote(tokens[0]) && sameFolded(tokens[1], "minor"))
            return refusalOf(READER_TEXT("%1: the triad or a scale? write %2 triad, or %3 harmonic "
                                         "minor scale, or %3 melodic minor scale"),
                             {quoted(all), all, std::string(tokens[0])});
        if (auto read = onRoot(tokens[0], joined(1, tokens.size())))
            return read;
    }
    if (tokens.size() >= 3 && sameFolded(tokens[tokens.size() - 2], "on"))
        if (auto read = onRoot(tokens.back(), joined(0, tokens.size() - 2)))
            return read;
    return std::nullopt;
}

// The words as they are, or after an article ("the octatonic scale", "a dominant seventh on G").
std::optional<Result> readWords(const std::vector<std::string_view> &tokens)
{
    if (auto read = readNamedWords(tokens))
        return read;
    if (tokens.size() > 1 &&
        (sameFolded(tokens[0], "the") || sameFolded(tokens[0], "a") || sameFolded(tokens[0], "an")))
        return readNamedWords({tokens.begin() + 1, tokens.end()});
    return std::nullopt;
}

Result chordReading(const ChordToken &chord, std::string_view token)
{
    std::vector<SpelledNote> notes = chordNotes(chord);
    std::string asRead = std::string(token) + " (" + spelledText(notes) + ")";
    return spelledReading(ChordSymbolRule, std::move(asRead), std::move(notes));
}

// The note reading of a token that is also a chord symbol with a number (G7 is G in octave 7).
bool octaveLikeQuality(const NoteToken &note, const ChordToken &chord)
{
    return !note.octave.empty() && note.octave == chord.symbol;
}

std::optional<Result> readChords(const std::vector<std::string_view> &tokens)
{
    if (tokens.size() == 1) {
        const auto chord = parseChord(tokens.front());
        if (!chord)
            return std::nullopt;
        const auto note = parseNote(tokens.front());
        if (note && note->solfege)
            return refusalOf(READER_TEXT("%1: the note %2 of fixed-do solfège, or the chord %3 "
                                         "diminished? write %2, or %4dim"),
                             {quoted(tokens.front()), noteText(note->note), noteText(chord->root),
                              noteText(chord->root)});
        if (note && note->minusFlat) {
            // music21's flat, or a jazz minor written with a minus ("C-7" is Cm7).
            const std::string flat = noteText(note->note) + std::string(note->octave);
            const std::string minor =
                noteText(chord->root) + "m" + std::string(chord->symbol.substr(1));
            return refusalOf(
                READER_TEXT("%1: %2 as music21 writes it, or the chord %3? write %2 or "
                            "%3"),
                {quoted(tokens.front()), flat, minor});
        }
        return chordReading(*chord, tokens.front());
    }
    bool allNotes = true, allOctaves = true, allChords = true, allChordsOrNotes = true;
    std::optional<std::string_view> chordLike; // a chord that also reads as a note with an octave
    std::optional<std::string_view> chordOnly;
    for (const std::string_view token : tokens) {
        const auto note = parseNote(token);
        const auto chord = parseChord(token);
        allNotes = allNotes && note;
        allOctaves = allOctaves && note && !note->octave.empty();
        allChords = allChords && chord;
        allChordsOrNotes = allChordsOrNotes && (note || chord);
        if (chord && note && octaveLikeQuality(*note, *chord) && !chordLike)
            chordLike = token;
        if (chord && !note && !chordOnly)
            chordOnly = token;
    }
    if (allNotes) {
        if (chordLike && !allOctaves) {
            const auto chord = parseChord(*chordLike);
            return refusalOf(READER_TEXT("%1 among other notes: the chord %2, or %3 in octave %4? "
                                         "write the chord alone, or every note with its octave"),
                             {quoted(*chordLike), std::string(*chordLike), noteText(chord->root),
                              std::string(chord->symbol)});
        }
        return std::nullopt;
    }
    if (!chordOnly || !allChordsOrNotes)
        return std::nullopt;
    if (allChords) {
        std::vector<Result> sets;
        for (const std::string_view token : tokens)
            sets.push_back(chordReading(*parseChord(token), token));
        return severalSets(sets, sets.size());
    }
    return refusalOf(READER_TEXT("%1 is a chord symbol among notes: write it alone, or its notes"),
                     {quoted(*chordOnly)});
}

// ---- Note names ---------------------------------------------------------------------------

std::optional<Result> readNoteNames(const std::vector<std::string_view> &tokens)
{
    std::vector<NoteToken> notes;
    for (const std::string_view token : tokens) {
        auto note = parseNote(token);
        if (!note)
            return std::nullopt;
        notes.push_back(*note);
    }
    const auto any = [&](auto flag) { return std::any_of(notes.begin(), notes.end(), flag); };
    // B is B flat beside H or a German ending, unless an ending only LilyPond writes is there.
    const bool german = any([](const NoteToken &n) { return n.germanH; }) ||
                        (any([](const NoteToken &n) { return n.german; }) &&
                         !any([](const NoteToken &n) { return n.lilyPond; }));
    const bool minusFlats = any([](const NoteToken &n) { return n.minusFlat; });
    const bool otherFlats = any([](const NoteToken &n) { return n.otherFlat; });
    bool germanRead = false, minusRead = minusFlats;
    std::vector<SpelledNote> written;
    for (std::size_t i = 0; i < notes.size(); ++i) {
        NoteToken &note = notes[i];
        if (note.minusOctaveOne) {
            // music21's flat in octave 1 among its other flats, octave -1 among flats
            // written otherwise; alone, or among notes without flats, either.
            if (minusFlats == otherFlats)
                return refusalOf(
                    READER_TEXT("%1: %2 in octave 1 as music21 writes it, or %3 in "
                                "octave -1? write %2 as %4; %1 reads as octave -1 "
                                "among notes whose flats are written b"),
                    {quoted(tokens[i]), noteText({note.note.step, note.note.alter - 1}),
                     noteText(note.note), noteText({note.note.step, note.note.alter - 1}) + "1"});
            if (minusFlats) {
                --note.note.alter;
                minusRead = true;
            }
        }
        if (note.bareB && german) {
            note.note.alter = -1;
            germanRead = true;
        }
        germanRead = germanRead || note.germanH;
        written.push_back(note.note);
    }
    const std::string_view rule = any([](const NoteToken &n) { return n.solfege; }) ? SolfegeRule
                                  : germanRead ? GermanNamesRule
                                  : minusRead  ? Music21NamesRule
                                               : NoteNamesRule;
    return spelledReading(rule, listed(tokens), std::move(written));
}

// The notes of a token of note names written together ("CEG", "ceg"), each letter in the case of
// the first, or nothing when it is not one.
std::vector<std::string> notesTogether(std::string_view token)
{
    std::vector<std::string> notes;
    const bool upper = !token.empty() && token[0] >= 'A' && token[0] <= 'Z';
    for (std::size_t i = 0; i < token.size();) {
        std::size_t end = i + 1;
        // The longest run from i that is one note; a note is at most a few bytes.
        std::size_t best = 0;
        for (; end <= token.size() && end - i <= 8; ++end) {
            const auto note = parseNote(token.substr(i, end - i));
            if (note && !note->solfege && note->octave.empty() && !note->minusFlat &&
                !note->minusOctaveOne)
                best = end;
        }
        if (best == 0 || (token[i] >= 'A' && token[i] <= 'Z') != upper)
            return {};
        notes.emplace_back(token.substr(i, best - i));
        i = best;
    }
    return notes.size() > 1 ? notes : std::vector<std::string>{};
}

// ---- A row of a matrix --------------------------------------------------------------------

// A label of a form: P, R, I or RI and a pitch class ("P5", "RI11").
std::optional<std::pair<std::string_view, int>> formLabel(std::string_view token)
{
    for (const std::string_view letter :
         {RetrogradeInversionLabel, PrimeLabel, RetrogradeLabel, InversionLabel}) {
        if (!token.starts_with(letter))
            continue;
        const std::string_view number = token.substr(letter.size());
        if (allDigits(number) && number.size() <= 2 && (number.size() == 1 || number[0] == '1') &&
            std::stoi(std::string(number)) < Octave)
            return std::pair{letter, std::stoi(std::string(number))};
        return std::nullopt;
    }
    return std::nullopt;
}

// A row of a matrix as the Row window, morvane-row and the page write it: P5, the pitch classes
// of the form, R5. A row of twelve may come without R5 (a copy that stopped before it); a
// shorter segment's needs it, so that a copy cut short is not read as a segment.
std::optional<Result> readMatrixRow(const std::vector<std::string_view> &tokens)
{
    if (tokens.size() >= 2 &&
        std::all_of(tokens.begin(), tokens.end(), [](std::string_view t) { return formLabel(t); }))
        return refusalOf(READER_TEXT("%1 are the labels of a matrix's forms, not a set"),
                         {quoted(listed(tokens))});
    if (tokens.size() < 3 || tokens.size() > 14)
        return std::nullopt;
    const auto left = formLabel(tokens.front());
    if (!left || left->first != PrimeLabel)
        return std::nullopt;
    const auto right = formLabel(tokens.back());
    const bool closed = right && right->first == RetrogradeLabel;
    if (closed && right->second != left->second)
        return std::nullopt;
    const std::size_t size = tokens.size() - (closed ? 2 : 1);
    if (!closed && size != 12)
        return std::nullopt;
    std::vector<int> pcs;
    for (std::size_t i = 1; i <= size; ++i) {
        const std::string_view t = tokens[i];
        if (!allDigits(t) || t.size() > 2 || (t.size() == 2 && t[0] != '1') ||
            std::stoi(std::string(t)) >= Octave)
            return std::nullopt;
        pcs.push_back(std::stoi(std::string(t)));
    }
    if (pcs.front() != left->second)
        return std::nullopt;
    return readingOf(MatrixRowRule, listed(tokens), pcs);
}

// ---- Numbers ------------------------------------------------------------------------------

// The value of one character read one pitch class per character, or -1.
int characterValue(char c)
{
    if (isDigit(c))
        return c - '0';
    switch (c) {
    case 't':
    case 'T':
    case 'A':
        return 10;
    case 'e':
    case 'E':
    case 'B':
        return 11;
    default:
        return -1;
    }
}

bool allCharacterValues(std::string_view token)
{
    return !token.empty() &&
           std::all_of(token.begin(), token.end(), [](char c) { return characterValue(c) >= 0; });
}

// The pitch classes of a token read one per character, the first ones only when it is long.
std::string eachCharacter(std::string_view token)
{
    std::vector<std::string> each;
    for (const char c : token.substr(0, 25))
        each.push_back(std::to_string(characterValue(c)));
    return listed(each);
}

// A token alone: 0 to 11; two digits, refused with both readings; three or more different
// pitch classes one per character.
Result readLoneToken(std::string_view token)
{
    const std::string each = eachCharacter(token);
    if (allDigits(token) && token.size() <= 2) {
        const int value = std::stoi(std::string(token));
        if (token.size() == 1 || (token[0] == '1' && value < Octave))
            return readingOf(PitchClassesRule, std::string(token), {value});
        if (token[0] == '0')
            return refusalOf(READER_TEXT("%1: the pitch classes %2, or %3 with a zero in front? "
                                         "write %2, or %3"),
                             {quoted(token), each, std::to_string(value)});
        return refusalOf(READER_TEXT("%1: the pitch classes %2, or the pitch number %3 (pitch "
                                     "class %4)? write %2, or %4"),
                         {quoted(token), each, std::string(token), std::to_string(value % Octave)});
    }
    if (token.size() == 12 && token.find_first_not_of("01") == std::string_view::npos) {
        std::string bits;
        for (std::size_t pc = 0; pc < 12; ++pc)
            if (token[pc] == '1')
                bits.append(bits.empty() ? "" : " ").append(std::to_string(pc));
        return refusalOf(READER_TEXT("%1: twelve 0s and 1s, one for each pitch class? write the "
                                     "pitch classes, as %2"),
                         {quoted(token), bits.empty() ? std::string(EmptySetText) : bits});
    }
    std::array<int, Octave> seen{};
    for (const char c : token)
        if (++seen[static_cast<std::size_t>(characterValue(c))] == 2)
            return refusalOf(READER_TEXT("%1: %2 comes twice, so it is no set written one pitch "
                                         "class per character; write the pitch classes apart, "
                                         "with blanks"),
                             {quoted(token), std::to_string(characterValue(c))});
    // Two letters that are also note names written together ("AB").
    if (const auto notes = notesTogether(token); !notes.empty() && token.size() == 2)
        return refusalOf(READER_TEXT("%1: the note names %2, or the pitch classes %3? write %2, "
                                     "or %3"),
                         {quoted(token), listed(notes), each});
    return readingOf(CompactRule, std::string(token), [&] {
        std::vector<int> pcs;
        for (const char c : token)
            pcs.push_back(characterValue(c));
        return pcs;
    }());
}

// A list of integers, or t, e, A, B alone for 10 and 11 among pitch classes. A token is never
// split into digits here.
std::optional<Result> readNumbers(const std::vector<std::string_view> &tokens)
{
    if (tokens.size() == 1)
        return allCharacterValues(tokens.front()) ? std::optional(readLoneToken(tokens.front()))
                                                  : std::nullopt;
    constexpr std::size_t MaxDigits = 3;
    std::vector<int> pcs;
    bool letters = false, large = false;
    for (const std::string_view token : tokens) {
        if (token.size() == 1 && characterValue(token[0]) >= 10) {
            letters = true;
            pcs.push_back(characterValue(token[0]));
            continue;
        }
        if (!allDigits(token))
            return std::nullopt;
        if (token.size() > 1 && token[0] == '0') {
            const auto significant = token.find_first_not_of('0');
            return refusalOf(READER_TEXT("%1 has a zero in front: write %2, or %3 apart"),
                             {quoted(token),
                              significant == std::string_view::npos
                                  ? std::string("0")
                                  : std::string(token.substr(significant, 16)),
                              eachCharacter(token)});
        }
        if (token.size() > MaxDigits)
            return refusalOf(READER_TEXT("%1: too large for a pitch number"), {quoted(token)});
        const int value = std::stoi(std::string(token));
        large = large || value >= Octave;
        pcs.push_back(value);
    }
    if (large && letters)
        return refusalOf(
            READER_TEXT("%1 among pitch numbers: t, e, A and B stand for 10 and 11 "
                        "only among pitch classes 0 to 11"),
            {quoted(*std::find_if(tokens.begin(), tokens.end(), [](std::string_view t) {
                return t.size() == 1 && characterValue(t[0]) >= 10;
            }))});
    if (large)
        for (int &pc : pcs)
            pc %= Octave;
    return readingOf(large ? PitchNumbersRule : PitchClassesRule, listed(tokens), pcs);
}

// ---- Refusals -----------------------------------------------------------------------------

// An operator as the card and the transcript name them: T0 to T11, T0I to T11I.
bool operatorName(std::string_view token)
{
    if (token.size() < 2 || token[0] != 'T')
        return false;
    std::string_view number = token.substr(1);
    if (number.ends_with('I'))
        number.remove_suffix(1);
    return allDigits(number) && number.size() <= 2 && std::stoi(std::string(number)) < Octave;
}

// Why the tokens read by no rule were refused: the first token that no rule reads, or the
// first note name among numbers.
Result refusedTokens(const std::vector<std::string_view> &tokens)
{
    const auto isNumber = [](std::string_view t) {
        return allDigits(t) || (t.size() == 1 && characterValue(t[0]) >= 10);
    };
    for (const std::string_view token : tokens) {
        if (isNumber(token) || parseNote(token))
            continue;
        if (ParseForteName(token))
            return refusalOf(READER_TEXT("%1 is a Forte name: write it alone"), {quoted(token)});
        if (parseChord(token))
            return refusalOf(READER_TEXT("%1 is a chord symbol: write it alone"), {quoted(token)});
        if (const auto notes = notesTogether(token); !notes.empty())
            return refusalOf(READER_TEXT("%1: write note names apart, as %2"),
                             {quoted(token), listed(notes)});
        if (token.size() > 1 && (token[0] == '-' || token[0] == '+') && allDigits(token.substr(1)))
            return refusalOf(READER_TEXT("%1: pitch classes are 0 to 11, written without a sign"),
                             {quoted(token)}, true);
        if (operatorName(token))
            return refusalOf(READER_TEXT("%1 is an operator, not a set"), {quoted(token)});
        if (allCharacterValues(token))
            return refusalOf(READER_TEXT("%1 among other tokens: one pitch class per character is "
                                         "read alone only; write %2"),
                             {quoted(token), eachCharacter(token)});
        return refusalOf(READER_TEXT("cannot read %1"), {quoted(token)}, true);
    }
    for (const std::string_view token : tokens)
        if (!isNumber(token))
            return refusalOf(READER_TEXT("%1 is a note name among numbers: write all as notes or "
                                         "all as numbers"),
                             {quoted(token)});
    return refusalOf(READER_TEXT("cannot read %1"), {quoted(listed(tokens))}, true);
}

// ---- The rules ----------------------------------------------------------------------------

Result readTokens(std::vector<std::string_view> tokens)
{
    if (tokens.empty())
        return noPitchClasses();
    if (tokens.size() == 1 && (tokens.front() == "∅"))
        return readingOf(EmptySetRule, std::string(EmptySetText), {});
    tokens.erase(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(forteWords(tokens)));
    if (tokens.size() == 1 && ParseForteName(tokens.front()))
        return readForteName(tokens.front());
    if (std::all_of(tokens.begin(), tokens.end(),
                    [](std::string_view t) { return ParseForteName(t).has_value(); })) {
        std::vector<Result> sets;
        for (const std::string_view token : tokens) {
            sets.push_back(readForteName(token));
            if (sets.back().refused)
                return sets.back();
        }
        return severalSets(sets, sets.size());
    }
    // The notations, in the order they are tried; a new one is a function and a row here.
    using Rule = std::optional<Result> (*)(const std::vector<std::string_view> &);
    constexpr std::array<Rule, 5> Rules = {readWords, readChords, readNoteNames, readMatrixRow,
                                           readNumbers};
    for (const Rule rule : Rules)
        if (auto read = rule(tokens))
            return *std::move(read);
    return refusedTokens(tokens);
}

Result readItems(const std::vector<Item> &items);

Result readPart(const Part &part)
{
    return part.group ? readItems(part.group->children) : readTokens(part.tokens);
}

// Two parts that may be one set written twice: a set and its Forte name ("0 3 7 (3-11)",
// "[037] (3-11)", "[037] 3-11"), a Forte name and its prime form ("3-11 (037)", "(3-11)[037]"), a
// chord or common name and its notes ("C7 (C E G B♭)"). Both must agree.
std::optional<Result> readBeside(const Part &a, const Part &b)
{
    const char *begin = a.text().data();
    const std::string_view whole(
        begin, static_cast<std::size_t>(b.text().data() + b.text().size() - begin));
    const auto forteIn = [](const Part &part) -> std::optional<std::string_view> {
        if (part.group) {
            const auto token = soleToken(*part.group);
            if (token && ParseForteName(*token))
                return token;
        }
        return std::nullopt;
    };
    // The name after the set, in brackets or as a word of its own ("[0148] 4-19").
    const std::optional<std::string_view> nameAfter =
        forteIn(b) ? forteIn(b)
        : a.group && b.tokens.size() == 1 && ParseForteName(b.tokens.front())
            ? std::optional(b.tokens.front())
            : std::nullopt;
    if (nameAfter) {
        const Result set = readPart(a);
        if (set.refused || set.rule == ForteNameRule)
            return std::nullopt;
        Result read = agreeingWithForte(set.pcs, *nameAfter, SetAndForteRule, whole);
        if (!read.refused)
            read.notes = set.notes;
        return read;
    }
    if (const auto name = forteIn(a)) {
        const Result set = readPart(b);
        return set.refused
                   ? std::nullopt
                   : std::optional(agreeingWithForte(set.pcs, *name, ForteAndPrimeRule, whole));
    }
    if (a.group || !b.group)
        return std::nullopt;
    const Result named = readPart(a);
    if (named.refused || (named.rule != ForteNameRule && named.rule != ChordSymbolRule &&
                          named.rule != CommonNameRule))
        return std::nullopt;
    const Result set = readPart(b);
    if (set.refused)
        return std::nullopt;
    if (named.rule == ForteNameRule)
        return agreeingWithForte(set.pcs, a.tokens.back(), ForteAndPrimeRule, whole);
    if (PitchClassSet::Of(named.pcs) != PitchClassSet::Of(set.pcs))
        return refusalOf(READER_TEXT("%1: %2 is %3, not %4; give one of them"),
                         {quoted(whole), std::string(a.text()), pitchClassText(named.pcs),
                          pitchClassText(set.pcs)});
    // An account of this reader, read back: the name's reading, its notes beside it.
    if (named.asRead == whole)
        return named;
    Result read = readingOf(named.rule, std::string(whole), named.pcs);
    read.notes = named.notes;
    return read;
}

Result readItems(const std::vector<Item> &items)
{
    if (items.size() == 1 && items.front().group) {
        const Item &group = items.front();
        if (group.children.empty())
            return group.text.front() == '{' || group.text.front() == '['
                       ? readingOf(EmptySetRule, std::string(EmptySetText), {})
                       : noPitchClasses();
        return readItems(group.children);
    }
    const std::vector<Part> parts = partsOf(items);
    if (parts.empty())
        return noPitchClasses();
    if (parts.size() == 1)
        return readPart(parts.front());
    if (parts.size() == 2)
        if (auto read = readBeside(parts[0], parts[1]))
            return *std::move(read);
    // Several sets: each part, or a part and the Forte name after it, is one.
    std::vector<Result> sets;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::optional<Result> read;
        if (i + 1 < parts.size() && parts[i + 1].group && soleToken(*parts[i + 1].group) &&
            ParseForteName(*soleToken(*parts[i + 1].group)))
            if ((read = readBeside(parts[i], parts[i + 1])) && !read->refused)
                ++i;
        if (!read || read->refused)
            read = readPart(parts[i]);
        if (read->refused)
            return *read;
        sets.push_back(*std::move(read));
    }
    return sets.size() == 1 ? sets.front() : severalSets(sets, sets.size());
}

// ---- Lines --------------------------------------------------------------------------------

struct Label {
    std::string_view name;
    std::string_view after;
};

// A label before a colon ("PF:", "T(5) T3:", "normal_form:", "Prime form (Forte):", "read as
// note names:"), or a field's label before a tab, as a copied table writes it.
std::optional<Label> labelAt(std::string_view text)
{
    if (text.empty() ||
        !(isAsciiLetter(text.front()) || static_cast<unsigned char>(text.front()) >= 0x80))
        return std::nullopt;
    if (const auto tab = text.find('\t');
        tab != std::string_view::npos && FieldNamed(trimmed(text.substr(0, tab))))
        return Label{trimmed(text.substr(0, tab)), text.substr(tab + 1)};
    const auto colon = text.find(':');
    constexpr std::size_t MaxLabel = 80;
    if (colon == std::string_view::npos || colon > MaxLabel)
        return std::nullopt;
    const std::string_view name = text.substr(0, colon);
    int depth = 0;
    for (const char c : name) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        const bool allowed = isAsciiLetter(c) || isDigit(c) ||
                             static_cast<unsigned char>(c) >= 0x80 ||
                             std::string_view(" _-()/.|',&+").find(c) != std::string_view::npos;
        if (!allowed || depth < 0)
            return std::nullopt;
    }
    if (depth != 0)
        return std::nullopt;
    return Label{trimmed(name), text.substr(colon + 1)};
}

// A label whose line shows no set: a card's vector or count, a transcript's analysis that is no
// set (iV, iC, TS ...).
std::optional<Result> refusedLabel(std::string_view name)
{
    if (const auto field = FieldNamed(name)) {
        switch (field->shows) {
        case FieldShows::Set:
        case FieldShows::Name:
            return std::nullopt;
        case FieldShows::Vector:
            return refusalOf(READER_TEXT("%1 is a vector (%2), not a set"),
                             {quoted(name), std::string(field->label)});
        case FieldShows::Count:
            return refusalOf(READER_TEXT("%1 is a count (%2), not a set"),
                             {quoted(name), std::string(field->label)});
        case FieldShows::Other:
            return refusalOf(READER_TEXT("%1 is not a set (%2)"),
                             {quoted(name), std::string(field->label)});
        }
    }
    const std::string_view last = name.substr(name.rfind(' ') + 1);
    for (const ButtonKey &key : ButtonKeys()) {
        const auto *analysis = std::get_if<Analysis>(&key.routine);
        if (!analysis || key.caption != last || analysis->run == &SetOperations::NormalFormText ||
            analysis->run == &SetOperations::PrimeFormText)
            continue;
        return refusalOf(READER_TEXT("%1 is the %2, not a set"),
                         {quoted(name), std::string(trimmedHint(key.hint))});
    }
    return std::nullopt;
}

Result readLine(std::string_view line, int depth);

// A line of morvane-score: [file,] time, measure, [beat, time signature,] [part, [voice,]]
// [cseg, contour prime,] pitch classes, normal form, prime form, Forte name and Tn-type,
// separated by tabs.
std::optional<Result> readScoreLine(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(trimmed(line.substr(start, tab - start)));
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    if (fields.size() < 7 || fields.size() > 14)
        return std::nullopt;
    const auto isTime = [](std::string_view time) {
        const auto slash = time.find('/');
        return allDigits(time.substr(0, slash)) &&
               (slash == std::string_view::npos || allDigits(time.substr(slash + 1)));
    };
    // The time first, or after the file of a reading of several.
    const std::size_t at = isTime(fields[0]) ? 0 : 1;
    if (!isTime(fields[at]) || fields[at + 1].empty())
        return std::nullopt;
    const std::size_t n = fields.size();
    // A row's matrix line copied with tabs ("P9<tab>9<tab>10 … R9") is no score line: a score
    // line names a set class in its last field but one.
    if (!ParseForteName(fields[n - 2]))
        return std::nullopt;
    std::vector<int> pcs;
    for (std::size_t start = 0; start < fields[n - 5].size();) {
        std::size_t end = fields[n - 5].find(' ', start);
        if (end == std::string_view::npos)
            end = fields[n - 5].size();
        const std::string_view t = fields[n - 5].substr(start, end - start);
        // As morvane-score writes them: 0 to 11, no zero in front ("00" would not read back).
        if (!allDigits(t) || t.size() > 2 || (t.size() == 2 && t[0] == '0') ||
            std::stoi(std::string(t)) >= Octave)
            return std::nullopt;
        pcs.push_back(std::stoi(std::string(t)));
        start = end + 1;
    }
    if (pcs.empty())
        return std::nullopt;
    const SetCard card = ComputeSetCard(pcs);
    if (NumbersText(card.normal_form) != fields[n - 4] ||
        NumbersText(card.prime_form) != fields[n - 3] || card.forte_name != fields[n - 2] ||
        card.tn_type != fields[n - 1])
        return refusalOf(READER_TEXT("%1: a line of morvane-score whose forms and names are not "
                                     "those of its pitch classes"),
                         {quoted(line)});
    // The measure is any text a score gives it: the account shows the pitch classes read.
    return readingOf(ScoreSegmentRule, std::string(fields[n - 5]), pcs);
}

// An account of this reader's ("note names: C E G → 0 4 7"), or a text with an arrow like one:
// what follows the arrow, where what comes before it reads the same or was cut short ("…").
std::optional<Result> readAccount(std::string_view line, int depth)
{
    constexpr std::string_view Arrows[] = {"→", "->"};
    std::size_t at = std::string_view::npos, length = 0;
    for (const std::string_view arrow : Arrows)
        if (const auto found = line.rfind(arrow);
            found != std::string_view::npos && (at == std::string_view::npos || found > at)) {
            at = found;
            length = arrow.size();
        }
    if (at == std::string_view::npos)
        return std::nullopt;
    const Result after = readLine(line.substr(at + length), depth + 1);
    if (after.refused)
        return after;
    const std::string_view before = trimmed(line.substr(0, at));
    if (before.empty() || before.ends_with("…"))
        return after;
    const Result read = readLine(before, depth + 1);
    if (read.refused)
        return read;
    if (read.pcs != after.pcs)
        return refusalOf(READER_TEXT("%1: before the arrow it reads %2, after it %3; give one"),
                         {quoted(line), pitchClassText(read.pcs), pitchClassText(after.pcs)});
    return read;
}

Result readLine(std::string_view line, int depth)
{
    constexpr int MaxDepth = 4;
    line = trimmed(line);
    if (line.find('\t') != std::string_view::npos)
        if (auto read = readScoreLine(line))
            return *std::move(read);
    if (depth < MaxDepth)
        if (auto read = readAccount(line, depth))
            return *std::move(read);
    for (int labels = 0; labels < MaxDepth; ++labels) {
        const auto label = labelAt(line);
        if (!label)
            break;
        if (auto refused = refusedLabel(label->name))
            return *std::move(refused);
        line = trimmed(label->after);
    }
    // A row of the inversion matrix, after its label and bar ("   4 |  4  8 11").
    if (const auto bar = line.find('|');
        bar != std::string_view::npos && (bar == 0 || allDigits(trimmed(line.substr(0, bar)))))
        line = trimmed(line.substr(bar + 1));
    ItemParser parser(line);
    const std::vector<Item> items = parser.parse();
    if (parser.overflow())
        return tooMany();
    return readItems(items);
}

// A line that is a field's label alone, as a copied list of labels and values holds it.
bool labelLine(std::string_view line)
{
    const auto field = FieldNamed(trimmed(line));
    return field && field->label == trimmed(line);
}

Result readText(std::string_view text)
{
    // Lines, cut only outside brackets, so that a set written over lines is one.
    std::vector<std::string_view> lines;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size()) {
            depth = std::max(0, depth + (isOpening(text[i]) ? 1 : isClosing(text[i]) ? -1 : 0));
            if (text[i] != '\n' || depth > 0)
                continue;
        }
        if (const std::string_view line = trimmed(text.substr(start, i - start)); !line.empty())
            lines.push_back(line);
        start = i + 1;
    }
    if (lines.empty())
        return noPitchClasses();
    std::vector<Result> sets;
    std::size_t count = 0;
    std::optional<Result> refused;
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (i + 1 < lines.size() && labelLine(line)) {
            joined = std::string(line) + ": " + std::string(lines[++i]);
            line = joined;
        }
        Result read = readLine(line, 0);
        if (read.refused) {
            if (!refused) {
                refused = std::move(read);
                // Which line, where there are several.
                if (lines.size() > 1) {
                    ReaderMessage &why = refused->why.front();
                    why = {READER_TEXT("line %1: %2"),
                           {std::to_string(i + 1), fillIn(why.pattern, why.arguments)}};
                }
            }
            continue;
        }
        ++count;
        if (sets.size() < 4)
            sets.push_back(std::move(read));
    }
    if (count >= 2)
        return severalSets(sets, count);
    if (refused)
        return *refused;
    return sets.front();
}

} // namespace

std::string accountText(const SetReading &reading)
{
    std::string text;
    for (const ReaderMessage &message : reading.account)
        text.append(text.empty() ? "" : "; ").append(fillIn(message.pattern, message.arguments));
    return text;
}

std::vector<ReaderMessage> briefAccount(const SetReading &reading)
{
    std::vector<ReaderMessage> brief = reading.account;
    for (ReaderMessage &message : brief)
        if (message.pattern == Accepted)
            message.pattern = AcceptedBrief;
    return brief;
}

SetReading readSet(std::string_view text)
{
    const FoldedText folded = foldForReading(text);
    if (folded.badAt != std::string_view::npos) {
        // The token around the byte, as far as blanks and separators on either side.
        const auto separates = [](char c) {
            return std::string_view(" \t\r\n,;()[]{}<>").find(c) != std::string_view::npos;
        };
        std::size_t begin = folded.badAt, end = folded.badAt + folded.badLength;
        while (begin > 0 && !separates(text[begin - 1]))
            --begin;
        while (end < text.size() && !separates(text[end]))
            ++end;
        const std::string bad = utf8::escaped(text.substr(folded.badAt, folded.badLength));
        const bool control = utf8::decodeAt(text, folded.badAt).valid;
        SetReading refused;
        refused.refused = true;
        refused.account.push_back({control
                                       ? READER_TEXT("cannot read %1: %2 is a control character")
                                       : READER_TEXT("cannot read %1: %2 is no UTF-8"),
                                   {quoted(text.substr(begin, end - begin)), bad}});
        return refused;
    }
    Result read = readText(folded.text);
    SetReading reading;
    reading.refused = read.refused;
    if (read.refused) {
        reading.account = std::move(read.why);
        return reading;
    }
    reading.readAs = std::string(read.rule) + ": " + read.asRead + " → " + pitchClassText(read.pcs);
    reading.asRead = read.asRead;
    reading.rule = read.rule;
    reading.account.push_back({READER_TEXT("read as %1"), {reading.readAs}});
    reading.pitchClasses = std::move(read.pcs);
    reading.notes = std::move(read.notes);
    return reading;
}
