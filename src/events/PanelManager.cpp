#include "events/PanelManager.h"

#include <algorithm>
#include <unordered_set>

#include "core/SourceManager.h"
#include "events/LawButtonsFunctions.h"
#include "persistence/SaveKeys.h"
#include "platform/Log.h"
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

void PanelManager::NameCard(SceneObject& card, const std::string& id) {
    idOf_[&card] = id;
    cardOf_[id] = &card;
    RenkAta* look = card.GetComponentInChildren<RenkAta>();
    if (look == nullptr) return;
    // The person on show, and those of the discard pile, one of whom a refill brings back
    // first as they last looked, come back the same after a restart. The others get a new
    // look when they are drawn, and are not written at all.
    look->lookListener = [this, &card, key = keys::KartGörünüşü + id](const RenkAta& drawn) {
        if (!card.ActiveSelf() &&
            std::find(YedekPanels.begin(), YedekPanels.end(), &card) == YedekPanels.end())
            return;
        services().store.SetString(key, drawn.Look());
    };
}

std::string PanelManager::IdsOf(const std::vector<SceneObject*>& list) const {
    std::string text;
    for (const SceneObject* card : list) {
        const auto id = idOf_.find(card);
        if (id == idOf_.end()) continue;
        if (!text.empty()) text += ' ';
        text += id->second;
    }
    return text;
}

void PanelManager::SaveDeck() {
    // A deck of unnamed cards cannot be found again.
    if (idOf_.empty() || dealing_) return;
    SaveStore& store = services().store;
    store.SetString(keys::ÇekilecekKartlar, IdsOf(panels));
    store.SetInt(keys::AtılanlarınBaşı, static_cast<std::int32_t>(YedekPanels.size()));
    savedDiscard_ = IdsOf(YedekPanels);
    store.SetString(keys::AtılanKartlar, savedDiscard_);
    deckSaved_ = true;
    SaveShown();
}

void PanelManager::SaveDrawn() {
    if (dealing_) return;
    if (!deckSaved_) {
        SaveDeck();
        return;
    }
    // The draw pile as written, less the cards the discard pile gained since, is the draw
    // pile: a day's draw writes only the card it adds, not the whole deck.
    const auto id = idOf_.find(YedekPanels.back());
    if (id != idOf_.end()) {
        if (!savedDiscard_.empty()) savedDiscard_ += ' ';
        savedDiscard_ += id->second;
    }
    services().store.SetString(keys::AtılanKartlar, savedDiscard_);
    SaveShown();
}

void PanelManager::SaveShown() {
    if (idOf_.empty()) return;
    const int shown = CardOnShow() != nullptr ? 1 : 0;
    if (shown == savedShown_) return;
    services().store.SetInt(keys::KartGösterimde, shown);
    savedShown_ = shown;
}

std::vector<std::string> PanelManager::SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        if (end > at) ids.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return ids;
}

std::vector<SceneObject*> PanelManager::CardsOf(const std::vector<std::string>& ids,
                                                std::vector<std::string>& unknown) const {
    std::vector<SceneObject*> pile;
    pile.reserve(ids.size());
    for (const std::string& id : ids) {
        const auto card = cardOf_.find(id);
        if (card != cardOf_.end()) {
            pile.push_back(card->second);
        } else {
            unknown.push_back(id);
        }
    }
    return pile;
}

