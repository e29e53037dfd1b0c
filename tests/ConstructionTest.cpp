/*
 * Orders buildings through the panel of a started game and follows them from payment to
 * completion. A building's state goes from 0, not begun, through 1, under way, to 2, standing, and
 * the captions, buttons and saved value have to follow it. Time moves by calling the ledger's day
 * step directly. The fixture starts a game before each test, and the last test starts it again to
 * see an unfinished building carried over.
 */
#include <gtest/gtest.h>

#include "game/economy/BuildingPanel.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

class ConstructionTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
    }
    // Looked up at each call, so it finds the panel of the current game even after a test calls
    // StartGame again.
    BuildingPanel& building() { return *Find("Systems")->GetComponent<BuildingPanel>(); }
    PushButton& BuildButton(int i) {
        return *Find("İnşaEtButtons[" + std::to_string(i) + "]")->GetComponent<PushButton>();
    }
    // Gives the localization key, so the checks do not depend on the wording or the language.
    std::string Caption(int i) {
        return Label("İnşaEtButtonsText[" + std::to_string(i) + "]").LocalizationKey();
    }
    void DaySteps(int n) {
        for (int i = 0; i < n; ++i) ledger().days();
    }
};

TEST_F(ConstructionTest, TheHarbourIsPaidAtOnceAndStandsAfterFiveDaySteps) {
    EXPECT_EQ(Caption(0), "build.start");
    EXPECT_FALSE(Find("Buttons[3]")->ActiveSelf());
    building().İnşaEt(0);
    EXPECT_EQ(ledger().iron, 0);
    EXPECT_EQ(ledger().Food, 0) << "a resource may reach exactly 0";
    EXPECT_EQ(Caption(0), "build.inProgress");
    EXPECT_FALSE(BuildButton(0).Interactable());
    EXPECT_FALSE(BuildButton(1).Interactable()) << "one construction at a time";
    EXPECT_EQ(Label("BuildingTimeText").Text(), "5");
    EXPECT_TRUE(std::count(engine->recordedAudio().Played().begin(),
                           engine->recordedAudio().Played().end(), "sounds/build.ogg") == 1);
    // Four of the five steps leave the harbour under way; the fifth completes it.
    DaySteps(4);
    EXPECT_EQ(building().LimanİnşaEdildiMi, 1);
    DaySteps(1);
    EXPECT_EQ(building().LimanİnşaEdildiMi, 2);
    EXPECT_EQ(Caption(0), "build.done");
    EXPECT_TRUE(Find("Buttons[3]")->ActiveSelf());
    EXPECT_EQ(store.GetInt("LimanİnşaEdildiMiKey"), 2);
    EXPECT_TRUE(BuildButton(1).Interactable()) << "the university can be ordered now";
}

TEST_F(ConstructionTest, WithoutTheStockTheNoticeShowsAndNothingIsPaid) {
    building().İnşaEt(1);  // 200 of each; the colony has 100
    EXPECT_TRUE(Shown("NotEnoughSourceText"));
    EXPECT_EQ(ledger().iron, 100);
    EXPECT_EQ(building().ÜniversiteİnşaEdildiMi, 0);
    EXPECT_TRUE(BuildButton(1).Interactable());
    // The notice hides itself again within a second.
    Seconds(1);
    EXPECT_FALSE(Shown("NotEnoughSourceText"));
}

TEST_F(ConstructionTest, TheUniversityTakesTwoDayStepsAndSurvivesAContinuedGame) {
    // Enough for the price of 200 of each, which the starting 100 would not cover.
    ledger().iron = ledger().Water = ledger().Oil = ledger().Food = 300;
    building().İnşaEt(1);
    DaySteps(1);
    // Continues from the saved game after one of two steps: the building is still in state 1 with
    // one step left, so a single further step completes it.
    StartGame();
    EXPECT_EQ(building().ÜniversiteİnşaEdildiMi, 1);
    EXPECT_EQ(building().BuildingTime, 1);
    EXPECT_EQ(Caption(1), "build.inProgress");
    DaySteps(1);
    EXPECT_EQ(building().ÜniversiteİnşaEdildiMi, 2);
    EXPECT_TRUE(Find("AçılacakBuildingsButtons[1]")->ActiveSelf());
}

}  // namespace
}  // namespace hope
