/*
 * Checks the short-lived labels that show how far a resource has moved since the last comparison.
 * Tests change ledger fields directly, call `PreviousSourceNewSource()` to compare them with the
 * remembered values, and step frames to watch the labels go. Sixty frames make the one second a
 * label stays up.
 */
#include <gtest/gtest.h>

#include "support/GameFixture.h"

namespace hope {
namespace {

class ChangeIndicatorTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
    }
};

// Iron goes from 100 to 90, hence ▼10. Food goes from 100 to 1600, and the gain of 1500 is
// shortened to 1.50k.
TEST_F(ChangeIndicatorTest, ALossShowsRedAndAGainGreenForOneSecond) {
    ledger().iron = 90;
    ledger().Food = 1600;
    ledger().PreviousSourceNewSource();
    EXPECT_EQ(Label("previousironText").Text(), "▼10");
    EXPECT_EQ(Label("previousironText").GetColour(), Colour::Red());
    EXPECT_EQ(Label("previousFoodText").Text(), "▲1.50k");
    EXPECT_EQ(Label("previousFoodText").GetColour(), Colour::Green());
    EXPECT_FALSE(Shown("previousWaterText")) << "an unchanged value shows nothing";
    EXPECT_FALSE(Shown("previousPopulationText"));
    Frames(59);
    EXPECT_TRUE(Shown("previousironText"));
    Frames(1);
    EXPECT_FALSE(Shown("previousironText"));
    EXPECT_FALSE(Shown("previousFoodText"));
}

TEST_F(ChangeIndicatorTest, TheSecondUpdateOfAChainShowsNothingNew) {
    ledger().iron = 90;
    ledger().PreviousSourceNewSource();
    Frames(30);
    ledger().PreviousSourceNewSource();  // nothing changed in between
    // 30 + 30 frames complete the second begun by the first change. Had the empty comparison
    // restarted the timer, the label would still be up.
    Frames(30);
    EXPECT_FALSE(Shown("previousironText")) << "hidden one second after the first change";
}

TEST_F(ChangeIndicatorTest, ThePopulationShowsAtTheRefreshThatFollowsTheChange) {
    // Only the adult count changes here; the total is derived from it later, so the first
    // comparison sees no difference.
    ledger().AdultPopulation += 10;
    ledger().PreviousSourceNewSource();
    EXPECT_FALSE(Shown("previousPopulationText")) << "Population is recomputed by the refresh";
    ledger().UpdateSourceText();
    EXPECT_TRUE(Shown("previousPopulationText"));
    EXPECT_EQ(Label("previousPopulationText").Text(), "▲10");
}

}  // namespace
}  // namespace hope
