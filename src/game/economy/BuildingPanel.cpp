/*
 * Puts the colony's construction state on screen and turns taps and day steps into changes of it.
 * A tap goes through İnşaEt, which fetches the price, to ChangeSources, where the rules accept or
 * refuse the order; each day step goes through İnşaEdildi, which redraws and, at the end of a
 * building, records it in the store. Both work on the one Construction inside the colony, reached
 * through reference members, so the rules and the panel see the same numbers. chechkBuildingPanels
 * can rebuild the buttons from that state at any time, as Start does.
 */
#include "game/economy/BuildingPanel.h"

#include "colony/EconomyRules.h"
#include "colony/SaveKeys.h"
#include "game/ledger/SourceManager.h"
#include "platform/PushButton.h"
#include "platform/SaveStore.h"
#include "platform/SceneObject.h"
#include "platform/SoundPlayer.h"
#include "platform/TextLabel.h"
#include "platform/Timers.h"
#include "platform/Wiring.h"

namespace hope {

void BuildingPanel::CheckWiring() const {
    Wiring("BuildingPanel")
        .Needs("sourceManager", sourceManager)
        .Needs("workersPanel", workersPanel)
        .NeedsAll("AçılacakBuildingsButtons", AçılacakBuildingsButtons, 2)
        .NeedsAll("İnşaEtButtons", İnşaEtButtons, 2)
        .NeedsAll("İnşaEtButtonsText", İnşaEtButtonsText, 2)
        .Needs("BuildingTimeText", BuildingTimeText)
        .Needs("İnşaattakiBinaText", İnşaattakiBinaText)
        .Needs("MaxİnşaText", MaxİnşaText)
        .Needs("audioSource", audioSource)
        .Check();
}

namespace {

// The keys of the button's words, in the player's language.
constexpr const char* kBuild = "build.start";
constexpr const char* kInProgress = "build.inProgress";
constexpr const char* kBuilt = "build.done";

}  // namespace

// The number members are references into colony.construction, not copies: what the rules change
// there is what UpdateTexts prints. They are bound through the construction member, so that member
// has to stay declared before them in the class.
BuildingPanel::BuildingPanel(Colony& colony)
    : colony(colony),
      construction(colony.construction),
      İnşaattakiBina(construction.İnşaattakiBina),
      Maxİnşa(construction.Maxİnşa),
      BuildingTime(construction.BuildingTime),
      İnşaatNaşladıMı(construction.İnşaatNaşladıMı),
      LimanİnşaEdildiMi(construction.LimanİnşaEdildiMi),
      ÜniversiteİnşaEdildiMi(construction.ÜniversiteİnşaEdildiMi) {}

void BuildingPanel::SetCaption(std::size_t index, const char* caption) {
    if (index < İnşaEtButtonsText.size()) İnşaEtButtonsText[index]->SetLocalizationKey(caption);
}

void BuildingPanel::SetBuildable(std::size_t index, bool buildable) {
    if (index < İnşaEtButtons.size()) İnşaEtButtons[index]->SetInteractable(buildable);
}

// State 0 offers the building, 1 is under way, 2 is finished. The access buttons are all hidden
// first, so only a building in state 2 gets its own shown again.
void BuildingPanel::chechkBuildingPanels() {
    for (PushButton* access : AçılacakBuildingsButtons) access->owner().SetActive(false);
    const std::int32_t states[2] = {LimanİnşaEdildiMi, ÜniversiteİnşaEdildiMi};
    for (std::size_t i = 0; i < 2; ++i) {
        // A state the game does not know leaves the button as it is.
        if (states[i] < 0 || states[i] > 2) continue;
        SetBuildable(i, rules::MayBeginBuilding(states[i]));
        if (states[i] == 0) {
            SetCaption(i, kBuild);
        } else if (states[i] == 1) {
            SetCaption(i, kInProgress);
        } else {
            if (i < AçılacakBuildingsButtons.size())
                AçılacakBuildingsButtons[i]->owner().SetActive(true);
            SetCaption(i, kBuilt);
        }
    }
    UpdateTexts();
}

// Takes 0 for the harbour and 1 for the university; any other index, or a busy slot, orders
// nothing. The closing rule below runs in either case, after the order, so it judges the slot as
// the tap left it.
void BuildingPanel::İnşaEt(int index) {
    if (rules::BuildingSlotFree(construction) && (index == 0 || index == 1)) {
        const StockChange price = rules::BuildingPrice(index);
        // The price passes through whole numbers on its way to ChangeSources, which turns it back
        // into floats: a price of 12.5 would be charged as 12.
        const auto whole = [](float change) { return static_cast<int>(change); };
        ChangeSources(whole(price.iron), whole(price.water), whole(price.oil), whole(price.food),
                      index);
    }
    rules::CloseBuildingsWhenFull(construction, [this](int i, bool open) {
        SetBuildable(static_cast<std::size_t>(i), open);
    });
}

void BuildingPanel::ChangeSources(int İronEffect, int WaaterEffect, int OilEffect, int FoodEffect,
                                  int index) {
    SourceManager& s = *sourceManager;
    const auto change = [](int effect) { return static_cast<float>(effect); };
    const StockChange price{change(İronEffect), change(WaaterEffect), change(OilEffect),
                            change(FoodEffect)};
    // BeginBuilding decides and acts in one call. On false the method leaves before caption, sound
    // and texts are touched, and the notice is put away by the routine a second later.
    if (!rules::BeginBuilding(colony, index, price)) {
        s.ShowNotEnoughNotice(price.iron, price.water, price.oil, price.food);
        StartRoutine(WaitAndRemove());
        return;
    }
    const std::size_t i = static_cast<std::size_t>(index);
    SetBuildable(i, false);
    SetCaption(i, kInProgress);
    if (audioSource != nullptr) audioSource->PlayOneShot(constructionSound);
    SetBuildable(i, false);
    UpdateTexts();
    s.UpdateSourceText();
}

// The rules do the counting and report it in three steps: whether a day was counted at all,
// whether it was the last one, and which building it finished. An uncounted day redraws nothing.
void BuildingPanel::İnşaEdildi() {
    const rules::BuildingDay day = rules::BuildingDayPasses(construction);
    if (!day.counted) return;
    UpdateTexts();
    if (!day.ended) return;
    const auto finish = [&](std::size_t index, const char* key) {
        SetBuildable(index, false);
        if (index < AçılacakBuildingsButtons.size())
            AçılacakBuildingsButtons[index]->owner().SetActive(true);
        SetCaption(index, kBuilt);
        // The 2 written here is the same finished state that chechkBuildingPanels reads.
        services().store.SetInt(key, 2);
    };
    if (day.finished[0]) finish(0, keys::LimanİnşaEdildiMi);
    if (day.finished[1]) finish(1, keys::ÜniversiteİnşaEdildiMi);
    // Goes over both buildings, so the one that was not just finished also gets its button and
    // caption from its own state.
    chechkBuildingPanels();
    UpdateTexts();
}

void BuildingPanel::UpdateTexts() {
    if (BuildingTimeText != nullptr) BuildingTimeText->SetText(std::to_string(BuildingTime));
    if (İnşaattakiBinaText != nullptr) İnşaattakiBinaText->SetText(std::to_string(İnşaattakiBina));
    if (MaxİnşaText != nullptr) MaxİnşaText->SetText(std::to_string(Maxİnşa));
}

Routine BuildingPanel::WaitAndRemove() {
    return HideAfter(sourceManager->NotEnoughSourceText->owner(), 1.0);
}

}  // namespace hope
