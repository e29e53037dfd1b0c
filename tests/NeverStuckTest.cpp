#include <gtest/gtest.h>

#include "content/Content.h"
#include "game/economy/ShipYard.h"
#include "game/story/MainStoryManager.h"
#include "platform/ConversationPlayer.h"
#include "platform/ValueSlider.h"
#include "scenes/ConversationActions.h"
#include "scenes/GameScene.h"
#include "simulation/GameSimulator.h"
#include "support/GameFixture.h"
#include "support/ShippedContent.h"

namespace hope {
namespace {

// Every card of the small deck asks 10 iron on option 1; here option 2 asks 10 water too,
// so low stocks can leave a card that neither answer pays.
class NeverStuckTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (auto* group : {&content.deck.base, &content.deck.rich, &content.deck.childLabour,
                            &content.deck.extraWork}) {
            for (CardContent& card : *group) card.options[1].effects.water = -10;
        }
        StartGame();
    }
    PushButton& WaitButton() { return *Find("WaitADay")->GetComponent<PushButton>(); }
    bool WaitShown() {
        Frames(1);
        return scene->Find("WaitADay") != nullptr && Find("WaitADay")->ActiveInHierarchy();
    }
};

TEST_F(NeverStuckTest, AStockBelowZeroRefusesOnlyWhatWouldLowerIt) {
    // An older save could hold a stock below zero; options that leave it alone still pay.
    const struct {
        float iron, ironChange, waterChange;
        bool pays;
    } cases[] = {
        {-4, 0, -5, true},  {-4, 5, 0, true},    {-4, -1, 0, false},
        {10, -10, 0, true}, {10, -11, 0, false}, {-4, 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.iron << " " << c.ironChange << " " << c.waterChange);
        ledger().iron = c.iron;
        ledger().Water = 100;
        EXPECT_EQ(ledger().CanPay(c.ironChange, c.waterChange, 0, 0), c.pays);
    }
    ledger().iron = -4;
    selectioneffects& e = CardEffects();
    e.ironEffect1 = 0;
    e.WaterEffect1 = -5;
    const float day = ledger().Time;
    Choose(1);
    EXPECT_EQ(ledger().Time, day + 1) << "the option that costs no iron is taken";
    EXPECT_EQ(ledger().iron, -4);
}

TEST_F(NeverStuckTest, AConversationTakesNoMoreThanThereIs) {
    auto act =
        MakeActionHandler(ledger(), deck(), *Find("Systems")->GetComponent<MainStoryManager>(),
                          *Find("Systems")->GetComponent<ShipYard>(), engine->log());
    ledger().iron = 4;
    ledger().Water = -3;  // already below from an older save: it stays where it is
    ledger().Oil = 10;
    ledger().Food = 30;
    act({"ShipValues", {-10.0f}});
    EXPECT_EQ(ledger().iron, 0);
    EXPECT_EQ(ledger().Water, -3);
    EXPECT_EQ(ledger().Oil, 0);
    EXPECT_EQ(ledger().Food, 20);
    ledger().AdultPopulation = 3;
    act({"ShipValuesHopeAndPeople", {-5.0f}});
    EXPECT_EQ(ledger().AdultPopulation, 0);
    act({"ShipValues", {6.0f}});
    EXPECT_EQ(ledger().Water, 3) << "gifts still come in full";
}

TEST_F(NeverStuckTest, WhenNeitherAnswerPaysADayCanPassUnanswered) {
    EXPECT_FALSE(WaitShown()) << "a card the colony can answer needs no way round it";
    ledger().iron = 5;
    ledger().Water = 5;
    ledger().Hope = 40;
    SceneObject* card = Card();
    ASSERT_TRUE(WaitShown());
    Choose(1);
    EXPECT_EQ(ledger().Time, 0) << "the refused answer changes nothing";
    Seconds(0.3);  // it answers once it has been in view as long as a card
    ASSERT_TRUE(WaitButton().Click());
    Frames(1);
    EXPECT_EQ(ledger().Time, 1);
    EXPECT_EQ(ledger().TimeGeriSayım, 6) << "the payout draws a day nearer";
    EXPECT_EQ(ledger().Hope, 40) << "the card's effects are not applied";
    EXPECT_EQ(ledger().iron, 5);
    EXPECT_NE(Card(), card) << "the next day brings the next card";

    ledger().iron = ledger().Water = 50;
    EXPECT_FALSE(WaitShown());
    CardEffects().WaitADay();  // only a card that cannot be answered lets the day pass
    EXPECT_EQ(ledger().Time, 1);
}