bool PanelManager::MayBeInPlay(const SceneObject* card, bool rich, bool childLabour,
                               bool extraWork) const {
    const auto in = [card](const std::vector<SceneObject*>& group) {
        return std::find(group.begin(), group.end(), card) != group.end();
    };
    if (in(ZenginlerPanels)) return rich;
    if (in(ChildWorkersPanels)) return childLabour;
    if (in(ExtraWorkTimePanels)) return extraWork;
    return true;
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

void PanelManager::SecondStart() {
    // Up to four draws, but one deal: the save takes the deck once, as it ends.
    dealing_ = true;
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
    putAway_ = false;
    dealing_ = false;
    SaveDeck();
}

void PanelManager::ContinueStart() {
    SaveStore& store = services().store;
    // A save from before the deck was kept.
    if (!store.HasKey(keys::ÇekilecekKartlar) || !store.HasKey(keys::AtılanKartlar)) {
        SecondStart();
        return;
    }
    Log& log = services().log;
    std::vector<std::string> drawIds = SplitIds(store.GetString(keys::ÇekilecekKartlar));
    const std::vector<std::string> discardIds = SplitIds(store.GetString(keys::AtılanKartlar));
    // The cards drawn since the draw pile was written are no longer in it.
    const std::int32_t since = store.GetInt(keys::AtılanlarınBaşı);
    std::string fault;
    if (since < 0 || static_cast<std::size_t>(since) > discardIds.size()) {
        fault = "does not add up";
    } else {
        for (std::size_t i = static_cast<std::size_t>(since); i < discardIds.size(); ++i) {
            const auto drawn = std::find(drawIds.begin(), drawIds.end(), discardIds[i]);
            if (drawn == drawIds.end()) {
                fault = "does not add up";
                break;
            }
            drawIds.erase(drawn);
        }
    }
    std::vector<std::string> unknown;
    std::vector<SceneObject*> draw = CardsOf(drawIds, unknown);
    std::vector<SceneObject*> discard = CardsOf(discardIds, unknown);
    // The discard pile's last card is the one the player was looking at, or the one a
    // conversation put away; if the content lost it, no other card may take its place.
    const std::string lastId = discardIds.empty() ? std::string() : discardIds.back();
    const bool lastKnown = cardOf_.count(lastId) != 0;
    if (!unknown.empty()) {
        std::string names;
        for (const std::string& id : unknown) names += (names.empty() ? "" : ", ") + id;
        log.Warning("The saved deck names cards the game no longer has; they are left out: " +
                    names);
    }

    // The flags are read as SecondStart reads them.
    const std::int32_t rich = store.GetInt(keys::ZenginlerGeldiMi);
    const float childLabour = store.GetFloat(keys::ChildWorkers);
    const float extraWork = store.GetFloat(keys::ExtraWorkTime);
    if (fault.empty() && draw.empty() && discard.empty()) fault = "holds no card";
    for (const auto* pile : {&draw, &discard}) {
        for (const SceneObject* card : *pile) {
            if (!fault.empty()) break;
            if (!MayBeInPlay(card, rich == 1, childLabour == 1.0f, extraWork == 1.0f))
                fault = "holds " + idOf_.at(card) + ", whose group is not in play";
        }
    }
    if (!fault.empty()) {
        log.Warning("The saved deck " + fault + "; the cards are dealt anew.");
        SecondStart();
        return;
    }

    HideAll();
    ZenginlerGeldiMi = rich;
    sourceManager->childWorkers = childLabour;
    sourceManager->ExtraWorkTime = extraWork;
    // Cards the content gained since the save come into play as a group joining does.
    const auto joinMissing = [&](const std::vector<SceneObject*>& cards, bool inPlay) {
        if (!inPlay) return;
        for (SceneObject* card : cards) {
            if (std::find(draw.begin(), draw.end(), card) == draw.end() &&
                std::find(discard.begin(), discard.end(), card) == discard.end())
                draw.push_back(card);
        }
    };
    joinMissing(panels, true);
    joinMissing(ZenginlerPanels, rich == 1);
    joinMissing(ChildWorkersPanels, childLabour == 1.0f);
    joinMissing(ExtraWorkTimePanels, extraWork == 1.0f);
    panels = std::move(draw);
    YedekPanels = std::move(discard);
    ShowRichAndPoorBar(ZenginlerGeldiMi == 1);

    // The people of the discard pile as they were last seen: the card on show, and the one a
    // refill brings first, which keeps its look.
    std::unordered_set<const SceneObject*> dressed;
    for (SceneObject* card : YedekPanels) {
        RenkAta* look = card->GetComponentInChildren<RenkAta>();
        if (look == nullptr || !dressed.insert(card).second) continue;
        const std::string key = keys::KartGörünüşü + idOf_.at(card);
        if (!store.HasKey(key)) continue;
        if (!look->ShowLook(store.GetString(key)))
            log.Warning("The saved look of " + idOf_.at(card) +
                        " no longer fits its person; it gets a new one.");
    }
    putAway_ = false;
    if (!lastKnown) {
        if (!lastId.empty())
            log.Warning("The saved card on show is gone from the game; the next one is drawn.");
    } else {
        if (store.GetInt(keys::KartGösterimde) == 1) {
            YedekPanels.back()->SetActive(true);
            renkAta = YedekPanels.back()->GetComponentInChildren<RenkAta>();
        } else {
            putAway_ = true;
        }
    }
    SaveDeck();
}

void PanelManager::ShowPutAwayCard() {
    if (CardOnShow() != nullptr) return;
    if (!putAway_ || YedekPanels.empty()) {
        NextPanel();
        return;
    }
    putAway_ = false;
    SceneObject& card = *YedekPanels.back();
    card.SetActive(true);
    renkAta = card.GetComponentInChildren<RenkAta>();
    SaveShown();
}

void PanelManager::NextPanel() {
    if (panels.empty() && YedekPanels.empty()) return;  // nothing to draw: change nothing
    Hide(YedekPanels);
    Hide(panels);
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
    putAway_ = false;
    if (refilled) {
        SaveDeck();
    } else {
        SaveDrawn();
    }
    lawButtonsFunctions->UpdateLawPnlText();
    sourceManager->UpdateSourceText();
}

void PanelManager::RemovePanel() {
    putAway_ = putAway_ || CardOnShow() != nullptr;
    HideAll();
    SaveShown();
    lawButtonsFunctions->UpdateLawPnlText();
    sourceManager->UpdateSourceText();
}

void PanelManager::AddPanelToZenginlerPanels() {
    panels.insert(panels.end(), ZenginlerPanels.begin(), ZenginlerPanels.end());
    ZenginlerGeldiMi = 1;
    ShowRichAndPoorBar(true);
    SaveDeck();
}

void PanelManager::RemoveGroup(const std::vector<SceneObject*>& group) {
    bool left = false;
    for (SceneObject* card : group) {
        auto inDraw = std::find(panels.begin(), panels.end(), card);
        if (inDraw != panels.end()) {
            panels.erase(inDraw);
            left = true;
        }
        auto inDiscard = std::find(YedekPanels.begin(), YedekPanels.end(), card);
        if (inDiscard != YedekPanels.end()) {
            YedekPanels.erase(inDiscard);
            left = true;
        }
        card->SetActive(false);
    }
    if (left) SaveDeck();
    NextPanel();
}

void PanelManager::RemovePanelToZenginlerPanels() {
    RemoveGroup(ZenginlerPanels);
}

void PanelManager::AddPanelChildWorkersPanels() {
    panels.insert(panels.end(), ChildWorkersPanels.begin(), ChildWorkersPanels.end());
    SaveDeck();
}

void PanelManager::RemovePanelChildWorkersPanels() {
    RemoveGroup(ChildWorkersPanels);
}

void PanelManager::AddPanelExtraWorkTimePanels() {
    panels.insert(panels.end(), ExtraWorkTimePanels.begin(), ExtraWorkTimePanels.end());
    SaveDeck();
}

void PanelManager::RemovePanelExtraWorkTimePanels() {
    RemoveGroup(ExtraWorkTimePanels);
}

}  // namespace hope
