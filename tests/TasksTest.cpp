/*
 * Checks when the task text moves to its next stage and which text a continued game shows, by
 * setting the ledger's day directly and calling UpdateSourceText.
 */
#include <gtest/gtest.h>

#include "events/TaskManager.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

class TasksTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (int i = 0; i < 7; ++i) {
            // The texts must be in the content before StartGame builds the scene from it; their
            // numbers count from 0, like the stages.
            content.tasks.turkish.push_back("Görev " + std::to_string(i));
            content.tasks.english.push_back("Task " + std::to_string(i));
        }
    }
};

TEST_F(TasksTest, TheTaskChangesOnItsGoalDay) {
    StartGame();
    EXPECT_EQ(Label("TaskText").Text(), "Task 0");
    ledger().Time = 29;
    ledger().UpdateSourceText();
    EXPECT_EQ(Label("TaskText").Text(), "Task 0");
    ledger().Time = 30;
    ledger().UpdateSourceText();
    EXPECT_EQ(Label("TaskText").Text(), "Task 1");
    // Serves as a marker: completing the stage again on day 30 would overwrite it.
    Label("TaskText").SetText("changed by hand");
    ledger().UpdateSourceText();
    EXPECT_EQ(Label("TaskText").Text(), "changed by hand") << "a stage completes once";
}

TEST_F(TasksTest, AContinuedGameShowsTheHighestStageReachedInItsLanguage) {
    StartGame();
    ledger().Time = 155;
    ledger().UpdateSourceText();
    // The store outlives the engine, so the second start finds the saved progress together with
    // the new language.
    store.SetString("LocalizationSetting", "Turkish");
    StartGame();
    EXPECT_EQ(Label("TaskText").Text(), "Görev 4");
}

}  // namespace
}  // namespace hope
