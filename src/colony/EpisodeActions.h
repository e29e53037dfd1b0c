#pragma once

#include <string_view>

#include "colony/Colony.h"

namespace hope::rules {

// What a conversation's action does to the colony, by the action's name and its number
// (the path, or an amount), for a colony played without a scene: a ship's cargo or losses,
// newcomers, the path, the rations, the rich's coming and the ships back home received.
// The scene's ledger, story and shipyard do the same and show it. False for an action that
// is not the colony's numbers' (the deck's cards and memory, dealt by the deck).
bool ApplyEpisodeAction(Colony& colony, std::string_view action, float number);

}  // namespace hope::rules
