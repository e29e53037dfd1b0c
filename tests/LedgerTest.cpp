/*
 * The tests cover the number format of the labels, the state a new game begins with, and how a
 * saved game comes back. StartGame opens the game on the fixture's store, so a second call within
 * one test continues from what the first one wrote. The checks compare ledger fields with labels
 * and stored keys, which have to agree after a refresh.
 */
#include <gtest/gtest.h>

#include "colony/SaveKeys.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

using LedgerTest = test::GameFixture;

TEST(FormatParaValueTest, ShortensLargeNumbersAndKeepsSmallOnesPlain) {
    struct Case {
        float value;
        const char* text;
    };
    // Shortening begins at 1000 and keeps two decimals. The suffix is picked before rounding, so
    // 999999 is divided by 1000 and prints as 1000.00k, not 1.00m. Negative numbers stay plain at
    // whatever size is tested here.
    for (const Case c : {Case{100, "100"}, Case{12.5f, "12.5"}, Case{0.1f, "0.1"}, Case{999, "999"},
                         Case{1000, "1.00k"}, Case{1500, "1.50k"}, Case{999999, "1000.00k"},
                         Case{1000000, "1.00m"}, Case{2500000, "2.50m"}, Case{3e9f, "3.00b"},
                         Case{-2000, "-2000"}, Case{-10000000, "-10000000"}, Case{0, "0"}}) {
        EXPECT_EQ(SourceManager::FormatParaValue(c.value), c.text) << c.value;
    }
}

TEST_F(LedgerTest, ANewGameStartsWithItsStocksAndPeople) {
    StartGame();
    SourceManager& s = ledger();
    EXPECT_EQ(s.iron, 100);
    EXPECT_EQ(s.Water, 100);
    EXPECT_EQ(s.Oil, 100);
    EXPECT_EQ(s.Food, 100);
    EXPECT_EQ(s.AdultPopulation, 80);
    EXPECT_EQ(s.ChildPopulation, 20);
    EXPECT_EQ(s.Population, 100);
    EXPECT_EQ(s.LaborPopulation, 80);
    EXPECT_EQ(s.Time, 0);
    EXPECT_EQ(s.TimeGeriSayım, 7);
    EXPECT_EQ(s.Hope, 50);
    EXPECT_EQ(s.RichAndPoor, 50);
    EXPECT_EQ(Label("ironText").Text(), "100");
    EXPECT_EQ(Label("PopulationText").Text(), "100");
    EXPECT_EQ(Label("LaborPopulationText").Text(), "80");
    EXPECT_EQ(Find("HopeBar")->GetComponent<ValueSlider>()->Value(), 50);
    // The change indicators stay hidden until a stock or the population has changed.
    for (const char* indicator : {"previousironText", "previousWaterText", "previousOilText",
                                  "previousFoodText", "previousPopulationText"}) {
        EXPECT_FALSE(Shown(indicator)) << indicator;
    }
    // The upgrade keys must be written at the start, with price step 10 and factor and level 1 for
    // each of the four indexes.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(store.GetFloat(keys::Indexed("increasePrices", i)), 10);
        EXPECT_EQ(store.GetFloat(keys::Indexed("çarpanlar", i)), 1);
        EXPECT_EQ(store.GetFloat(keys::Indexed("seviyeler", i)), 1);
    }
    EXPECT_EQ(store.GetFloat("FirstEnterTheGameKey"), 1.0f);
    EXPECT_TRUE(store.HasKey("zenginlerGeldiMi")) << "the first refresh writes the primary set";
    EXPECT_TRUE(store.HasKey("ironKeyYedek")) << "a new game writes the backup set";
}

TEST_F(LedgerTest, ASecondStartContinuesTheSavedGame) {
    StartGame();
    Choose(1);  // iron 100 -> 90, day 1
    ledger().iron = 12.5f;
    // The refresh writes the ledger to the store as well as to the labels. The value was set
    // directly on the field, so this call is what carries 12.5 into the next start.
    ledger().UpdateSourceText();
    StartGame();
    EXPECT_EQ(ledger().Time, 1);
    EXPECT_EQ(ledger().iron, 12.5f);
    EXPECT_EQ(Label("ironText").Text(), "12.5");
    EXPECT_EQ(Label("TimeText").Text(), "1");
}

TEST_F(LedgerTest, SpaceAndQInOneFrameBothApplySpaceFirst) {
    StartGame();
    // Both keys are pressed before the frame runs, so one update handles them together. Iron goes
    // from 100 to 200, adults from 80 to 40, and the indicator shows the gain of 100.
    engine->keyboard().Press(Key::Space);
    engine->keyboard().Press(Key::Q);
    Frames(1);
    EXPECT_EQ(ledger().iron, 200);
    EXPECT_EQ(ledger().AdultPopulation, 40);
    EXPECT_TRUE(Shown("previousironText"));
    EXPECT_EQ(Label("previousironText").Text(), "100");
    EXPECT_EQ(Label("previousironMark").Text(), "▲");
    EXPECT_EQ(Label("previousironText").GetColour(), Colour::Green());
}

}  // namespace
}  // namespace hope
