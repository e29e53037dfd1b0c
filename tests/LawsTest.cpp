/*
 * Checks how passing and repealing a law changes hope, the labour force and production, and how
 * the shared cooldown locks the law buttons. Laws are passed through the panel's buttons, while
 * deck().NextPanel() stands for a card change and counts the cooldown down. Calling StartGame
 * again continues from the same store, which is how the tests imitate a restart.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/GameFixture.h"

namespace hope {
namespace {

class LawsTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
    }
    // The law buttons live on the laws panel: the player opens it first.
    PushButton& LawButton(int i) {
        if (!Shown("panels[2]")) Find("Buttons[2]")->GetComponent<PushButton>()->Click();
        return *Find("LawButtons[" + std::to_string(i) + "]")->GetComponent<PushButton>();
    }
    // Counts exact matches in the engine's record of played clips, so a clip that was not played
    // gives 0.
    int Played(const std::string& clip) {
        const auto& played = engine->recordedAudio().Played();
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
};

TEST_F(LawsTest, ThePanelSaysWhichLawIsInForceAndWhatItsButtonWouldDo) {
    LawButton(0);
    // The labels are read after a frame has run, both before and after the law is passed.
    Frames(1);
    const auto key = [&](const std::string& name) { return Label(name).LocalizationKey(); };
    EXPECT_EQ(key("LawState[0]"), "laws.notInForce");
    EXPECT_EQ(key("LawButtons[0]Text"), "laws.pass");
    ASSERT_TRUE(LawButton(0).Click());
    Frames(1);
    EXPECT_EQ(key("LawState[0]"), "laws.inForce");
    EXPECT_EQ(key("LawButtons[0]Text"), "laws.repeal");
    EXPECT_EQ(key("LawState[1]"), "laws.notInForce");
}

TEST_F(LawsTest, PassingChildLabourCostsHopeAndWidensTheLabourForce) {
    ASSERT_TRUE(LawButton(0).Click());
    EXPECT_EQ(ledger().childWorkers, 1);
    // Passing costs 25 of the 50 hope, and the 20 children join the 80 adults in the labour force.
    EXPECT_EQ(ledger().Hope, 25);
    EXPECT_EQ(ledger().LaborPopulation, 100);
    EXPECT_EQ(workers().slider[0]->MaxValue(), 100);
    EXPECT_TRUE(Find("LawImages[0]")->ActiveSelf());
    EXPECT_EQ(laws().lawLeftDay, 5);
    EXPECT_EQ(Label("countdownText").Text(), "5");
    EXPECT_FALSE(LawButton(0).Interactable());
    EXPECT_FALSE(LawButton(1).Interactable());
    EXPECT_EQ(Played("sounds/gavel.ogg"), 1);
    // 89 frames are one short of the 90 that make 1.5 s at 60 frames a second. Either of two
    // fanfares may play, so the counts are added up.
    Frames(89);
    EXPECT_EQ(Played("sounds/law_a.ogg") + Played("sounds/law_b.ogg"), 0);
    Frames(1);
    EXPECT_EQ(Played("sounds/law_a.ogg") + Played("sounds/law_b.ogg"), 1)
        << "a fanfare 1.5 s later";
}

TEST_F(LawsTest, TheCooldownCountsCardChangesAndThenUnlocks) {
    LawButton(1).Click();
    // The cooldown starts at 5, so four changes leave 4, 3, 2 and 1 with the buttons locked, and
    // the fifth unlocks them.
    for (int left = 4; left >= 1; --left) {
        deck().NextPanel();
        EXPECT_EQ(laws().lawLeftDay, left);
        EXPECT_FALSE(LawButton(0).Interactable());
    }
    deck().NextPanel();
    EXPECT_EQ(laws().lawLeftDay, 0);
    EXPECT_TRUE(LawButton(0).Interactable());
    deck().NextPanel();
    EXPECT_EQ(laws().lawLeftDay, 0) << "a cooldown at 0 stays at 0";
}

TEST_F(LawsTest, RepealingGivesTheHopeBackAndTheCooldownSurvivesAContinuedGame) {
    LawButton(1).Click();
    EXPECT_EQ(workers().WorkersProductionForce, 2);
    EXPECT_EQ(ledger().Hope, 25);
    // The law cannot be repealed until its own cooldown has run out, hence five card changes
    // first.
    for (int i = 0; i < 5; ++i) deck().NextPanel();
    ASSERT_TRUE(LawButton(1).Click());
    EXPECT_EQ(ledger().ExtraWorkTime, 0);
    EXPECT_EQ(ledger().Hope, 50);
    EXPECT_EQ(workers().WorkersProductionForce, 1);
    EXPECT_FALSE(Find("LawImages[1]")->ActiveSelf());
    // Repealing starts a new cooldown of 5, the value the restarts below must find unchanged.
    EXPECT_EQ(store.GetInt("lawLeftDayKey"), 5);
    // Restarted twice: the start-up's own draws (no rich, no law in force) are no card
    // changes the player saw, so the cooldown stays as it was saved.
    for (int restart = 0; restart < 2; ++restart) {
        StartGame();
        EXPECT_EQ(laws().lawLeftDay, 5) << "restart " << restart;
        EXPECT_EQ(Label("countdownText").Text(), "5");
        EXPECT_FALSE(LawButton(0).Interactable());
        EXPECT_EQ(store.GetInt("lawLeftDayKey"), 5);
    }
}

TEST_F(LawsTest, AContinuedGameShowsTheLawsInForce) {
    LawButton(0).Click();
    StartGame();
    EXPECT_EQ(ledger().childWorkers, 1);
    EXPECT_TRUE(Find("LawImages[0]")->ActiveSelf());
    EXPECT_FALSE(Find("LawImages[1]")->ActiveSelf());
    EXPECT_EQ(ledger().LaborPopulation, 100);
    EXPECT_EQ(workers().slider[3]->MaxValue(), 100);
}

}  // namespace
}  // namespace hope
