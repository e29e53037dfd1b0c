#include "core/selectioneffects.h"

#include "core/SourceManager.h"
#include "economy/WorkersPanel.h"
#include "events/PanelManager.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/SoundPlayer.h"
#include "platform/TextLabel.h"
#include "platform/Timers.h"
#include "platform/ValueSlider.h"
#include "story/MainStoryManager.h"
#include "story/PlatformController.h"

namespace hope {

void selectioneffects::Choose(int choice) {
    SourceManager& s = *sourceManager;
    if (choice != 1 && choice != 2) {
        s.UpdateSourceText();
        return;
    }
    const bool first = choice == 1;
    const float ironEffect = first ? ironEffect1 : ironEffect2;
    const float waterEffect = first ? WaterEffect1 : WaterEffect2;
    const float oilEffect = first ? OilEffect1 : OilEffect2;
    const float foodEffect = first ? FoodEffect1 : FoodEffect2;
    const float hopeEffect = first ? HopeEffect1 : HopeEffect2;
    const float balanceEffect = first ? RichAndPoorEffect1 : RichAndPoorEffect2;
    const float adultEffect = first ? AdultPopulationEffect1 : AdultPopulationEffect2;
    const float childEffect = first ? ChildPopulationEffect1 : ChildPopulationEffect2;

    if (!s.CanPay(ironEffect, waterEffect, oilEffect, foodEffect)) {
        s.ShowNotEnoughNotice(ironEffect, waterEffect, oilEffect, foodEffect);
        StartRoutine(WaitAndRemove());
        s.UpdateSourceText();
        return;
    }
    // The day of the first episode still counts single: doubling begins after it.
    if (s.Time <= 30) {
        s.Pay(ironEffect, waterEffect, oilEffect, foodEffect);
        services().log.Message("Normal kaynak tüketimi");
    } else if (s.CanPay(2 * ironEffect, 2 * waterEffect, 2 * oilEffect, 2 * foodEffect)) {
        s.Pay(2 * ironEffect, 2 * waterEffect, 2 * oilEffect, 2 * foodEffect);
        services().log.Message("2X kaynak tüketimi");
    }
    s.Hope += 2 * hopeEffect;
    s.RichAndPoor += 2 * balanceEffect;
    if (s.HopeBar != nullptr && s.Hope > s.HopeBar->MaxValue()) s.Hope = s.HopeBar->MaxValue();
    if (s.AdultPopulation + adultEffect >= 0) s.AdultPopulation += adultEffect;
    if (s.ChildPopulation + childEffect >= 0) s.ChildPopulation += childEffect;
    panelManager->Answered(owner(), choice);

    NextDay();
}

bool selectioneffects::CanPay(int choice) const {
    // Every number but 1 reads option 2, so callers have to pass 1 or 2.
    const bool first = choice == 1;
    return sourceManager->CanPay(
        first ? ironEffect1 : ironEffect2, first ? WaterEffect1 : WaterEffect2,
        first ? OilEffect1 : OilEffect2, first ? FoodEffect1 : FoodEffect2);
}

void selectioneffects::WaitADay() {
    // Only for a card the colony cannot answer either way: any other is answered.
    if (CanPay(1) || CanPay(2)) return;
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
