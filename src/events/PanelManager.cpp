/*
 * Runs the deck of event cards. A draw takes a random card from panels, shows it and moves it to
 * the back of YedekPanels; when panels has run out, the discards go back into it first. The rich
 * and the two law groups are rosters whose cards are copied into panels when they join and erased
 * from both piles when they leave. SecondStart sets the groups up from saved flags, and a card
 * change through NextPanel or RemovePanel also advances the law cooldown.
 */
#include "events/PanelManager.h"

#include <algorithm>

#include "core/SourceManager.h"
#include "events/LawButtonsFunctions.h"
#include "persistence/SaveKeys.h"
#include "platform/RandomSource.h"
#include "platform/SaveStore.h"
#include "platform/SceneObject.h"
#include "platform/ValueSlider.h"
#include "story/PanelController.h"
#include "story/RenkAta.h"

namespace hope {

void PanelManager::Hide(const std::vector<SceneObject*>& list) {
    for (SceneObject* card : list) card->SetActive(false);
}

void PanelManager::HideAll() {
    Hide(YedekPanels);
    Hide(panels);
    Hide(ZenginlerPanels);
    Hide(ChildWorkersPanels);
    Hide(ExtraWorkTimePanels);
}

// The back of the discard pile may be hidden, as after RemovePanel, and then no card is on show.
SceneObject* PanelManager::CardOnShow() const {
    if (YedekPanels.empty() || !YedekPanels.back()->ActiveSelf()) return nullptr;
    return YedekPanels.back();
}

void PanelManager::ShowWithNewLook(SceneObject& card) {
    card.SetActive(true);
    if (RenkAta* look = card.GetComponentInChildren<RenkAta>()) {
        renkAta = look;
        look->RenkleriAyarla();
    }
}

void PanelManager::Refill() {
    panels.insert(panels.end(), YedekPanels.begin(), YedekPanels.end());
    YedekPanels.clear();
}

std::size_t PanelManager::Draw() {
    return static_cast<std::size_t>(services().random.Range(0, static_cast<int>(panels.size())));
}

// The card is copied to the discard pile before the erase, while its index still points at it:
// drawing 1 from A, B, C leaves A, C and puts B at the back.
void PanelManager::Discard(std::size_t drawn) {
    YedekPanels.push_back(panels[drawn]);
    panels.erase(panels.begin() + static_cast<std::ptrdiff_t>(drawn));
}

void PanelManager::ShowRichAndPoorBar(bool shown) {
    if (sourceManager->RichAndPoorBar == nullptr) return;
    // Tested before SetActive below, so the info panel opens only when the bar goes from hidden to
    // shown.
    if (shown && !sourceManager->RichAndPoorBar->owner().ActiveSelf() &&
        sourceManager->panelController != nullptr) {
        sourceManager->panelController->OpenHopeİnfoPanels(5);
    }
    sourceManager->RichAndPoorBar->owner().SetActive(shown);
    // A balance that has already moved stays in view, rich or not.
    sourceManager->ShowBalanceOnceMoved();
}

// Each group not in play is taken out through RemoveGroup, which draws again, so the card can
// change several times and the law cooldown is counted down with it. With no flag set and cards in
// the deck, that is one draw here and three more.
void PanelManager::SecondStart() {
    HideAll();
    // A restore can come while the draw pile is empty; refilling as a draw does keeps a
    // card on the table instead of showing none.
    if (panels.empty()) Refill();
    if (!panels.empty()) {
        const std::size_t drawn = Draw();
        ShowWithNewLook(*panels[drawn]);
        Discard(drawn);
    }

    SaveStore& store = services().store;
    // The rich stay in a continued game: their flag comes from the primary key, as the
    // two law flags do. A restore writes the backup's flag to the primary key first.
    ZenginlerGeldiMi = store.GetInt(keys::ZenginlerGeldiMi);
    if (ZenginlerGeldiMi == 1) {
        AddPanelToZenginlerPanels();
        ShowRichAndPoorBar(true);
    } else {
        ShowRichAndPoorBar(false);
        RemovePanelToZenginlerPanels();
    }
    sourceManager->childWorkers = store.GetFloat(keys::ChildWorkers);
    if (sourceManager->childWorkers == 1.0f) {
        AddPanelChildWorkersPanels();
    } else {
        RemovePanelChildWorkersPanels();
    }
    sourceManager->ExtraWorkTime = store.GetFloat(keys::ExtraWorkTime);
    if (sourceManager->ExtraWorkTime == 1.0f) {
        AddPanelExtraWorkTimePanels();
    } else {
        RemovePanelExtraWorkTimePanels();
    }
}

void PanelManager::NextPanel() {
    if (panels.empty() && YedekPanels.empty()) return;  // nothing to draw: change nothing
    Hide(YedekPanels);
    Hide(panels);
    // Noted before Refill, after which panels is no longer empty and the refill could not be told.
    const bool refilled = panels.empty();
    if (refilled) Refill();
    const std::size_t drawn = Draw();
    if (refilled) {
        // Straight after a refill the card keeps the look it had when last on show.
        panels[drawn]->SetActive(true);
    } else {
        ShowWithNewLook(*panels[drawn]);
    }
    Discard(drawn);
    lawButtonsFunctions->UpdateLawPnlText();
    sourceManager->UpdateSourceText();
}

// Clears the table without touching the piles, yet still counts as a card change for the cooldown.
void PanelManager::RemovePanel() {
    HideAll();
    lawButtonsFunctions->UpdateLawPnlText();
    sourceManager->UpdateSourceText();
}

void PanelManager::AddPanelToZenginlerPanels() {
    panels.insert(panels.end(), ZenginlerPanels.begin(), ZenginlerPanels.end());
    ZenginlerGeldiMi = 1;
    ShowRichAndPoorBar(true);
}

// Takes at most one copy of each card from each pile. The group must not be panels or YedekPanels
// itself, since erasing would upset the loop over it. The closing draw replaces a card that may
// have been on show.
void PanelManager::RemoveGroup(const std::vector<SceneObject*>& group) {
    for (SceneObject* card : group) {
        auto inDraw = std::find(panels.begin(), panels.end(), card);
        if (inDraw != panels.end()) panels.erase(inDraw);
        auto inDiscard = std::find(YedekPanels.begin(), YedekPanels.end(), card);
        if (inDiscard != YedekPanels.end()) YedekPanels.erase(inDiscard);
        card->SetActive(false);
    }
    NextPanel();
}

void PanelManager::RemovePanelToZenginlerPanels() {
    RemoveGroup(ZenginlerPanels);
}

// ChildWorkersPanels keeps its own list, so the group can join again after a repeal.
void PanelManager::AddPanelChildWorkersPanels() {
    panels.insert(panels.end(), ChildWorkersPanels.begin(), ChildWorkersPanels.end());
}

void PanelManager::RemovePanelChildWorkersPanels() {
    RemoveGroup(ChildWorkersPanels);
}

void PanelManager::AddPanelExtraWorkTimePanels() {
    panels.insert(panels.end(), ExtraWorkTimePanels.begin(), ExtraWorkTimePanels.end());
}

void PanelManager::RemovePanelExtraWorkTimePanels() {
    RemoveGroup(ExtraWorkTimePanels);
}

}  // namespace hope
