/*
 * Keeps a button's visibility in step with whether the card on show can be paid for, asking again
 * on each Update and touching the button only when the answer has changed.
 */
#include "events/WaitADayButton.h"

#include "core/SourceManager.h"
#include "core/selectioneffects.h"
#include "events/PanelManager.h"
#include "platform/SceneObject.h"

namespace hope {

bool WaitADayButton::Needed() const {
    if (panelManager == nullptr || sourceManager == nullptr) return false;
    const SceneObject* gameOver = sourceManager->GameOverPnl;
    // An active game-over panel keeps the button away, even over a card that cannot be paid.
    if (gameOver != nullptr && gameOver->ActiveSelf()) return false;
    SceneObject* card = panelManager->CardOnShow();
    const selectioneffects* options =
        card != nullptr ? card->GetComponent<selectioneffects>() : nullptr;
    // One payable side is enough to hide the button.
    return options != nullptr && !options->CanPay(1) && !options->CanPay(2);
}

void WaitADayButton::Refresh() {
    if (button == nullptr) return;
    const bool needed = Needed();
    if (button->ActiveSelf() != needed) button->SetActive(needed);
}

}  // namespace hope