TEST_F(NeverStuckTest, ADoubleTapOnWaitLetsOneDayPassWhenTheNextCardCannotBeAnsweredEither) {
    ledger().iron = ledger().Water = 5;
    ASSERT_TRUE(WaitShown());
    Seconds(0.3);
    ASSERT_TRUE(WaitButton().Click());
    SceneObject* next = Card();
    Seconds(0.1);
    ASSERT_TRUE(WaitShown()) << "the next card cannot be answered either";
    WaitButton().Click();
    EXPECT_EQ(ledger().Time, 1) << "the second tap came before anyone saw the next card";
    EXPECT_EQ(Card(), next);
    Seconds(0.3);
    ASSERT_TRUE(WaitButton().Click());
    EXPECT_EQ(ledger().Time, 2);
}

TEST_F(NeverStuckTest, AShipWhoseCityHasNoConversationTiesUpAndTheCardStays) {
    content.conversations.byId.clear();  // the checker refuses this; the game copes anyway
    StartGame();
    ShipYard& ships = *Find("Systems")->GetComponent<ShipYard>();
    ledger().iron = ledger().Water = ledger().Oil = ledger().Food = 200;
    ships.SendToMission(0);
    ledger().days();
    ASSERT_TRUE(Shown("ShipArrivedButton"));
    SceneObject* card = Card();
    ASSERT_TRUE(Find("ShipArrivedButton")->GetComponent<PushButton>()->Click());
    EXPECT_EQ(Card(), card);
    EXPECT_FALSE(Find("Systems")->GetComponent<ConversationPlayer>()->IsPlaying());
    EXPECT_EQ(ships.ShipGittiMi[0], 2);
    ledger().days();
    EXPECT_FALSE(Shown("ShipArrivedButton")) << "the bell does not ring for it again";
}

// Whole games of the shipped content by every way of playing: none is ever stuck, and none
// is lost by the balance while its bar is out of sight.
TEST(NeverStuckSimulationTest, NoGameIsStuckOrLostByAHiddenBalance) {
    const Content& content = test::ShippedContent();
    for (const Strategy strategy :
         {Strategy::First, Strategy::Second, Strategy::Random, Strategy::Careful}) {
        int byBalance = 0;
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            GameSimulator simulator(content, strategy, seed, 300);
            const SimulatedGame game = simulator.Play();
            SCOPED_TRACE(::testing::Message() << StrategyName(strategy) << " seed " << seed);
            EXPECT_NE(game.end, GameEnd::Stuck) << "on day " << game.days;
            if (game.end == GameEnd::Settlers || game.end == GameEnd::Financiers) {
                ++byBalance;
                const SceneObject* bar = simulator.engine().CurrentScene()->Find("RichAndPoorBar");
                EXPECT_NE(bar, nullptr) << "lost by a balance never shown, on day " << game.days;
            }
        }
        RecordProperty(std::string("lostByBalance_") + StrategyName(strategy), byBalance);
    }
    // A deck that tips the scales on the first days, long before the rich arrive.
    Content tipping = test::SmallContent();
    for (CardContent& card : tipping.deck.base) {
        card.options[0].effects.richAndPoor = -6;
        card.options[1].effects.richAndPoor = -6;
    }
    GameSimulator simulator([&tipping](Services& s) { return BuildGameScene(tipping, s); },
                            Strategy::First, 3, 300);
    const SimulatedGame game = simulator.Play();
    EXPECT_EQ(game.end, GameEnd::Settlers);
    EXPECT_LT(game.days, 10);
    EXPECT_NE(simulator.engine().CurrentScene()->Find("RichAndPoorBar"), nullptr);
}

}  // namespace
}  // namespace hope
