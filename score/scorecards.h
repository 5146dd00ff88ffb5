// The set-class facts of segments, taken from the engine's identity card (never recomputed
// here), each set's card computed once however often the set recurs. Standard C++ only.
#pragma once

#include "theory/card.h"
#include "theory/pitchclassset.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class SegmentCards {
public:
    // The card of set.
    const SetCard &of(PitchClassSet set);

private:
    std::array<std::unique_ptr<SetCard>, 4096> m_cards;
};

// Pitch classes separated by blanks, as the card's text form writes lists: "0 4 7".
std::string PitchClassListText(const std::vector<int> &pcs);
