#pragma once

#include "colony/Colony.h"
#include "colony/LedgerRules.h"

namespace hope::rules {

// The workers on the four lines together.
float CountWorkers(const Colony::Labour& labour);

// Whether the lines hold more workers than the labour force has hands: the line just moved
// gives one back.
bool TooManyWorkers(const Colony& colony);
// An episode's answer that feeds the colony from elsewhere: a payday eats nothing more.
void StopEatingFromTheStores(Colony::Labour& labour);

// An upgrade of a production line is bought with iron, strictly less than there is; the line
// then doubles its next price and produces half as much again. The two halves apart, as the
// colony's displays show the iron paid before the line changes.
bool PayForUpgrade(Colony& colony, int line);
void RaiseLine(Colony::Labour& labour, int line);

// The price of a building, the same of every store.
StockChange BuildingPrice(int building);
// Whether another building may be begun: one at a time.
bool BuildingSlotFree(const Colony::Construction& construction);
// Begins building 0 (the harbour) or 1 (the university) for the given price, if every store
// can pay it; false, and nothing changed, if one cannot.
bool BeginBuilding(Colony& colony, int building, const StockChange& price);
// What a day did to the building under way.
struct BuildingDay {
    bool counted = false;
    // The work ended today, whatever it built.
    bool ended = false;
    // The harbour and the university, finished today.
    bool finished[2] = {false, false};
};
BuildingDay BuildingDayPasses(Colony::Construction& construction);

// The price of a ship, the same of every store.
StockChange ShipPrice();
bool FleetFull(const Colony::Fleet& fleet);
// Sends a ship to city 0..3 for the given price if every store can pay it; false, and
// nothing changed, if one cannot.
bool SendShip(Colony& colony, int city, const StockChange& price);
// A day at sea for the ship of one city: true when it was away and counted down.
bool ShipDayAtSea(Colony::Fleet& fleet, std::size_t city);
// Back and waiting to be received: the countdown at 0, the mission not yet closed.
bool IsReturned(const Colony::Fleet& fleet, std::size_t city);
bool AnyReturned(const Colony::Fleet& fleet);
// The ship of a city is received: it ties up for good and its berth is free.
void CloseMission(Colony::Fleet& fleet, std::size_t city);

// Child labour or extra working time passed (1) or repealed (0): the flag turns over and
// its new value is returned.
float TurnLawOver(float& law);
// What a change of law costs once the deck has taken its cards in or out: the cooldown
// starts, and hope pays for a law passed or is given back for one repealed.
void LawTakesEffect(Colony& colony, float law);
// A law passed or repealed, in the order the colony feels it: its flag turns over, the deck
// takes the law's cards out (leave()) or in (join()) and deals, what the law changes is
// counted again (recount()), and only then does it cost or give back hope and start the
// cooldown.
template <typename Leave, typename Join, typename Recount>
void ChangeLaw(Colony& colony, float& law, Leave&& leave, Join&& join, Recount&& recount) {
    if (TurnLawOver(law) == 0) {
        leave();
    } else {
        join();
    }
    recount();
    LawTakesEffect(colony, law);
}
// A day of the cooldown: true when it counted down.
bool CooldownDay(Colony::Laws& laws);
bool LawsFree(const Colony::Laws& laws);

// Which of the player's taps the colony takes: the buttons of the two buildings, the four
// ships and the two laws open and close by these, on screen and in a game without one.
// open(i, whether) opens or closes button i; a button no rule speaks of stays as it is.

// A building may be begun while its work has not been (0: not begun, 1: under way, 2: built).
inline bool MayBeginBuilding(std::int32_t state) {
    return state == 0;
}
// Every building slot taken: neither building may be begun until the work ends.
template <typename Open>
void CloseBuildingsWhenFull(const Colony::Construction& construction, Open&& open) {
    if (construction.İnşaattakiBina != construction.Maxİnşa) return;
    for (int i = 0; i < 2; ++i) open(i, false);
}
// Every ship at sea: none may be sent until one is received.
template <typename Open>
void CloseSendsWhenFull(const Colony::Fleet& fleet, Open&& open) {
    if (fleet.GörevdekiShip != fleet.MaxShip) return;
    for (std::size_t i = 0; i < Colony::kCities; ++i) open(i, false);
}
// A mission closed: each city whose ship has never sailed may be sent one.
template <typename Open>
void OpenSendsOfShipsAtHome(const Colony::Fleet& fleet, Open&& open) {
    for (std::size_t i = 0; i < Colony::kCities; ++i) {
        if (fleet.ShipGittiMi[i] == 0) open(i, true);
    }
}
// A day of the laws' cooldown, as the day's card comes: counted() when it counted down, and
// both laws open once it has run out.
template <typename Counted, typename Open>
void LawCooldownDay(Colony::Laws& laws, Counted&& counted, Open&& open) {
    if (CooldownDay(laws)) counted();
    if (!LawsFree(laws)) return;
    for (int i = 0; i < 2; ++i) open(i, true);
}

}  // namespace hope::rules
