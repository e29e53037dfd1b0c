/*
 * Applies the rules for workers, upgrades, buildings, ships and laws directly to the Colony's
 * fields. A purchase is checked before anything changes, so a refusal leaves the colony as it was.
 * Buildings and ships then move through states 0, 1 and 2, driven by countdowns that the day's
 * steps lower by one. The functions that start work do not check for a free slot or berth
 * themselves; BuildingSlotFree and FleetFull answer that for the caller.
 */
#include "colony/EconomyRules.h"

namespace hope::rules {

float CountWorkers(const Colony::Labour& labour) {
    return labour.workers[0] + labour.workers[1] + labour.workers[2] + labour.workers[3];
}

bool TooManyWorkers(const Colony& colony) {
    // Reads the stored sum, so CountWorkers must have been written to WorkingPopulation after the
    // last change to a line.
    return colony.labour.WorkingPopulation > colony.ledger.LaborPopulation;
}

void StopEatingFromTheStores(Colony::Labour& labour) {
    labour.PopulationConsumptionForce = 0;
}

bool PayForUpgrade(Colony& colony, int line) {
    if (line < 0 || static_cast<std::size_t>(line) >= Colony::kLines) return false;
    const float price = colony.labour.İncreasePrices[static_cast<std::size_t>(line)];
    // Iron equal to the price is refused too: a price of 50 needs more than 50 in store.
    if (price >= colony.ledger.iron) return false;
    colony.ledger.iron -= price;
    return true;
}

void RaiseLine(Colony::Labour& labour, int line) {
    // The index is not checked here, unlike in PayForUpgrade, so call this only for a line that
    // has passed there.
    const std::size_t i = static_cast<std::size_t>(line);
    labour.İncreasePrices[i] *= 2;
    // Added, not multiplied: a multiplier of 1 becomes 1.5 and then 2, while the price goes from
    // 50 to 100 and then 200.
    labour.Çarpanlar[i] += 0.5f;
    labour.Seviyeler[i] += 1;
}

StockChange BuildingPrice(int building) {
    // Negative because a price is a change to the stores; any building other than 1 gets the price
    // of building 0.
    const float price = -Colony::Construction::kPrices[building == 1 ? 1 : 0];
    return {price, price, price, price};
}

bool BuildingSlotFree(const Colony::Construction& construction) {
    return construction.İnşaattakiBina < construction.Maxİnşa;
}

bool BeginBuilding(Colony& colony, int building, const StockChange& price) {
    if (!CanPay(colony.ledger, price)) return false;
    Colony::Construction& c = colony.construction;
    c.İnşaatNaşladıMı = 1;
    c.İnşaattakiBina += 1;
    Pay(colony.ledger, price);
    if (building == 0) {
        // Both buildings share this one countdown, so starting a second while one is under way
        // would overwrite the first one's days.
        c.BuildingTime = Colony::Construction::kBuildDays[0];
        c.LimanİnşaEdildiMi = 1;
    } else if (building == 1) {
        c.BuildingTime = Colony::Construction::kBuildDays[1];
        c.ÜniversiteİnşaEdildiMi = 1;
    }
    return true;
}

BuildingDay BuildingDayPasses(Colony::Construction& c) {
    BuildingDay day;
    if (c.BuildingTime <= 0 || c.İnşaatNaşladıMı != 1) return day;
    day.counted = true;
    c.BuildingTime -= 1;
    // The day that brings the countdown to 0 also ends the work: a building of 3 days ends on the
    // third call, and later calls stop at the guard above.
    if (c.BuildingTime != 0) return day;
    day.ended = true;
    c.İnşaattakiBina -= 1;
    c.İnşaatNaşladıMı = 0;
    // The countdown does not say which building it was for; the state still at 1 does.
    if (c.LimanİnşaEdildiMi == 1) {
        c.LimanİnşaEdildiMi = 2;
        day.finished[0] = true;
    }
    if (c.ÜniversiteİnşaEdildiMi == 1) {
        c.ÜniversiteİnşaEdildiMi = 2;
        day.finished[1] = true;
    }
    return day;
}

StockChange ShipPrice() {
    const float price = -Colony::Fleet::kPrice;
    return {price, price, price, price};
}

bool FleetFull(const Colony::Fleet& fleet) {
    return fleet.GörevdekiShip >= fleet.MaxShip;
}

bool SendShip(Colony& colony, int city, const StockChange& price) {
    if (!CanPay(colony.ledger, price)) return false;
    const std::size_t i = static_cast<std::size_t>(city);
    Colony::Fleet& f = colony.fleet;
    f.GörevdekiShip += 1;
    f.ShipGittiMi[i] = 1;
    Pay(colony.ledger, price);
    f.ShipReturnTime[i] = Colony::Fleet::kDaysAway[i];
    return true;
}

bool ShipDayAtSea(Colony::Fleet& fleet, std::size_t city) {
    if (fleet.ShipReturnTime[city] < 1 || fleet.ShipGittiMi[city] != 1) return false;
    fleet.ShipReturnTime[city] -= 1;
    return true;
}

bool IsReturned(const Colony::Fleet& fleet, std::size_t city) {
    // A countdown of 0 is not enough, as it stays 0 after CloseMission; the state, by then 2,
    // tells a received ship from a waiting one.
    return city < Colony::kCities && fleet.ShipReturnTime[city] == 0 &&
           fleet.ShipGittiMi[city] == 1;
}

bool AnyReturned(const Colony::Fleet& fleet) {
    for (std::size_t i = 0; i < Colony::kCities; ++i) {
        if (IsReturned(fleet, i)) return true;
    }
    return false;
}

void CloseMission(Colony::Fleet& fleet, std::size_t city) {
    fleet.GörevdekiShip -= 1;
    fleet.ShipGittiMi[city] = 2;
}

float TurnLawOver(float& law) {
    // Any value other than 0 counts as passed and turns to 0, so the flag leaves here as exactly 0
    // or 1, the two values LawTakesEffect compares with.
    law = law != 0 ? 0.0f : 1.0f;
    return law;
}

void LawTakesEffect(Colony& colony, float law) {
    colony.laws.lawLeftDay = Colony::Laws::kCooldown;
    if (law == 1) {
        colony.ledger.Hope -= Colony::Laws::kHopeCost;
    } else if (law == 0) {
        colony.ledger.Hope += Colony::Laws::kHopeCost;
    }
}

bool CooldownDay(Colony::Laws& laws) {
    // Stops at 0, the value LawsFree tests for.
    if (laws.lawLeftDay < 1) return false;
    laws.lawLeftDay -= 1;
    return true;
}

bool LawsFree(const Colony::Laws& laws) {
    return laws.lawLeftDay == 0;
}

}  // namespace hope::rules
