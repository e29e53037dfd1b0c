#pragma once

#include <vector>

#include "colony/Colony.h"
#include "colony/DeckMemory.h"
#include "content/CardContent.h"
#include "content/Leaving.h"

namespace hope {

// The colony as a card's conditions see it: on the day the card would be answered.
struct ColonyNow {
    int day = 0;
    int path = 0;
    bool harbour = false, university = false;  // standing, not under way
    bool childLabour = false, extraWork = false;
    bool rich = false;
    float stocks[4] = {};  // iron, water, oil, food
    float hope = 0;
};

// The colony's numbers as a card answered on that day would see them.
ColonyNow ColonyOnDay(const Colony& colony, int day);

// How many of the card's conditions fail now: 0 when it may be drawn. Each day range,
// path list, flag, person, store limit and so on counts as one, so that when nothing can be
// drawn the card that misses least can be told. leaves may be null: then all are present.
int FailingConditions(const CardConditions& when, const ColonyNow& now, const DeckMemory& memory,
                      const std::vector<Leaving>* leaves);
// How many conditions the card has at all, counted the same way.
int ConditionCount(const CardConditions& when);

}  // namespace hope
