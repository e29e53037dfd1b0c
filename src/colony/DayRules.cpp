/*
 * Moves the colony on by one day and keeps the workers on its lines within the labour force.
 * PassDay runs the law, ledger, construction and fleet steps on one Colony, and counts the labour
 * force last because FitWorkersToLabourForce reads that count. The fitting caps the lines one by
 * one, then Settle lowers them until their sum fits.
 */
#include "colony/DayRules.h"

#include <algorithm>
#include <cmath>

namespace hope::rules {

namespace {

// A line's workers within 0 and the labour force, in whole workers, as the line's slider
// keeps them.
float OnTheLine(float workers, float labourForce) {
    return std::round(std::clamp(workers, 0.0f, std::max(0.0f, labourForce)));
}

// Line i gives back one worker after another while the lines hold too many.
void Settle(Colony& colony, std::size_t i, float hands) {
    Colony::Labour& labour = colony.labour;
    for (;;) {
        // Stored afresh on every turn, since TooManyWorkers compares this field and not the lines
        // themselves.
        labour.WorkingPopulation = CountWorkers(labour);
        if (!TooManyWorkers(colony)) return;
        const float fewer = OnTheLine(labour.workers[i] - 1, hands);
        // An empty line asks for -1, is clamped back to 0 and so has not changed; without this
        // exit the loop would not end while other lines hold too many.
        if (fewer == labour.workers[i]) return;
        labour.workers[i] = fewer;
    }
}

}  // namespace

Colony NewGame() {
    Colony colony;
    BeginNewColony(colony);
    colony.labour.WorkersProductionForce = ProductionForce(colony.ledger);
    CountPeople(colony.ledger);
    CountLabourForce(colony.ledger);
    colony.labour.PopulationConsumptionForce = 0;
    Colony::Ledger& l = colony.ledger;
    l.previousIron = l.iron;
    l.previousWater = l.Water;
    l.previousOil = l.Oil;
    l.previousFood = l.Food;
    l.previousPopulation = l.Population;
    return colony;
}

DayPassed PassDay(Colony& colony) {
    DayPassed day;
    CooldownDay(colony.laws);
    BeginDay(colony.ledger);
    day.building = BuildingDayPasses(colony.construction);
    for (std::size_t city = 0; city < Colony::kCities; ++city) ShipDayAtSea(colony.fleet, city);
    CountPeople(colony.ledger);
    day.payday = PaydayDue(colony.ledger);
    if (day.payday) Payday(colony);
    CountLabourForce(colony.ledger);
    FitWorkersToLabourForce(colony);
    return day;
}

void FitWorkersToLabourForce(Colony& colony) {
    Colony::Labour& labour = colony.labour;
    const float hands = colony.ledger.LaborPopulation;
    for (std::size_t i = 0; i < Colony::kLines; ++i) {
        const float within = OnTheLine(labour.workers[i], hands);
        if (within == labour.workers[i]) continue;
        labour.workers[i] = within;
        Settle(colony, i, hands);
    }
    for (std::size_t i = 0; i < Colony::kLines; ++i) Settle(colony, i, hands);
}

}  // namespace hope::rules
