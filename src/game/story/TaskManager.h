#pragma once

#include <string>
#include <vector>

#include "colony/TaskRules.h"
#include "platform/Colour.h"
#include "platform/Routine.h"
#include "platform/SceneComponent.h"

namespace hope {

class PanelController;
class SourceManager;
class TextLabel;

// The task text: seven stages, each reached on its goal day. A stage may first ask deeds
// of the colony (everybody at work, the harbour begun, a ship sent); each ticks as soon as
// it is done and the next shows, and the stage's own text follows the last. Nothing of it
// is saved: a continued game measures the deeds again on the colony as it stands.
class TaskManager : public SceneComponent {
  public:
    // Stops the scene's build, naming them, if links it cannot work without were not made.
    void CheckWiring() const override;

    static constexpr const int (&kGoalDays)[rules::kTaskStages] = rules::kStageDays;
    // How long a done deed stays in view, ticked, before the next task replaces it.
    static constexpr double kTickSeconds = 1.5;
    static constexpr const char* kTick = "✓ ";
    // A done deed shows in the green of a gain while it is ticked.
    static constexpr Colour kDoneColour{0.50f, 0.92f, 0.55f, 1.0f};

    struct Deed {
        int stage = 0;
        // One of the deeds the content may ask: "everyoneWorks", "harbourBuilt", "shipSent".
        std::string done;
        std::string turkish, english;
    };

    SourceManager* sourceManager = nullptr;
    // Explains the task (explanation 4) the first time it moves on from the first.
    PanelController* panelController = nullptr;
    TextLabel* TaskText = nullptr;
    std::vector<std::string> TaskList;
    std::vector<std::string> TaskListEn;
    std::vector<std::string> TaskListKullanımda;
    std::vector<bool> TaskCompleted;
    std::vector<Deed> Deeds;
    // Per deed: done in this run of the scene.
    std::vector<bool> DeedDone;

    void Start() override;
    // Takes the tasks of the current language and tells the current one in it.
    void UseLanguage();

    void Task();
    // No task reached yet, for a game taken back to its first day.
    void Reset();
    void CheckTaskComplete(float Currentpopulation, float GoalPopulation, int taskIndex);

  private:
    int HighestStage() const;
    // The deed of the current stage on show, or -1 when the stage's own text is.
    int CurrentDeed() const;
    bool IsDone(const Deed& deed) const;
    void CheckDeeds();
    std::string TextOf(const Deed& deed) const;
    void ShowCurrent();
    Routine NextAfterTick();
    // Puts a tick in view by, giving the line back its own colour.
    void EndTick();

    int shownDeed_ = -1;
    Routine ticking_;
    bool ticked_ = false;
    Colour ownColour_;
};

}  // namespace hope
