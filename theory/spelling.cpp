#include "theory/spelling.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

std::string NoteName(int pc, Spelling spelling)
{
    return NoteName(Spelled(pc, spelling));
}

std::string NoteName(SpelledNote note)
{
    std::string name(1, NoteLetters[static_cast<std::size_t>(((note.step % 7) + 7) % 7)]);
    for (int k = 0; k < std::abs(note.alter); ++k)
        name += note.alter < 0 ? "\u266D" : "\u266F";
    return name;
}

std::vector<SpelledNote> SpelledSet(std::span<const int> pcs, std::span<const SpelledNote> written)
{
    // Each pitch class's note: as written, or its natural, or one of two for a black key.
    std::array<SpelledNote, 12> note{};
    std::array<bool, 12> fixed{};
    for (const SpelledNote w : written) {
        const int pc = PitchClassOf(w);
        if (!fixed[static_cast<std::size_t>(pc)])
            note[static_cast<std::size_t>(pc)] = w;
        fixed[static_cast<std::size_t>(pc)] = true;
    }
    std::array<bool, 12> present{};
    std::vector<int> open; // the black keys still to spell
    for (const int given : pcs) {
        const auto pc = static_cast<std::size_t>(((given % 12) + 12) % 12);
        if (present[pc])
            continue;
        present[pc] = true;
        if (fixed[pc])
            continue;
        note[pc] = Spelled(static_cast<int>(pc), Spelling::Sharps);
        if (note[pc].alter != 0)
            open.push_back(static_cast<int>(pc));
    }
    // At most five black keys: every choice of sharp or flat is tried. A choice is better for
    // a smaller span on the line of fifths, then a centre nearer D (2), then more sharps.
    std::tuple<int, int, int> best{};
    unsigned bestChoice = 0;
    for (unsigned choice = 0; choice < (1U << open.size()); ++choice) {
        int low = 1000, high = -1000, sharps = 0;
        for (std::size_t pc = 0; pc < 12; ++pc) {
            if (!present[pc])
                continue;
            const auto k = std::find(open.begin(), open.end(), static_cast<int>(pc));
            SpelledNote n = note[pc];
            if (k != open.end() && (choice >> (k - open.begin()) & 1U))
                n = Spelled(static_cast<int>(pc), Spelling::Flats);
            low = std::min(low, FifthsOf(n));
            high = std::max(high, FifthsOf(n));
            sharps += n.alter;
        }
        const std::tuple<int, int, int> score{high - low, std::abs(low + high - 4), -sharps};
        if (choice == 0 || score < best) {
            best = score;
            bestChoice = choice;
        }
    }
    for (std::size_t k = 0; k < open.size(); ++k)
        if (bestChoice >> k & 1U)
            note[static_cast<std::size_t>(open[k])] = Spelled(open[k], Spelling::Flats);
    std::vector<SpelledNote> notes;
    for (const int given : pcs)
        notes.push_back(note[static_cast<std::size_t>(((given % 12) + 12) % 12)]);
    return notes;
}

std::vector<SpelledNote> SpelledSet(std::span<const int> pcs, Spelling spelling)
{
    std::vector<SpelledNote> notes;
    for (const int pc : pcs)
        notes.push_back(Spelled(pc, spelling));
    return notes;
}
