/*
 * Answers whether a task's deed is done by reading the colony's present numbers.
 */
#include "colony/TaskRules.h"

namespace hope::rules {

bool DeedDone(const Colony& colony, const std::string& deed) {
    if (deed == "everyoneWorks") {
        // Without the first test an empty labour force would pass, as 0 >= 0.
        return colony.ledger.LaborPopulation > 0 &&
               colony.labour.WorkingPopulation >= colony.ledger.LaborPopulation;
    }
    if (deed == "harbourBuilt") return colony.construction.LimanİnşaEdildiMi >= 1;
    if (deed == "shipSent") {
        for (const std::int32_t sent : colony.fleet.ShipGittiMi)
            if (sent >= 1) return true;
    }
    return false;
}

}  // namespace hope::rules
