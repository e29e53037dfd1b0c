#include "game/story/TaskManager.h"

#include "colony/SaveKeys.h"
#include "game/economy/BuildingPanel.h"
#include "game/economy/ShipYard.h"
#include "game/economy/WorkersPanel.h"
#include "game/ledger/SourceManager.h"
#include "game/menus/PanelController.h"
#include "platform/LanguageSetting.h"
#include "platform/SaveStore.h"
#include "platform/TextLabel.h"
#include "platform/Wiring.h"

namespace hope {

void TaskManager::CheckWiring() const {
    Wiring("TaskManager")
        .Needs("sourceManager", sourceManager)
        .Needs("panelController", panelController)
        .Needs("TaskText", TaskText)
        .Check();
}

void TaskManager::Start() {
    LanguageSetting& language = services().language;
    language.SetLanguage(services().store.GetString(keys::LocalizationSetting));
    // Any language but Turkish reads the English tasks, as every other text does.
    TaskListKullanımda = language.Language() == "Turkish" ? TaskList : TaskListEn;
    TaskCompleted.assign(TaskListKullanımda.size(), false);
    DeedDone.assign(Deeds.size(), false);
    shownDeed_ = -1;
}

void TaskManager::UseLanguage() {
    TaskListKullanımda = services().language.Language() == "Turkish" ? TaskList : TaskListEn;
    // What is on show is told again in the new language; a tick in view gives way at once.
    EndTick();
    ShowCurrent();
}

void TaskManager::Task() {
    for (int i = 0; i < 7; ++i) {
        CheckTaskComplete(sourceManager->Time, static_cast<float>(kGoalDays[i]), i);
    }
    CheckDeeds();
}

void TaskManager::Reset() {
    TaskCompleted.assign(TaskListKullanımda.size(), false);
    DeedDone.assign(Deeds.size(), false);
    shownDeed_ = -1;
    EndTick();
}

void TaskManager::CheckTaskComplete(float Currentpopulation, float GoalPopulation, int taskIndex) {
    const std::size_t i = static_cast<std::size_t>(taskIndex);
    if (i >= TaskCompleted.size()) return;
    if (Currentpopulation >= GoalPopulation && !TaskCompleted[i]) {
        TaskCompleted[i] = true;
        // A new stage puts by whatever the last one still showed, a tick included, and
        // asks none of its deeds that the colony has done already.
        EndTick();
        shownDeed_ = -1;
        for (int k = CurrentDeed(); k >= 0 && IsDone(Deeds[static_cast<std::size_t>(k)]);
             k = CurrentDeed())
            DeedDone[static_cast<std::size_t>(k)] = true;
        ShowCurrent();
        if (taskIndex > 0 && panelController != nullptr) panelController->OpenHopeİnfoPanels(4);
    }
}

int TaskManager::HighestStage() const {
    for (std::size_t i = TaskCompleted.size(); i-- > 0;)
        if (TaskCompleted[i]) return static_cast<int>(i);
    return -1;
}

int TaskManager::CurrentDeed() const {
    const int stage = HighestStage();
    for (std::size_t k = 0; k < Deeds.size() && k < DeedDone.size(); ++k)
        if (Deeds[k].stage == stage && !DeedDone[k]) return static_cast<int>(k);
    return -1;
}

bool TaskManager::IsDone(const Deed& deed) const {
    return rules::DeedDone(sourceManager->colony, deed.done);
}

void TaskManager::CheckDeeds() {
    bool ticked = false;
    bool passed = false;
    std::string tickedText;
    // In order: a deed done before those ahead of it waits its turn, then goes by at once.
    for (int k = CurrentDeed(); k >= 0; k = CurrentDeed()) {
        const Deed& deed = Deeds[static_cast<std::size_t>(k)];
        if (!IsDone(deed)) break;
        DeedDone[static_cast<std::size_t>(k)] = true;
        passed = true;
        // Only the deed the player was reading ticks; one found done as its stage
        // begins, or at the start of a continued game, was never asked.
        if (k == shownDeed_) {
            ticked = true;
            tickedText = TextOf(deed);
        }
    }
    if (ticked && TaskText != nullptr) {
        shownDeed_ = -1;
        EndTick();
        ownColour_ = TaskText->GetColour();
        ticked_ = true;
        TaskText->SetText(kTick + tickedText);
        TaskText->SetColour(kDoneColour);
        ticking_ = StartRoutine(NextAfterTick());
        return;
    }
    if (passed && !ticked_) ShowCurrent();
}

std::string TaskManager::TextOf(const Deed& deed) const {
    return services().language.Language() == "Turkish" ? deed.turkish : deed.english;
}

void TaskManager::ShowCurrent() {
    const int stage = HighestStage();
    if (stage < 0 || TaskText == nullptr) return;
    const int deed = CurrentDeed();
    shownDeed_ = deed;
    if (deed >= 0) {
        TaskText->SetText(TextOf(Deeds[static_cast<std::size_t>(deed)]));
    } else if (static_cast<std::size_t>(stage) < TaskListKullanımda.size()) {
        TaskText->SetText(TaskListKullanımda[static_cast<std::size_t>(stage)]);
    }
}

Routine TaskManager::NextAfterTick() {
    co_await WaitForSeconds(kTickSeconds);
    // Over: only the colour is left to give back; the routine is ending by itself.
    ticked_ = false;
    if (TaskText != nullptr) TaskText->SetColour(ownColour_);
    ShowCurrent();
}

void TaskManager::EndTick() {
    StopRoutine(ticking_);
    ticking_ = Routine();
    if (ticked_ && TaskText != nullptr) TaskText->SetColour(ownColour_);
    ticked_ = false;
}

}  // namespace hope
