/*
 * Turns an action named in a conversation into a call on the game. Two tables map names to calls,
 * one for actions without arguments and one for those taking a number; flags and follow-ups are
 * handled apart because they carry text. The returned handler tries plain names first, then the
 * deck's actions, then the numbered ones, and the first match ends the call. Whatever fits none of
 * them is logged and changes nothing.
 */
#include "scenes/ConversationActions.h"

#include <functional>
#include <map>
#include <string>

#include "content/ConversationContent.h"
#include "game/deck/PanelManager.h"
#include "game/economy/ShipYard.h"
#include "game/ledger/SourceManager.h"
#include "game/story/MainStoryManager.h"
#include "platform/Log.h"

namespace hope {

ConversationPlayer::ActionHandler MakeActionHandler(SourceManager& ledger, PanelManager& deck,
                                                    MainStoryManager& story, ShipYard& ships,
                                                    Log& log) {
    using Amount = std::function<void(float)>;
    using Plain = std::function<void()>;
    // HangiYolBelirleyici takes an int, so a fraction is dropped: 2.9 becomes 2.
    std::map<std::string, Amount> amounts{
        {"ShipValues", [&ledger](float x) { ledger.ShipValues(x); }},
        {"ShipValuesHopeAndPeople", [&ledger](float x) { ledger.ShipValuesHopeAndPeople(x); }},
        {"ZenginleringelişiAdult", [&ledger](float x) { ledger.ZenginleringelişiAdult(x); }},
        {"ZenginleringelişiChild", [&ledger](float x) { ledger.ZenginleringelişiChild(x); }},
        {"HangiYolBelirleyici",
         [&story](float x) { story.HangiYolBelirleyici(static_cast<int>(x)); }},
    };
    std::map<std::string, Plain> plain{
        {"lessFood", [&ledger] { ledger.lessFood(); }},
        {"AddPanelToZenginlerPanels", [&deck] { deck.AddPanelToZenginlerPanels(); }},
        {"NextPanel", [&deck] { deck.NextPanel(); }},
        {"ShipArrivedPanelClose", [&ships] { ships.ShipArrivedPanelClose(); }},
    };
    // The tables move into the handler, but their entries refer to the game objects, which must
    // outlive it, as must the log.
    return [amounts = std::move(amounts), plain = std::move(plain), &log,
            &deck](const ConversationAction& action) {
        // A plain name given arguments falls through and ends at the warning.
        if (auto it = plain.find(action.name); it != plain.end() && action.arguments.empty()) {
            it->second();
            return;
        }
        // What the deck remembers: flags by name, a follow-up by card and days.
        if (FitsConversationActionRule(action)) {
            // The rule check above must come first: std::get throws when an argument holds another
            // type.
            if (action.name == kActionSetFlag || action.name == kActionClearFlag) {
                for (const ActionArgument& flag : action.arguments) {
                    const std::string& name = std::get<std::string>(flag);
                    if (action.name == kActionSetFlag) {
                        deck.SetFlag(name);
                    } else {
                        deck.ClearFlag(name);
                    }
                }
                return;
            }
            if (action.name == kActionFollowUp) {
                deck.ScheduleFollowUp(std::get<std::string>(action.arguments[0]),
                                      std::get<int>(action.arguments[1]));
                return;
            }
        }
        float amount = 0;
        if (auto it = amounts.find(action.name);
            it != amounts.end() && ActionNumber(action, amount)) {
            it->second(amount);
            return;
        }
        log.Warning("A conversation asked for \"" + action.name +
                    "\", which it may not call that way.");
    };
}

}  // namespace hope
