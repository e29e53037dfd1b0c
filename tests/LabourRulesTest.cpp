/*
 * These tests play a started game through its ledger and check how the labour law, longer working
 * time, ship rewards and newcomers change stocks, people and labels. The fixture's ledger, workers
 * and laws share one game, so a test sets a field, calls the rule that reads it, and compares the
 * state afterwards. Expected numbers build on the opening of 80 adults and 20 children.
 */
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace hope {
namespace {

class LabourRulesTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
    }
};

TEST_F(LabourRulesTest, TheLabourForceCountsChildrenOnlyWhileTheLawIsInForce) {
    struct Case {
        float flag, labour;
        bool symbol;
    };
    // With the flag at 1 the 20 children join the 80 adults, giving 100. A half-set flag of 0.5
    // counts as no law, so the force stays 80.
    for (const Case c : {Case{0, 80, false}, Case{1, 100, true}, Case{0.5f, 80, false}}) {
        ledger().childWorkers = c.flag;
        ledger().laborPop();
        EXPECT_EQ(ledger().LaborPopulation, c.labour) << c.flag;
        EXPECT_EQ(laws().LawImages[0]->ActiveSelf(), c.symbol) << c.flag;
    }
}

TEST_F(LabourRulesTest, ExtraWorkingTimeDoublesTheProductionFactor) {
    ledger().ExtraWorkTime = 1;
    ledger().ExtraWork();
    EXPECT_EQ(workers().WorkersProductionForce, 2);
    EXPECT_TRUE(laws().LawImages[1]->ActiveSelf());
    // Ten workers at factor 2 yield 20 iron.
    workers().slider[0]->SetValue(10);
    const float iron = ledger().iron;
    workers().SourceProduction();
    EXPECT_EQ(ledger().iron, iron + 20);
}

TEST_F(LabourRulesTest, ShipRewardsMoveStocksHopeAndPeople) {
    ledger().iron = 10;
    ledger().Water = 20;
    ledger().Oil = 30;
    ledger().Food = 40;
    // This call comes before the reward, so the indicator can show the difference: oil goes from
    // 30 to 80, and the label reads 50.
    ledger().PreviousSource();
    ledger().ShipValues(50);
    EXPECT_EQ(ledger().iron, 60);
    EXPECT_EQ(ledger().Food, 90);
    EXPECT_EQ(Label("previousOilText").Text(), "50");
    EXPECT_EQ(Label("previousOilText").GetColour(), Colour::Green());

    ledger().Hope = 95;
    // Hope moves by twice the argument, 95 + 20 = 115, and adults by the argument itself, 80 + 10
    // = 90.
    ledger().ShipValuesHopeAndPeople(10);
    EXPECT_EQ(ledger().Hope, 115) << "not limited by the hope bar";
    EXPECT_EQ(ledger().AdultPopulation, 90);
    ledger().Hope = 50;
    ledger().ShipValuesHopeAndPeople(-30);
    EXPECT_TRUE(Shown("GameOverPnl"));
}

TEST_F(LabourRulesTest, TheArrivalOfTheRichSetsTheSlidersToTheLabourForceBeforeTheRecount) {
    ledger().ZenginleringelişiAdult(20);
    EXPECT_EQ(ledger().AdultPopulation, 100);
    EXPECT_EQ(ledger().LaborPopulation, 100);
    // The slider still has the old limit of 80 although the force is already 100; the next arrival
    // brings it up to 100.
    EXPECT_EQ(workers().slider[0]->MaxValue(), 80);
    EXPECT_EQ(Label("LaborPopulationText").Text(), "80") << "no refresh yet";
    ledger().ZenginleringelişiChild(5);
    EXPECT_EQ(workers().slider[0]->MaxValue(), 100);
    EXPECT_EQ(Label("LaborPopulationText").Text(), "100");
}

}  // namespace
}  // namespace hope
