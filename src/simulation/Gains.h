#pragma once

#include "simulation/ColonyView.h"

namespace hope {

struct CardEffects;
struct ConversationAction;

// The colony's gains as a simulated player reads them, from the content either way the
// colony is played: through the scene or on the rules alone.

// What an option of a card gives and takes, as the player reads it off the card.
void ReadGains(const CardEffects& effects, OptionView& option);
// What an answer's action gives at once as the player counts it; false for one that gives
// nothing the player counts.
bool ReadGain(const ConversationAction& action, AnswerGain& gain);

}  // namespace hope
