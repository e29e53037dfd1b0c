/*
 * Plays the workforce panel of a running game scene: buying upgrades with iron, sharing workers
 * out by slider and paying iron out. Each test starts on a new scene, sets panel or ledger fields
 * directly, calls the panel or moves a slider, then reads the outcome from fields, labels or the
 * store's saved keys.
 */
#include <gtest/gtest.h>

#include "colony/SaveKeys.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

class WorkforceTest : public test::GameFixture {
  protected:
    void SetUp() override {
        // Writes the language setting to the store, so it runs before StartGame builds the engine
        // on that store.
        GameFixture::SetUp();
        StartGame();
    }
    void Upgrade(int line) {
        ASSERT_TRUE(Find("UpgradeButtons[" + std::to_string(line) + "]")
                        ->GetComponent<PushButton>()
                        ->Click());
    }
};

TEST_F(WorkforceTest, AnUpgradeCostsItsPriceOnlyWhenTheIronExceedsIt) {
    ledger().iron = 10;
    workers().İncreaseProductionProduce(0);
    EXPECT_EQ(ledger().iron, 10) << "the price must be strictly below the iron";
    EXPECT_EQ(workers().İncreasePrices[0], 10);
    ledger().iron = 11;
    workers().İncreaseProductionProduce(0);
    EXPECT_EQ(ledger().iron, 1);
    EXPECT_EQ(workers().İncreasePrices[0], 20);
    EXPECT_EQ(workers().Çarpanlar[0], 1.5f);
    EXPECT_EQ(workers().Seviyeler[0], 2);
    EXPECT_EQ(store.GetFloat("increasePrices0"), 20);
    EXPECT_EQ(store.GetFloat("çarpanlar0"), 1.5f);
    EXPECT_EQ(store.GetFloat("seviyeler0"), 2);
    EXPECT_FALSE(store.HasUnflushedChanges()) << "an upgrade is flushed at once";
}

TEST_F(WorkforceTest, FourUpgradesOfALine) {
    ledger().iron = 1000;
    // The price doubles each time, 10, 20, 40, 80, so 150 iron is spent and 160 comes next; the
    // multiplier gains 0.5 and the level 1 per upgrade.
    for (int i = 0; i < 4; ++i) workers().İncreaseProductionProduce(3);
    EXPECT_EQ(workers().İncreasePrices[3], 160);
    EXPECT_EQ(workers().Çarpanlar[3], 3);
    EXPECT_EQ(workers().Seviyeler[3], 5);
    EXPECT_EQ(Label("PricesText[3]").Text(), "160");
    EXPECT_EQ(Label("SeviyeText[3]").Text(), "5");
}

TEST_F(WorkforceTest, ThePayoutIsWorkersTimesFactorTimesMultiplier) {
    struct Case {
        float extraWork, ironGain;
    };
    for (const Case c : {Case{0, 15}, Case{1, 30}}) {
        workers().Çarpanlar[0] = 1.5f;
        workers().slider[0]->SetValue(10);
        ledger().ExtraWorkTime = c.extraWork;
        ledger().ExtraWork();
        // Read again in each pass, since the second case starts with the first one's payout: 10
        // workers x 1.5 gives 15, and extra work doubles it.
        const float iron = ledger().iron;
        workers().SourceProduction();
        EXPECT_EQ(ledger().iron, iron + c.ironGain) << c.extraWork;
    }
}

TEST_F(WorkforceTest, ASliderMovedPastTheLabourForceStepsBackDown) {
    workers().slider[0]->SetValue(30);
    workers().slider[1]->SetValue(30);
    workers().slider[2]->SetValue(20);
    // The 80 workers already placed leave no room: 5 more would make 85, so this slider falls to
    // 0.
    workers().slider[3]->SetValue(5);  // as a drag does: the listener checks it
    EXPECT_EQ(workers().slider[3]->Value(), 0);
    EXPECT_EQ(store.GetFloat("Slider3"), 0);
    EXPECT_EQ(workers().WorkingPopulation, 80);
    EXPECT_EQ(Label("WorkingPopulationText").Text(), "80");
}

TEST_F(WorkforceTest, TheProductionTextShowsWorkersTimesFactorTimesMultiplier) {
    workers().Çarpanlar[1] = 1.5f;
    workers().WorkersProductionForce = 2;
    workers().slider[1]->SetValue(12);
    workers().UpdateText(1);
    // 12 workers x 2 x 1.5.
    EXPECT_EQ(Label("ÜretimText[1]").Text(), "36");
    EXPECT_EQ(Label("sliderText[1]").Text(), "12");
}

TEST_F(WorkforceTest, SavedWorkersComeBackInAContinuedGame) {
    workers().slider[2]->SetValue(25);
    // Destroys the old engine and builds another on the same store, so the 25 can only come from
    // saved data; references taken from workers() before this call dangle.
    StartGame();
    EXPECT_EQ(workers().slider[2]->Value(), 25);
    EXPECT_EQ(workers().WorkingPopulation, 25);
}

}  // namespace
}  // namespace hope
