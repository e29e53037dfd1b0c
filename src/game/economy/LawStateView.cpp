/*
 * Keeps the words on the laws panel in line with the two law flags in the ledger, reached through
 * the laws component. Refresh runs on every update and compares localization keys first, so a
 * label is touched only when its law has changed.
 */
#include "game/economy/LawStateView.h"

#include "game/economy/LawButtonsFunctions.h"
#include "game/ledger/SourceManager.h"
#include "platform/TextLabel.h"
#include "platform/Wiring.h"

namespace hope {

// A flag counts as in force only at exactly 1. Any index but 0 reads the extra working time, and a
// link not yet made reads as not in force.
bool LawStateView::InForce(int law) const {
    if (laws == nullptr || laws->sourceManager == nullptr) return false;
    const SourceManager& s = *laws->sourceManager;
    return (law == 0 ? s.childWorkers : s.ExtraWorkTime) == 1.0f;
}

void LawStateView::Refresh() {
    for (std::size_t i = 0; i < states.size(); ++i) {
        const bool inForce = InForce(static_cast<int>(i));
        const char* state = inForce ? "laws.inForce" : "laws.notInForce";
        if (states[i] != nullptr && states[i]->LocalizationKey() != state) {
            states[i]->SetLocalizationKey(state);
        }
        const char* action = inForce ? "laws.repeal" : "laws.pass";
        if (i < actions.size() && actions[i] != nullptr && actions[i]->LocalizationKey() != action)
            actions[i]->SetLocalizationKey(action);
    }
}

void LawStateView::CheckWiring() const {
    // Child labour and extra working time.
    Wiring("LawStateView")
        .Needs("laws", laws)
        .NeedsAll("states", states, 2)
        .NeedsAll("actions", actions, 2)
        .Check();
}

}  // namespace hope
