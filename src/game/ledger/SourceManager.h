#pragma once

#include <array>
#include <string>
#include <vector>

#include "colony/Colony.h"
#include "game/ledger/NumberDisplay.h"
#include "game/ledger/StockNames.h"
#include "platform/Routine.h"
#include "platform/SceneComponent.h"
#include "platform/SoundClip.h"

namespace hope {

class BuildingPanel;
class ShipYard;
class WorkersPanel;
class PlatformController;
class TaskManager;
class PlayerData;
class MainStoryManager;
class LawButtonsFunctions;
class PanelManager;
class PanelController;
class PriceTags;
class TextLabel;
class ValueSlider;
class SceneObject;
class SoundPlayer;

// The colony ledger: the settlement's numbers, the colony's own held by reference, and their
// displays.
// Everything that changes a number calls UpdateSourceText() afterwards, which rewrites
// the displays, checks for game over, moves the tasks on and saves the game.
class SourceManager : public SceneComponent {
  public:
    explicit SourceManager(Colony& colony);

    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    BuildingPanel* buildingPanel = nullptr;
    ShipYard* shipYard = nullptr;
    WorkersPanel* workersPanel = nullptr;
    PlatformController* platformController = nullptr;
    TaskManager* taskmanager = nullptr;
    PlayerData* playerData = nullptr;
    MainStoryManager* mainStoryManager = nullptr;
    LawButtonsFunctions* lawButtonsFunctions = nullptr;
    PanelManager* panelManager = nullptr;
    PanelController* panelController = nullptr;
    // Weighs every purchase's price against the stores at each refresh; none in a scene
    // without purchases.
    PriceTags* priceTags = nullptr;

    TextLabel* TimeText = nullptr;
    TextLabel* ironText = nullptr;
    TextLabel* WaterText = nullptr;
    TextLabel* OilText = nullptr;
    TextLabel* FoodText = nullptr;
    TextLabel* TimeGerisayımText = nullptr;
    TextLabel* previousironText = nullptr;
    TextLabel* previousWaterText = nullptr;
    TextLabel* previousOilText = nullptr;
    TextLabel* previousFoodText = nullptr;
    TextLabel* previousPopulationText = nullptr;
    TextLabel* PopulationText = nullptr;
    TextLabel* AdultPopulationText = nullptr;
    TextLabel* ChildPopulationText = nullptr;
    TextLabel* LaborPopulationText = nullptr;
    TextLabel* WorkingPopulationText = nullptr;
    ValueSlider* HopeBar = nullptr;
    // Hope's number beside its bar, as the bar shows it: from 0 to 100.
    TextLabel* HopeText = nullptr;
    ValueSlider* RichAndPoorBar = nullptr;

    // The colony's numbers: its own fields, under the names the saves and the
    // scripts know them by.
    Colony& colony;
    float& Time;
    float& TimeGeriSayım;
    float& iron;
    float& previousIron;
    float& Water;
    float& previousWater;
    float& Oil;
    float& previousOil;
    float& Food;
    float& previousFood;
    // Where the balance stands in a new game, halfway between the two ends.
    static constexpr float kNewGameBalance = Colony::Ledger::kNewGameBalance;

    float& Hope;
    float& RichAndPoor;
    float& Population;
    float& previousPopulation;
    float& AdultPopulation;
    float& ChildPopulation;
    float& LaborPopulation;
    float& FirstEnterTheGame;
    float& childWorkers;
    float& ExtraWorkTime;
    float& LessFoodTime;

    TextLabel* NotEnoughSourceText = nullptr;
    SceneObject* GameOverPnl = nullptr;
    std::vector<std::string> İlkGelenlerÖldürmeCümleleri;
    std::vector<std::string> FinansörlerÖldürmeCümleleri;
    std::vector<std::string> MoralBittiÖldürmeCümleleri;
    std::vector<std::string> İlkGelenlerÖldürmeCümleleri_En;
    std::vector<std::string> FinansörlerÖldürmeCümleleri_En;
    std::vector<std::string> MoralBittiÖldürmeCümleleri_En;
    std::vector<std::string> İlkGelenlerÖldürmeCümleleriKullanımda;
    std::vector<std::string> FinansörlerÖldürmeCümleleriKullanımda;
    std::vector<std::string> MoralBittiÖldürmeCümleleriKullanımda;
    TextLabel* Ölümtext = nullptr;
    // The cause in plain words, in the language on show: "gameover.cause.<FatalCause>".
    TextLabel* GameOverCauseText = nullptr;
    SoundPlayer* audioSourceCanvas = nullptr;
    std::vector<SoundPlayer*> OtheraudioSources;
    SoundClip FailMusic;
    SceneObject* loadingScreen = nullptr;

    void Start() override;
    // Builds the closing sentences in use from the current language.
    void UseLanguage();
    void Update() override;

    void UpdateSourceText();
    void days();
    // The balance bar once the balance has left its new-game value, explained the first time.
    void ShowBalanceOnceMoved();

    // Change indicators: the plain amount, and beside it a mark of its direction for eyes
    // that do not tell red from green. The mark is an object of its own under the
    // indicator's, so it shows and hides with the number; it takes the number's colour.
    static constexpr const char* kGainMark = "▲";
    static constexpr const char* kLossMark = "▼";
    struct ChangeMark {
        const TextLabel* indicator;
        TextLabel* mark;
    };
    std::vector<ChangeMark> changeMarks;
    void PreviousSource();
    void PreviousSourceNewSource();
    void CheckAndLogDifference(float previousValue, float currentValue,
                               const std::string& resourceName, TextLabel* resourceText);

    // Labour rules and event outcomes.
    void laborPop();
    void ExtraWork();
    void lessFood();
    void ShipValues(float Effect);
    void ShipValuesHopeAndPeople(float Effect);
    void ZenginleringelişiAdult(float Effect);
    void ZenginleringelişiChild(float Effect);

    // Game over and leaving the scene.
    void GameOver();
    // Why the game is lost: 0 not lost, 1 hope ran out, 2 the first settlers rose, 3 the
    // financiers rose. With hope and the balance at an end together, the balance's cause.
    int FatalCause() const;
    void AudioTrue();
    void AudioFalse();
    void skip2(const std::string& nextSceneName2);

    // Whether every stock can take its change without falling below zero; exactly zero
    // passes. The card choice, construction and the shipyard all pay this way.
    bool CanPay(float ironChange, float waterChange, float oilChange, float foodChange) const;
    // The stores that refuse their change by the same rule.
    StockFlags ShortOf(float ironChange, float waterChange, float oilChange,
                       float foodChange) const;
    void Pay(float ironChange, float waterChange, float oilChange, float foodChange);
    // Shows the not-enough notice, naming the stores that refused these changes; the
    // component that refused hides it again a second later.
    void ShowNotEnoughNotice(float ironChange, float waterChange, float oilChange,
                             float foodChange);

    // The number format of every display: 1.50k, 2.50m, 3.00b, else the plain number.
    static std::string FormatParaValue(float value);

  private:
    Routine CountDown(TextLabel* resourceText);
    Routine WaitForAnimationToFinish(std::string nextSceneName2);
    void SetWorkerSliderMaximum(float maximum);

    // The eleven numbers of the refresh, in its order.
    std::array<NumberDisplay, 11> shown_;
};

}  // namespace hope
