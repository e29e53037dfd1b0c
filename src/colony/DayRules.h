#pragma once

#include "colony/Colony.h"
#include "colony/EconomyRules.h"

namespace hope::rules {

// What a day did, for whoever shows it.
struct DayPassed {
    bool payday = false;
    BuildingDay building;
};

// The colony as a new game shows it before the first answer: the new colony's stores and
// people counted, its labour force and what a worker makes, and nothing eaten from the
// stores on a payday.
Colony NewGame();

// The day after a card's answer, as the game scene passes it: the day's new card counts a
// day of the laws' cooldown; then the day and the payday countdown move on, the building
// under way and every ship at sea count a day, the payday pays; last, the labour force is
// counted again and the workers fitted to it.
DayPassed PassDay(Colony& colony);

// Every line holds no more workers than the labour force has hands, in whole workers; a line
// that had to give workers back, and then every line in turn, gives back one worker after
// another while the lines together still hold too many, until it has none.
void FitWorkersToLabourForce(Colony& colony);

}  // namespace hope::rules
