#pragma once

#include "colony/CardConditionRules.h"
#include "content/PeopleContent.h"

namespace hope {

// The conditions of a card against the colony, with the people of the content: people may
// be null, and then all are present.
inline int FailingConditions(const CardConditions& when, const ColonyNow& now,
                             const DeckMemory& memory, const PeopleContent* people) {
    return FailingConditions(when, now, memory, people != nullptr ? &people->leaves : nullptr);
}

}  // namespace hope
