/*
 * Sends ships to the cities, counts their days at sea and brings the player what they return with.
 * A send goes through SendToMission to UpdateResources, where the rules charge the price;
 * ShipReturn then counts each day and shows the arrival button when the rules ring the bell.
 * Opening the arrival starts the city's conversation, and ShipArrivedPanelClose ends the missions
 * of the returned ships. The fleet inside the colony is the shared state, and each city's part of
 * it is kept in the store as rows, in a current and a backup set.
 */
#include "game/economy/ShipYard.h"

#include "colony/ArrivalRules.h"
#include "colony/EconomyRules.h"
#include "colony/SaveKeys.h"
#include "game/deck/PanelManager.h"
#include "game/ledger/SourceManager.h"
#include "game/saving/ConversationProgress.h"
#include "game/saving/SavedRows.h"
#include "game/scenery/PlatformController.h"
#include "platform/ConversationPlayer.h"
#include "platform/LanguageSetting.h"
#include "platform/Log.h"
#include "platform/PushButton.h"
#include "platform/SaveStore.h"
#include "platform/SceneObject.h"
#include "platform/SoundPlayer.h"
#include "platform/TextLabel.h"
#include "platform/Timers.h"
#include "platform/Wiring.h"

namespace hope {

void ShipYard::CheckWiring() const {
    // The cities' conversations are content, not links: a content set without one builds,
    // and that ship ties up without words.
    Wiring("ShipYard")
        .Needs("sourceManager", sourceManager)
        .Needs("panelManager", panelManager)
        .Needs("platformController", platformController)
        .Needs("playerData", playerData)
        .NeedsAll("SendButtons", SendButtons, Colony::kCities)
        .NeedsAll("ShipReturnTimeText", ShipReturnTimeText, Colony::kCities)
        .Needs("ShipArrivedButton", ShipArrivedButton)
        .Needs("MaxShipText", MaxShipText)
        .Needs("GörevdekiShipText", GörevdekiShipText)
        .Needs("audioSource", audioSource)
        .Needs("conversationPlayer", conversationPlayer)
        .Needs("progress", progress)
        .Check();
}

// These members refer to the colony's own fleet, so loading a row or applying a rule is seen here
// at once. They are bound through fleet, which must stay declared before them.
ShipYard::ShipYard(Colony& colony)
    : colony(colony),
      fleet(colony.fleet),
      GörevdekiShip(fleet.GörevdekiShip),
      MaxShip(fleet.MaxShip),
      ShipReturnTime(fleet.ShipReturnTime),
      ShipGittiMi(fleet.ShipGittiMi) {}

bool ShipYard::IsReturned(std::size_t i) const {
    return rules::IsReturned(fleet, i);
}

bool ShipYard::AnyReturned() const {
    return rules::AnyReturned(fleet);
}

void ShipYard::ShowArrivedButton(bool shown) {
    if (ShipArrivedButton != nullptr) ShipArrivedButton->owner().SetActive(shown);
}

// Can only show the button, never hide it. That lets it be called once per city without a later
// call undoing an earlier one, but a caller who wants a clean start must hide the button first.
void ShipYard::ArrivalCheck() {
    if (rules::BellRings(fleet, sourceManager->Time)) ShowArrivedButton(true);
}

void ShipYard::SetSendable(std::size_t city, bool open) {
    if (city < SendButtons.size()) SendButtons[city]->SetInteractable(open);
}

// Saving and loading walk the same list of rows from CityRows, so what is written for a city is
// what is read back. The backup flag chooses which of the two sets is meant.
void ShipYard::SaveMission(std::size_t i, bool backup) {
    for (const IndexedRow& row : CityRows(colony, i, backup)) WriteRow(services().store, row);
}

void ShipYard::LoadMission(std::size_t i, bool backup) {
    for (const IndexedRow& row : CityRows(colony, i, backup)) ReadRow(services().store, row);
}

void ShipYard::SaveMissions(bool backup) {
    for (std::size_t i = 0; i < ShipReturnTime.size(); ++i) SaveMission(i, backup);
}

// The choice holds until the next call: a change of language alone does not swap the
// conversations.
void ShipYard::UseLanguage() {
    // Any language but Turkish hears the English conversations, as every other text.
    const bool turkish = services().language.Language() == "Turkish";
    LondonKullanımda = turkish ? London : LondonEn;
    NewYorkKullanımda = turkish ? NewYork : NewYorkEn;
    ParisKullanımda = turkish ? Paris : ParisEn;
    İstanbulKullanımda = turkish ? İstanbul : İstanbulEn;
}

void ShipYard::Start() {
    SaveStore& store = services().store;
    LanguageSetting& language = services().language;
    // The saved language has to be set before UseLanguage asks for it.
    language.SetLanguage(store.GetString(keys::LocalizationSetting));
    UseLanguage();

    ShowArrivedButton(false);
    for (std::size_t i = 0; i < ShipReturnTimeText.size() && i < ShipReturnTime.size(); ++i) {
        const int index = static_cast<int>(i);
        // The city's rows are loaded before its text is drawn and the bell is checked, since both
        // read the fleet.
        LoadMission(i, false);
        UpdateTexts(index);
        ArrivalCheck();
        if (ShipGittiMi[i] == 2 && i < SendButtons.size()) SendButtons[i]->SetInteractable(false);
    }
    GörevdekiShip = store.GetInt(keys::GörevdekiShip);
    // Comes last, after the missions and the saved count of ships away are back in the fleet it
    // judges.
    rules::CloseSendsWhenFull(fleet, [this](std::size_t i, bool open) { SetSendable(i, open); });
}

// A full fleet ends the tap without a notice. Otherwise cities 0 to 3 go on to payment, and the
// closing rule runs afterwards even when the ship was refused, as it looks only at the fleet.
void ShipYard::SendToMission(int index) {
    if (rules::FleetFull(fleet)) return;
    if (index >= 0 && index <= 3) {
        const StockChange price = rules::ShipPrice();
        const auto whole = [](float change) { return static_cast<int>(change); };
        UpdateResources(whole(price.iron), whole(price.water), whole(price.oil), whole(price.food),
                        index);
    }
    rules::CloseSendsWhenFull(fleet, [this](std::size_t i, bool open) { SetSendable(i, open); });
}

void ShipYard::UpdateResources(int ironCost, int waterCost, int oilCost, int foodCost, int index) {
    SourceManager& s = *sourceManager;
    const auto change = [](int cost) { return static_cast<float>(cost); };
    const StockChange price{change(ironCost), change(waterCost), change(oilCost), change(foodCost)};
    // Charges and sends in one step. A refusal leaves before the bell, the conversation progress
    // and the save, so only the notice appears, for one second.
    if (!rules::SendShip(colony, index, price)) {
        s.ShowNotEnoughNotice(price.iron, price.water, price.oil, price.food);
        StartRoutine(WaitAndRemove());
        return;
    }
    const std::size_t i = static_cast<std::size_t>(index);
    if (audioSource != nullptr) audioSource->PlayOneShot(ShipBellSound);
    // A new homecoming: its conversation begins at the start.
    if (progress != nullptr) progress->ForgetCity(index);
    if (i < SendButtons.size()) SendButtons[i]->SetInteractable(false);
    UpdateTexts(index);
    s.PreviousSourceNewSource();
    s.UpdateSourceText();
    SaveMissions(false);
    // One flush covers the rows of all cities written just before.
    services().store.Flush();
}

// Redraws one city's return time and the two fleet counts. A negative index becomes a huge
// unsigned number and fails the bounds check, so then only the counts are drawn.
void ShipYard::UpdateTexts(int index) {
    const std::size_t i = static_cast<std::size_t>(index);
    if (i < ShipReturnTimeText.size() && i < ShipReturnTime.size()) {
        if (returnShown_.size() < ShipReturnTimeText.size())
            returnShown_.resize(ShipReturnTimeText.size());
        returnShown_[i].Show(ShipReturnTimeText[i], ShipReturnTime[i]);
    }
    maxShown_.Show(MaxShipText, MaxShip);
    awayShown_.Show(GörevdekiShipText, GörevdekiShip);
}

void ShipYard::UpdateAllTexts() {
    if (ShipReturnTimeText.empty()) return;
    // Must come before the loop: this call grows returnShown_ to the number of labels, and the
    // loop indexes it without checking. It also draws city 0 and the counts, which is why the loop
    // starts at 1.
    UpdateTexts(0);
    for (std::size_t i = 1; i < ShipReturnTimeText.size() && i < ShipReturnTime.size(); ++i)
        returnShown_[i].Show(ShipReturnTimeText[i], ShipReturnTime[i]);
}

void ShipYard::ShipReturn() {
    const float day = sourceManager->Time;
    for (std::size_t i = 0; i < ShipReturnTime.size(); ++i) {
        const bool counted = rules::ShipDayAtSea(fleet, i);
        sourceManager->UpdateSourceText();
        if (counted) SaveMission(i, false);
        // The button's present state is handed to the rule for each city in turn. If city 1 rings
        // the bell, the rule is told so when it judges city 2; without that, the answer for the
        // last city would be given blind to the others.
        const bool shown = ShipArrivedButton != nullptr && ShipArrivedButton->owner().ActiveSelf();
        ShowArrivedButton(rules::BellAfterDayAtSea(fleet, i, counted, day, shown));
    }
}

// Goes through all four cities, because more than one ship can be heard on the same day. A city
// without a conversation is closed on the spot, while the others keep their mission open until
// ShipArrivedPanelClose.
void ShipYard::ShipArrivedPanelOpen() {
    ShowArrivedButton(false);
    const ConversationAsset* conversations[4] = {LondonKullanımda, NewYorkKullanımda,
                                                 ParisKullanımda, İstanbulKullanımda};
    for (std::size_t k = 0; k < 4; ++k) {
        if (!rules::HeardToday(fleet, k, sourceManager->Time)) continue;
        if (conversationPlayer == nullptr || conversations[k] == nullptr) {
            // Nobody to tell what the ship brought: it ties up, and the card on the table
            // stays, as on the day of an episode that is not there.
            services().log.Warning("No conversation for the ship back from mission " +
                                   std::to_string(k));
            CloseMission(k);
            continue;
        }
        panelManager->RemovePanel();
        platformController->EffectMainStory();
        // A reward already paid before the game closed is not paid again.
        if (progress != nullptr) {
            progress->BeginCity(*conversations[k], static_cast<int>(k));
        } else {
            conversationPlayer->StartConversation(*conversations[k]);
        }
    }
}

// Goes by which ships have returned, not by today's arrivals as the opening does.
void ShipYard::ShipArrivedPanelClose() {
    for (std::size_t k = 0; k < 4; ++k) {
        if (IsReturned(k)) CloseMission(k);
    }
}

void ShipYard::CloseMission(std::size_t k) {
    rules::CloseMission(fleet, k);
    // Only the second of the city's rows is written, picked by its position, so the order of rows
    // in CityRows must not change without this line.
    WriteRow(services().store, CityRows(colony, k, false)[1]);
    if (progress != nullptr) progress->ForgetCity(static_cast<int>(k));
    sourceManager->UpdateSourceText();
    // Runs after the rule has closed the mission, so the ship just tied up is judged by its new
    // state.
    rules::OpenSendsOfShipsAtHome(fleet,
                                  [this](std::size_t i, bool open) { SetSendable(i, open); });
}

void ShipYard::ShipValuesSetYedek() {
    SaveMissions(true);
    services().store.Flush();
}

// Brings the fleet back from the backup rows. The current rows in the store are not rewritten
// here.
void ShipYard::ShipValuesGetYedek() {
    for (std::size_t i = 0; i < ShipReturnTimeText.size() && i < ShipReturnTime.size(); ++i) {
        const int index = static_cast<int>(i);
        LoadMission(i, true);
        UpdateTexts(index);
    }
    // The notice of a ship of the lost game goes with it.
    ShowArrivedButton(false);
    // Rings again only if the restored fleet calls for it, which is why it follows both the
    // loading and the hiding.
    ArrivalCheck();
    const bool full = GörevdekiShip == MaxShip;
    for (PushButton* button : SendButtons) button->SetInteractable(!full);
}

Routine ShipYard::WaitAndRemove() {
    return HideAfter(sourceManager->NotEnoughSourceText->owner(), 1.0);
}

}  // namespace hope
