#include "core/selectioneffects.h"

#include "core/SourceManager.h"
#include "economy/WorkersPanel.h"
#include "events/PanelManager.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/SoundPlayer.h"
#include "platform/TextLabel.h"
#include "platform/ValueSlider.h"
#include "story/MainStoryManager.h"
#include "story/PlatformController.h"

namespace hope {

bool selectioneffects::IsEpisodeDay(float day) {
    for (float episode : {30.0f, 70.0f, 110.0f, 150.0f, 190.0f, 240.0f, 300.0f}) {
        if (day == episode) return true;
    }
    return false;
}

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

    const float newIron = s.iron + ironEffect;
    const float newWater = s.Water + waterEffect;
    const float newOil = s.Oil + oilEffect;
    const float newFood = s.Food + foodEffect;
    if (newIron < 0 || newWater < 0 || newOil < 0 || newFood < 0) {
        if (s.NotEnoughSourceText != nullptr) s.NotEnoughSourceText->owner().SetActive(true);
        StartRoutine(WaitAndRemove());
        s.UpdateSourceText();
        return;
    }
    // The day of the first episode still counts single: doubling begins after it.
    if (s.Time <= 30) {
        s.iron = newIron;
        s.Water = newWater;
        s.Oil = newOil;
        s.Food = newFood;
        services().log.Message("Normal kaynak tüketimi");
    } else {
        const float doubledIron = s.iron + 2 * ironEffect;
        const float doubledWater = s.Water + 2 * waterEffect;
        const float doubledOil = s.Oil + 2 * oilEffect;
        const float doubledFood = s.Food + 2 * foodEffect;
        if (doubledIron >= 0 && doubledWater >= 0 && doubledOil >= 0 && doubledFood >= 0) {
            s.iron = doubledIron;
            s.Water = doubledWater;
            s.Oil = doubledOil;
            s.Food = doubledFood;
            services().log.Message("2X kaynak tüketimi");
        }
    }
    s.Hope += 2 * hopeEffect;
    s.RichAndPoor += 2 * balanceEffect;
    if (s.HopeBar != nullptr && s.Hope > s.HopeBar->MaxValue()) s.Hope = s.HopeBar->MaxValue();
    if (s.AdultPopulation + adultEffect >= 0) s.AdultPopulation += adultEffect;
    if (s.ChildPopulation + childEffect >= 0) s.ChildPopulation += childEffect;

    if (!IsEpisodeDay(s.Time)) {
        panelManager->NextPanel();
        platformController->EfectManager();
    }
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
    co_await WaitForSeconds(1.0);
    if (sourceManager->NotEnoughSourceText != nullptr) {
        sourceManager->NotEnoughSourceText->owner().SetActive(false);
    }
}

}  // namespace hope
