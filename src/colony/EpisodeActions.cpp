/*
 * Turns a conversation's action into a change of the plain colony, one branch per action name.
 * Branches that move stocks or people fall through to the recount at the end; the others return at
 * once, since they are not handed the ledger.
 */
#include "colony/EpisodeActions.h"

#include "colony/EconomyRules.h"
#include "colony/LedgerRules.h"
#include "colony/StoryRules.h"
#include "content/ConversationActionNames.h"

namespace hope::rules {

bool ApplyEpisodeAction(Colony& colony, std::string_view action, float number) {
    Colony::Ledger& l = colony.ledger;
    if (action == kActionShipValues) {
        GiveToEveryStock(l, number);
    } else if (action == kActionShipValuesHopeAndPeople) {
        GiveAdultsAndHope(l, number);
    } else if (action == kActionRichAdults) {
        TakeOrGive(l.AdultPopulation, number);
    } else if (action == kActionRichChildren) {
        TakeOrGive(l.ChildPopulation, number);
    } else if (action == kActionSetPath) {
        // The path arrives as a float and is cut to a whole number: 2.0 gives path 2.
        ChoosePath(colony.story, static_cast<int>(number));
        return true;
    } else if (action == kActionLessFood) {
        StopEatingFromTheStores(colony.labour);
        return true;
    } else if (action == kActionRichCards) {
        RichArrive(colony.deck);
        return true;
    } else if (action == kActionShipClose) {
        for (std::size_t city = 0; city < Colony::kCities; ++city)
            if (IsReturned(colony.fleet, city)) CloseMission(colony.fleet, city);
        return true;
    } else {
        return false;
    }
    // Adults or children may have changed, so the totals derived from them must follow.
    CountLabourForce(l);
    CountPeople(l);
    return true;
}

}  // namespace hope::rules
