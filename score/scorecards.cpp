#include "score/scorecards.h"

#include "theory/listtext.h"

const SetCard &SegmentCards::of(PitchClassSet set)
{
    std::unique_ptr<SetCard> &card = m_cards[set.Mask()];
    if (!card)
        card = std::make_unique<SetCard>(ComputeSetCard(set));
    return *card;
}

std::string PitchClassListText(const std::vector<int> &pcs)
{
    return NumbersText(pcs);
}
