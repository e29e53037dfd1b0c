/*
 * Runs the missions of four ships, each tracked by two parallel entries: days left in
 * ShipReturnTime and a state in ShipGittiMi, where 0 is not sent, 1 is sent and 2 is received.
 * SendToMission takes the cost, sets the state to 1 and starts the countdown, which ShipReturn
 * lowers by one per call. A ship at 0 days in state 1 counts as returned and lets the arrival
 * button appear outside story days. ShipArrivedPanelOpen plays its conversation, and
 * ShipArrivedPanelClose then moves it to state 2 and frees its place. Both entries are kept in the
 * store, with a second copy under backup keys.
 */
#include "economy/ShipYard.h"

#include "core/SourceManager.h"
#include "events/PanelManager.h"
#include "persistence/SaveKeys.h"
#include "platform/ConversationPlayer.h"
#include "platform/LanguageSetting.h"
#include "platform/PushButton.h"
#include "platform/SaveStore.h"
#include "platform/SceneObject.h"
#include "platform/SoundPlayer.h"
#include "platform/TextLabel.h"
#include "story/PlatformController.h"

namespace hope {

namespace {

// The arrival tests skip the story days; all but one test leave out day 300.
bool IsStoryDay(float day, bool withLastEpisode) {
    // Exact comparison works because whole numbers of this size have exact float values; a day of
    // 70.5 would not match.
    for (float episode : {30.0f, 70.0f, 110.0f, 150.0f, 190.0f, 240.0f}) {
        if (day == episode) return true;
    }
    return withLastEpisode && day == 300.0f;
}

}  // namespace

bool ShipYard::IsReturned(std::size_t i) const {
    // The size tests come first so that an index past either list gives false instead of an
    // invalid read. The countdown alone is not enough: a ship never sent also stands at 0 days,
    // but in state 0.
    return i < ShipReturnTime.size() && i < ShipGittiMi.size() && ShipReturnTime[i] == 0 &&
           ShipGittiMi[i] == 1;
}

bool ShipYard::AnyReturned() const {
    for (std::size_t i = 0; i < 4; ++i) {
        if (IsReturned(i)) return true;
    }
    return false;
}

void ShipYard::ShowArrivedButton(bool shown) {
    if (ShipArrivedButton != nullptr) ShipArrivedButton->owner().SetActive(shown);
}

void ShipYard::ArrivalCheck() {
    // This can only show the button, never hide it, so Start hides it before the first check.
    if (AnyReturned() && !IsStoryDay(sourceManager->Time, false)) ShowArrivedButton(true);
}

void ShipYard::LockSendButtons() {
    for (PushButton* button : SendButtons) button->SetInteractable(false);
}

void ShipYard::SaveMissions() {
    SaveStore& store = services().store;
    // The countdown list sets how many ships are written; a ship without a state entry is saved as
    // 0, not sent.
    for (std::size_t i = 0; i < ShipReturnTime.size(); ++i) {
        const int index = static_cast<int>(i);
        store.SetInt(keys::Indexed(keys::ShipReturnTime, index), ShipReturnTime[i]);
        store.SetInt(keys::Indexed(keys::ShipGittiMi, index),
                     i < ShipGittiMi.size() ? ShipGittiMi[i] : 0);
    }
}

void ShipYard::Start() {
    SaveStore& store = services().store;
    LanguageSetting& language = services().language;
    language.SetLanguage(store.GetString(keys::LocalizationSetting));
    // Any language but Turkish hears the English conversations, as every other text.
    const bool turkish = language.Language() == "Turkish";
    LondonKullanımda = turkish ? London : LondonEn;
    NewYorkKullanımda = turkish ? NewYork : NewYorkEn;
    ParisKullanımda = turkish ? Paris : ParisEn;
    İstanbulKullanımda = turkish ? İstanbul : İstanbulEn;

    ShowArrivedButton(false);
    for (std::size_t i = 0; i < ShipReturnTimeText.size() && i < ShipReturnTime.size(); ++i) {
        const int index = static_cast<int>(i);
        ShipReturnTime[i] = store.GetInt(keys::Indexed(keys::ShipReturnTime, index));
        ShipGittiMi[i] = store.GetInt(keys::Indexed(keys::ShipGittiMi, index));
        UpdateTexts(index);
        ArrivalCheck();
        // A city whose ship was already received stays closed after a reload, so it takes one
        // mission only.
        if (ShipGittiMi[i] == 2 && i < SendButtons.size()) SendButtons[i]->SetInteractable(false);
    }
    GörevdekiShip = store.GetInt(keys::GörevdekiShip);
    if (GörevdekiShip == MaxShip) LockSendButtons();
}

void ShipYard::SendToMission(int index) {
    if (GörevdekiShip >= MaxShip) return;
    if (index >= 0 && index <= 3) UpdateResources(-75, -75, -75, -75, index);
    // The count is compared again because UpdateResources raises it only when the cost could be
    // paid. With MaxShip 1, a paid mission takes it from 0 to 1 and locks the buttons; a refused
    // one leaves them as they were.
    if (GörevdekiShip == MaxShip) LockSendButtons();
}

void ShipYard::UpdateResources(int ironCost, int waterCost, int oilCost, int foodCost, int index) {
    SourceManager& s = *sourceManager;
    // Costs arrive as negative numbers and are added. All four results are worked out before any
    // is stored, so a refusal changes no stock: 75 iron leaves 0 and passes, 74 gives -1 and is
    // refused.
    const float iron = s.iron + static_cast<float>(ironCost);
    const float water = s.Water + static_cast<float>(waterCost);
    const float oil = s.Oil + static_cast<float>(oilCost);
    const float food = s.Food + static_cast<float>(foodCost);
    if (iron < 0 || water < 0 || oil < 0 || food < 0) {
        if (s.NotEnoughSourceText != nullptr) s.NotEnoughSourceText->owner().SetActive(true);
        StartRoutine(WaitAndRemove());
        return;
    }
    const std::size_t i = static_cast<std::size_t>(index);
    GörevdekiShip += 1;
    ShipGittiMi[i] = 1;
    s.iron = iron;
    s.Water = water;
    s.Oil = oil;
    s.Food = food;
    if (audioSource != nullptr) audioSource->PlayOneShot(ShipBellSound);
    // The countdown and the raised count must be set before UpdateTexts, which prints both.
    ShipReturnTime[i] = kDaysAway[i];
    if (i < SendButtons.size()) SendButtons[i]->SetInteractable(false);
    UpdateTexts(index);
    s.PreviousSourceNewSource();
    s.UpdateSourceText();
    SaveMissions();
    services().store.Flush();
}

void ShipYard::UpdateTexts(int index) {
    const std::size_t i = static_cast<std::size_t>(index);
    if (i < ShipReturnTimeText.size() && i < ShipReturnTime.size() &&
        ShipReturnTimeText[i] != nullptr) {
        ShipReturnTimeText[i]->SetText(std::to_string(ShipReturnTime[i]));
    }
    if (MaxShipText != nullptr) MaxShipText->SetText(std::to_string(MaxShip));
    if (GörevdekiShipText != nullptr) GörevdekiShipText->SetText(std::to_string(GörevdekiShip));
}

void ShipYard::ShipReturn() {
    SaveStore& store = services().store;
    const float day = sourceManager->Time;
    for (std::size_t i = 0; i < ShipReturnTime.size(); ++i) {
        const int index = static_cast<int>(i);
        if (ShipReturnTime[i] >= 1 && i < ShipGittiMi.size() && ShipGittiMi[i] == 1) {
            ShipReturnTime[i] -= 1;
            sourceManager->UpdateSourceText();
            store.SetInt(keys::Indexed(keys::ShipReturnTime, index), ShipReturnTime[i]);
            store.SetInt(keys::Indexed(keys::ShipGittiMi, index), ShipGittiMi[i]);
            // The other branch reviews the button for ships that are not counting down, so a
            // landing of an earlier ship is picked up by a later pass. The last ship has no later
            // pass and checks itself on the day it lands.
            if (i == 3 && IsReturned(3) && !IsStoryDay(day, true)) {
                sourceManager->UpdateSourceText();
                ShowArrivedButton(true);
            }
        } else {
            sourceManager->UpdateSourceText();
            // This also hides the button. A ship waiting on day 70 is held back, and since its
            // entries stay at 0 and 1, the call on day 71 shows it.
            ShowArrivedButton(AnyReturned() && !IsStoryDay(day, false));
        }
    }
}

void ShipYard::ShipArrivedPanelOpen() {
    ShowArrivedButton(false);
    // The order must match the ship indexes, as k picks both the ship and its conversation.
    const ConversationAsset* conversations[4] = {LondonKullanımda, NewYorkKullanımda,
                                                 ParisKullanımda, İstanbulKullanımda};
    for (std::size_t k = 0; k < 4; ++k) {
        if (!IsReturned(k) || IsStoryDay(sourceManager->Time, false)) continue;
        // The event card is put away before the conversation starts; PanelManager remembers that
        // one was on show and can bring it back. The ship's state is left alone here, so it still
        // counts as returned until the panel closes.
        panelManager->RemovePanel();
        platformController->EffectMainStory();
        if (conversationPlayer != nullptr && conversations[k] != nullptr) {
            conversationPlayer->StartConversation(*conversations[k]);
        }
    }
}

void ShipYard::ShipArrivedPanelClose() {
    for (std::size_t k = 0; k < 4; ++k) {
        if (!IsReturned(k)) continue;
        GörevdekiShip -= 1;
        // State 2 ends the returned condition, so a second close does not lower the count again
        // for the same ship.
        ShipGittiMi[k] = 2;
        services().store.SetInt(keys::Indexed(keys::ShipGittiMi, static_cast<int>(k)), 2);
        sourceManager->UpdateSourceText();
    }
    for (std::size_t i = 0; i < SendButtons.size() && i < ShipGittiMi.size(); ++i) {
        // Lifts the general lock only for cities never sent to; those in state 1 or 2 are passed
        // over.
        if (ShipGittiMi[i] == 0) SendButtons[i]->SetInteractable(true);
    }
}

void ShipYard::ShipValuesSetYedek() {
    SaveStore& store = services().store;
    for (std::size_t i = 0; i < ShipReturnTime.size(); ++i) {
        const int index = static_cast<int>(i);
        store.SetInt(keys::Backup(keys::Indexed(keys::ShipReturnTime, index)), ShipReturnTime[i]);
        store.SetInt(keys::Backup(keys::Indexed(keys::ShipGittiMi, index)),
                     i < ShipGittiMi.size() ? ShipGittiMi[i] : 0);
    }
    store.Flush();
}

void ShipYard::ShipValuesGetYedek() {
    SaveStore& store = services().store;
    for (std::size_t i = 0; i < ShipReturnTimeText.size() && i < ShipReturnTime.size(); ++i) {
        const int index = static_cast<int>(i);
        // The backup is read into memory only; the primary keys are not rewritten here.
        ShipReturnTime[i] = store.GetInt(keys::Backup(keys::Indexed(keys::ShipReturnTime, index)));
        ShipGittiMi[i] = store.GetInt(keys::Backup(keys::Indexed(keys::ShipGittiMi, index)));
        UpdateTexts(index);
        ArrivalCheck();
    }
    const bool full = GörevdekiShip == MaxShip;
    for (PushButton* button : SendButtons) button->SetInteractable(!full);
}

Routine ShipYard::WaitAndRemove() {
    // Only this routine is suspended for the second, so the text is looked up again afterwards.
    co_await WaitForSeconds(1.0);
    if (sourceManager->NotEnoughSourceText != nullptr) {
        sourceManager->NotEnoughSourceText->owner().SetActive(false);
    }
}

}  // namespace hope
