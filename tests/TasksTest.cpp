/*
 * Checks which task text the player sees as days pass and deeds are done. SetUp provides seven
 * stage texts in each language, and WithDeeds adds deeds, which must happen before StartGame. The
 * tests then move the sliders or set the day by hand, followed by UpdateSourceText, and read the
 * label. A second StartGame in a test continues the game from the same store.
 */
#include <gtest/gtest.h>

#include "game/economy/BuildingPanel.h"
#include "game/economy/ShipYard.h"
#include "game/economy/WorkersPanel.h"
#include "game/story/TaskManager.h"
#include "platform/ValueSlider.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

class TasksTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (int i = 0; i < 7; ++i) {
            content.tasks.turkish.push_back("Görev " + std::to_string(i));
            content.tasks.english.push_back("Task " + std::to_string(i));
        }
    }
    // The leading number is the stage a deed belongs to. Two deeds share stage 1 and are asked in
    // the order they stand in here.
    void WithDeeds() {
        content.tasks.deeds = {{0, "everyoneWorks", "Herkes işe", "Everyone to work"},
                               {1, "harbourBuilt", "Liman", "Harbour"},
                               {1, "shipSent", "Gemi", "Ship"}};
    }
    // Gives each of the four lines the same number of hands: 15 puts 60 of the 80 adults to work,
    // 20 puts all of them.
    void PutToWork(float perLine) {
        for (ValueSlider* line : workers().slider) line->SetValue(perLine);
    }
    std::string Task() { return Label("TaskText").Text(); }
};

TEST_F(TasksTest, ADeedTicksTheMomentItIsDoneAndTheNextTaskFollows) {
    WithDeeds();
    StartGame();
    ASSERT_EQ(ledger().LaborPopulation, 80);
    EXPECT_EQ(Task(), "Everyone to work") << "a new game asks the deed before its stage";
    PutToWork(15);
    EXPECT_EQ(Task(), "Everyone to work") << "60 at work, 20 idle";
    const Colour own = Label("TaskText").GetColour();
    // The other three lines hold 45, and 45 + 35 = 80, so the last 20 idle hands are placed.
    workers().slider[3]->SetValue(35);
    EXPECT_EQ(Task(), "✓ Everyone to work") << "ticked as the last idle worker takes a line";
    EXPECT_EQ(Label("TaskText").GetColour(), TaskManager::kDoneColour);
    // Stops 0.2 seconds short of the tick's end; the 0.3 that follow pass it by 0.1, so the change
    // is caught between the two.
    Seconds(TaskManager::kTickSeconds - 0.2);
    EXPECT_EQ(Task(), "✓ Everyone to work");
    Seconds(0.3);
    EXPECT_EQ(Task(), "Task 0") << "the stage's own text follows";
    EXPECT_EQ(Label("TaskText").GetColour(), own);
    EXPECT_EQ(ledger().Time, 0) << "long before its goal day";
    workers().slider[3]->SetValue(0);
    EXPECT_EQ(Task(), "Task 0") << "a deed done stays done in the game's run";

    // A continued game measures the deed again on the colony as it stands: 20 are idle.
    StartGame();
    EXPECT_EQ(Task(), "Everyone to work");
    workers().slider[3]->SetValue(35);
    store.SetString("LocalizationSetting", "Turkish");
    StartGame();
    EXPECT_EQ(Task(), "Görev 0") << "all at work: nothing to tick, the stage's text at once";
}

TEST_F(TasksTest, DeedsComeInTheirOrderAndOneDoneBeforeItsStageIsPassedOver) {
    WithDeeds();
    StartGame();
    PutToWork(20);
    Seconds(TaskManager::kTickSeconds);
    // The last day before stage 1 begins. Its deeds are asked from day 30 on, so the ship already
    // sent changes nothing yet.
    ledger().Time = 29;
    Find("Systems")->GetComponent<ShipYard>()->ShipGittiMi[0] = 1;  // sent before its turn
    ledger().UpdateSourceText();
    EXPECT_EQ(Task(), "Task 0");
    ledger().Time = 30;
    ledger().UpdateSourceText();
    EXPECT_EQ(Task(), "Harbour") << "the ship waits its turn behind the harbour";
    Find("Systems")->GetComponent<BuildingPanel>()->İnşaEt(0);
    EXPECT_EQ(Task(), "✓ Harbour") << "the harbour begun";
    Seconds(TaskManager::kTickSeconds);
    EXPECT_EQ(Task(), "Task 1") << "the ship sent long ago goes by without a tick";
}

TEST_F(TasksTest, TheTaskChangesOnItsGoalDay) {
    StartGame();
    EXPECT_EQ(Label("TaskText").Text(), "Task 0");
    ledger().Time = 29;
    ledger().UpdateSourceText();
    EXPECT_EQ(Label("TaskText").Text(), "Task 0");
    ledger().Time = 30;
    ledger().UpdateSourceText();
    EXPECT_EQ(Label("TaskText").Text(), "Task 1");
    // A marker: if the same day completed the stage again, the update would write "Task 1" over
    // it.
    Label("TaskText").SetText("changed by hand");
    ledger().UpdateSourceText();
    EXPECT_EQ(Label("TaskText").Text(), "changed by hand") << "a stage completes once";
}

TEST_F(TasksTest, AContinuedGameShowsTheHighestStageReachedInItsLanguage) {
    StartGame();
    // Jumps over several goal days in one update; the continued game must show only the last stage
    // reached, not walk through those between.
    ledger().Time = 155;
    ledger().UpdateSourceText();
    store.SetString("LocalizationSetting", "Turkish");
    StartGame();
    EXPECT_EQ(Label("TaskText").Text(), "Görev 4");
}

}  // namespace
}  // namespace hope
