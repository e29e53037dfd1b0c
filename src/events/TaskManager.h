#pragma once

#include <string>
#include <vector>

#include "platform/SceneComponent.h"

namespace hope {

class PanelController;
class SourceManager;
class TextLabel;

// The task text: seven stages, each reached on its goal day.
class TaskManager : public SceneComponent {
  public:
    static constexpr int kGoalDays[7] = {0, 30, 70, 110, 150, 190, 240};

    SourceManager* sourceManager = nullptr;
    // Explains the task (explanation 4) the first time it moves on from the first.
    PanelController* panelController = nullptr;
    TextLabel* TaskText = nullptr;
    std::vector<std::string> TaskList;
    std::vector<std::string> TaskListEn;
    std::vector<std::string> TaskListKullanımda;
    std::vector<bool> TaskCompleted;

    void Start() override;

    void Task();
    void CheckTaskComplete(float Currentpopulation, float GoalPopulation, int taskIndex);
};

}  // namespace hope
