/*
 * Turns the effects of cards and the actions of conversations into the plain numbers of
 * ColonyView.
 */
#include "simulation/Gains.h"

#include "content/CardContent.h"
#include "content/ConversationContent.h"

namespace hope {

// Leaves payable alone: it depends on the stores and the button, which FillCard looks at.
void ReadGains(const CardEffects& e, OptionView& o) {
    o.iron = e.iron, o.water = e.water, o.oil = e.oil, o.food = e.food, o.hope = e.hope,
    o.balance = e.richAndPoor, o.adults = e.adults, o.children = e.children;
}

bool ReadGain(const ConversationAction& action, AnswerGain& gain) {
    if (action.name == kActionShipValues) {
        gain.kind = AnswerGain::Kind::Stocks;
    } else if (action.name == kActionShipValuesHopeAndPeople) {
        gain.kind = AnswerGain::Kind::HopeAndPeople;
    } else if (action.name == kActionRichAdults) {
        gain.kind = AnswerGain::Kind::Adults;
    } else if (action.name == kActionRichChildren) {
        gain.kind = AnswerGain::Kind::Children;
    } else {
        return false;
    }
    // Cleared first, so an amount ActionNumber leaves unwritten counts as nothing.
    gain.amount = 0;
    ActionNumber(action, gain.amount);
    return true;
}

}  // namespace hope
