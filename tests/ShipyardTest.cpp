/*
 * Follows a ship from its fare through the days at sea to the arrived button, the talk and the
 * close of its mission. Stocks and the day are set by hand and DayStep moves time on, so late days
 * are reached at once. ShipGittiMi is 1 while a ship is away and 2 once its city is done.
 * StartGame on a kept store continues the saved game, while emptying the store first makes a new
 * one.
 */
#include <gtest/gtest.h>

#include "game/economy/ShipYard.h"
#include "platform/ConversationPlayer.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

class ShipyardTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // All four cities get the same actions, added before StartGame so that the game starts
        // with them. The 90 of ShipValues is what the iron is checked against after a talk.
        const std::vector<ConversationAction> close = {
            {"ShipValues", {90.0f}}, {"ShipArrivedPanelClose", {}}, {"NextPanel", {}}};
        for (const char* city : {"london", "newyork", "paris", "istanbul"})
            test::AddConversation(content, city, close);
        StartGame();
    }
    ShipYard& ships() { return *Find("Systems")->GetComponent<ShipYard>(); }
    ConversationPlayer& player() { return *Find("Systems")->GetComponent<ConversationPlayer>(); }
    PushButton& Send(int i) {
        return *Find("SendButtons[" + std::to_string(i) + "]")->GetComponent<PushButton>();
    }
    void Stocks(float v) { ledger().iron = ledger().Water = ledger().Oil = ledger().Food = v; }
    void DayStep() { ledger().days(); }
    // Taps through the dialogue as the player does: the words, then the first choice.
    void PlayConversationToItsEnd() {
        // The guard ends a talk that would go on for ever after 20 rounds, so the test fails at
        // its checks and does not hang.
        for (int guard = 0; guard < 20 && player().IsPlaying(); ++guard) {
            Find("DialogueWords")->GetComponent<PushButton>()->Click();  // the words whole
            Frames(1);
            if (Shown("DialogueChoices[0]")) {
                Find("DialogueChoices[0]")->GetComponent<PushButton>()->Click();
            } else {
                Find("DialogueWords")->GetComponent<PushButton>()->Click();  // go on
            }
            Frames(1);
        }
    }
};

TEST_F(ShipyardTest, AShipCostsSeventyFiveOfEachAndLocksTheYardWhenTheLastOneLeaves) {
    // Exactly the fare, so a stock equal to the price must be enough and must end at 0.
    Stocks(75);
    ships().SendToMission(2);
    EXPECT_EQ(ledger().iron, 0);
    EXPECT_EQ(ledger().Food, 0);
    EXPECT_EQ(ships().ShipReturnTime[2], 3);
    EXPECT_EQ(ships().GörevdekiShip, 1);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Send(i).Interactable()) << i;
    EXPECT_EQ(Label("ShipReturnTimeText[2]").Text(), "3");
    EXPECT_EQ(store.GetInt("shipGittiMi2"), 1);
}

TEST_F(ShipyardTest, OneResourceShortShowsTheNoticeAndSendsNothing) {
    Stocks(75);
    // One short in a single stock refuses the whole ship, and the stocks that would have sufficed
    // stay untouched.
    ledger().Oil = 74;
    ships().SendToMission(1);
    EXPECT_TRUE(Shown("NotEnoughSourceText"));
    EXPECT_EQ(ships().GörevdekiShip, 0);
    EXPECT_EQ(ledger().iron, 75);
    EXPECT_TRUE(Send(1).Interactable());
}

TEST_F(ShipyardTest, TheArrivedButtonWaitsForADayThatIsNoEpisodeDay) {
    // Cities 0 and 3 are both one day away, so the ship is back on dayBefore + 1. Leaving on 27 it
    // returns on 28, a plain day, and the button shows. Leaving on 29 it returns on 30, an episode
    // day, and the button waits.
    struct Case {
        float dayBefore;
        int city;
        bool shown;
    };
    // Day 300 is skipped only by the test after İstanbul's own countdown.
    for (const Case c : {Case{27, 0, true}, Case{29, 0, false}, Case{239, 3, false},
                         Case{299, 3, false}, Case{299, 0, true}}) {
        store.DeleteAll();  // a new game for each case
        store.SetString("LocalizationSetting", "English");
        StartGame();
        Stocks(200);
        ledger().Time = c.dayBefore;
        ships().SendToMission(c.city);
        DayStep();
        EXPECT_EQ(ships().ShipReturnTime[static_cast<std::size_t>(c.city)], 0);
        EXPECT_EQ(Shown("ShipArrivedButton"), c.shown) << "back on day " << c.dayBefore + 1;
        // Where the button was already shown, this step checks that it stays until it is pressed.
        DayStep();
        EXPECT_TRUE(Shown("ShipArrivedButton")) << "the next plain day shows it";
    }
}

TEST_F(ShipyardTest, AReturnedShipBringsItsConversationAndTheMissionCloses) {
    Stocks(200);
    ships().SendToMission(0);
    DayStep();
    ASSERT_TRUE(Shown("ShipArrivedButton"));
    ASSERT_TRUE(Find("ShipArrivedButton")->GetComponent<PushButton>()->Click());
    EXPECT_FALSE(Shown("ShipArrivedButton"));
    EXPECT_EQ(Card(), nullptr) << "the card makes way for the conversation";
    EXPECT_TRUE(Shown("DialoguePanel"));
    EXPECT_EQ(Label("DialogueSpeaker").Text(), "Captain Rıza");
    PlayConversationToItsEnd();
    EXPECT_FALSE(player().IsPlaying());
    EXPECT_FALSE(Shown("DialoguePanel"));
    EXPECT_EQ(ships().ShipGittiMi[0], 2);
    EXPECT_EQ(ships().GörevdekiShip, 0);
    // The fare is paid on leaving and the goods come with the talk: 200 - 75 + 90 = 215.
    EXPECT_EQ(ledger().iron, 200 - 75 + 90);
    EXPECT_NE(Card(), nullptr);
    EXPECT_FALSE(Send(0).Interactable()) << "a city is visited once";
    EXPECT_TRUE(Send(1).Interactable());
    // The store is not emptied here, so the closed mission must come back from the save.
    StartGame();
    EXPECT_FALSE(Send(0).Interactable());
    EXPECT_EQ(ships().ShipGittiMi[0], 2);
}

TEST_F(ShipyardTest, AContinuedGameKeepsTheShipsAtSea) {
    Stocks(200);
    ships().SendToMission(1);
    DayStep();
    StartGame();
    // One day at sea has passed and one is left, so the restart must neither begin the countdown
    // again nor lose it.
    EXPECT_EQ(ships().ShipReturnTime[1], 1);
    EXPECT_EQ(ships().ShipGittiMi[1], 1);
    EXPECT_EQ(ships().GörevdekiShip, 1);
    // The fare left 125 of the 200, enough for another ship, so it is the one at sea that locks
    // the button.
    EXPECT_FALSE(Send(3).Interactable());
    EXPECT_FALSE(Shown("ShipArrivedButton"));
}

}  // namespace
}  // namespace hope
