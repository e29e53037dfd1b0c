/*
 * Shows a button only while the card on show has options that may be let pass and the game is not
 * over. Refresh applies what Needed finds and remembers the card in shownFor_, so that a change of
 * card under a visible button makes it rest again.
 */
#include "game/deck/WaitADayButton.h"

#include "game/deck/PanelManager.h"
#include "game/ledger/SourceManager.h"
#include "game/ledger/selectioneffects.h"
#include "platform/PushButton.h"
#include "platform/SceneObject.h"
#include "platform/Wiring.h"

namespace hope {

void WaitADayButton::CheckWiring() const {
    Wiring("WaitADayButton")
        .Needs("panelManager", panelManager)
        .Needs("sourceManager", sourceManager)
        .Needs("button", button)
        .Check();
}

bool WaitADayButton::Needed() const {
    if (panelManager == nullptr || sourceManager == nullptr) return false;
    // A game-over panel that was never set counts as not showing.
    const SceneObject* gameOver = sourceManager->GameOverPnl;
    if (gameOver != nullptr && gameOver->ActiveSelf()) return false;
    SceneObject* card = panelManager->CardOnShow();
    const selectioneffects* options =
        card != nullptr ? card->GetComponent<selectioneffects>() : nullptr;
    return options != nullptr && options->MayLetPass();
}

void WaitADayButton::Refresh() {
    if (button == nullptr) return;
    const bool needed = Needed();
    const SceneObject* card = needed ? panelManager->CardOnShow() : nullptr;
    if (button->ActiveSelf() != needed) {
        button->SetActive(needed);  // coming into view, it rests by itself
    } else if (needed && card != shownFor_) {
        if (auto* push = button->GetComponent<PushButton>()) push->RestFromNow();
    }
    // Null while the button is not needed, so no earlier card is remembered past that time.
    shownFor_ = card;
}

}  // namespace hope
