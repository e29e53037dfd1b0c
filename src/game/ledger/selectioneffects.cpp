#include "game/ledger/selectioneffects.h"

#include <limits>

#include "colony/ChoiceRules.h"
#include "game/deck/PanelManager.h"
#include "game/economy/WorkersPanel.h"
#include "game/ledger/SourceManager.h"
#include "game/saving/Haptics.h"
#include "game/scenery/PlatformController.h"
#include "game/story/MainStoryManager.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/SoundPlayer.h"
#include "platform/TextLabel.h"
#include "platform/Timers.h"
#include "platform/ValueSlider.h"
#include "platform/Wiring.h"

namespace hope {

void selectioneffects::CheckWiring() const {
    Wiring("selectioneffects")
        .Needs("sourceManager", sourceManager)
        .Needs("panelManager", panelManager)
        .Needs("workersPanel", workersPanel)
        .Needs("mainStoryManager", mainStoryManager)
        .Needs("platformController", platformController)
        .Needs("audiosource", audiosource)
        .Check();
}

CardEffects selectioneffects::Option(int choice) const {
    if (choice == 1) {
        return {ironEffect1,
                WaterEffect1,
                OilEffect1,
                FoodEffect1,
                HopeEffect1,
                RichAndPoorEffect1,
                AdultPopulationEffect1,
                ChildPopulationEffect1};
    }
    return {ironEffect2,
            WaterEffect2,
            OilEffect2,
            FoodEffect2,
            HopeEffect2,
            RichAndPoorEffect2,
            AdultPopulationEffect2,
            ChildPopulationEffect2};
}

void selectioneffects::Choose(int choice) {
    SourceManager& s = *sourceManager;
    if (choice != 1 && choice != 2) {
        s.UpdateSourceText();
        return;
    }
    const CardEffects option = Option(choice);
    // Hope goes no further than its bar; without a bar, as far as the option takes it.
    const float hopeCeiling =
        s.HopeBar != nullptr ? s.HopeBar->MaxValue() : std::numeric_limits<float>::infinity();
    const rules::Choice outcome = rules::ChooseOption(s.colony, option, hopeCeiling);
    if (outcome == rules::Choice::Refused) {
        const StockChange asked = rules::StocksAsked(option);
        s.ShowNotEnoughNotice(asked.iron, asked.water, asked.oil, asked.food);
        StartRoutine(WaitAndRemove());
        s.UpdateSourceText();
        return;
    }
    if (outcome == rules::Choice::PaidOnce) services().log.Message("Normal kaynak tüketimi");
    if (outcome == rules::Choice::PaidTwice) services().log.Message("2X kaynak tüketimi");
    panelManager->Answered(owner(), choice);

    haptics::Choice(services());
    NextDay();
}

bool selectioneffects::CanPay(int choice) const {
    return rules::CanPay(sourceManager->colony.ledger, rules::StocksAsked(Option(choice)));
}

bool selectioneffects::MayLetPass() const {
    return rules::MayLetPass(sourceManager->colony.ledger, Option(1), Option(2));
}

void selectioneffects::WaitADay() {
    // Only for a card the colony cannot answer either way: any other is answered.
    if (!MayLetPass()) return;
    panelManager->Answered(owner(), 0);
    NextDay();
}

void selectioneffects::NextDay() {
    SourceManager& s = *sourceManager;
    // A new card every day, the day before an episode too: the episode puts it away and
    // brings its own, and the card that came after the episode is not shown twice.
    // The card is tomorrow's: what it asks is asked of the day it is answered on.
    panelManager->NextPanelForDay(static_cast<int>(s.Time) + 1);
    platformController->EfectManager();
    if (audiosource != nullptr) audiosource->PlayOneShot(CardSkipSound);
    s.days();
    mainStoryManager->MainStoryTime();
    s.laborPop();
    for (ValueSlider* slider : workersPanel->slider) slider->SetMaxValue(s.LaborPopulation);
    s.PreviousSourceNewSource();
    for (int i = 0; i < 4; ++i) workersPanel->UpdateSliderValues(i);
    s.UpdateSourceText();
}

Routine selectioneffects::WaitAndRemove() {
    return HideAfter(sourceManager->NotEnoughSourceText->owner(), 1.0);
}

}  // namespace hope
