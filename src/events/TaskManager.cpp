/*
 * Moves the task text along as the game clock passes fixed goal days. Start picks the list for the
 * stored language and clears one done flag per task; it has to run before Task, because
 * CheckTaskComplete turns away an index that has no flag.
 */
#include "events/TaskManager.h"

#include "core/SourceManager.h"
#include "persistence/SaveKeys.h"
#include "platform/LanguageSetting.h"
#include "platform/SaveStore.h"
#include "platform/TextLabel.h"
#include "story/PanelController.h"

namespace hope {

void TaskManager::Start() {
    LanguageSetting& language = services().language;
    language.SetLanguage(services().store.GetString(keys::LocalizationSetting));
    // Any language but Turkish reads the English tasks, as every other text does.
    TaskListKullanımda = language.Language() == "Turkish" ? TaskList : TaskListEn;
    TaskCompleted.assign(TaskListKullanımda.size(), false);
}

void TaskManager::Task() {
    // Goals rise with the index, so when several fall due in one call the latest text stays on the
    // label: a first call at time 75 passes 0, 30 and 70 and ends on index 2.
    for (int i = 0; i < 7; ++i) {
        CheckTaskComplete(sourceManager->Time, static_cast<float>(kGoalDays[i]), i);
    }
}

void TaskManager::CheckTaskComplete(float Currentpopulation, float GoalPopulation, int taskIndex) {
    const std::size_t i = static_cast<std::size_t>(taskIndex);
    if (i >= TaskCompleted.size()) return;
    if (Currentpopulation >= GoalPopulation && !TaskCompleted[i]) {
        if (TaskText != nullptr && i < TaskListKullanımda.size())
            TaskText->SetText(TaskListKullanımda[i]);
        TaskCompleted[i] = true;
        // Index 0 has goal 0 and is only the opening task, so reaching it brings up no panel.
        if (taskIndex > 0 && panelController != nullptr) panelController->OpenHopeİnfoPanels(4);
    }
}

}  // namespace hope
