/*
 * Changes ledger fields by hand, has PreviousSourceNewSource compare them with the values it last
 * saw, and reads the amount, mark and colour that come up beside each stock. The comparison moves
 * its own baseline, so the order of edits and calls decides what is shown. Time passes only
 * through Frames and Seconds, with 60 frames to the second for which a change stays up.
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

TEST_F(ChangeIndicatorTest, ALossShowsRedAndAGainGreenForOneSecond) {
    // Both stocks stand at 100 here, so 90 is a loss of 10 and 1600 a gain of 1500, shown as
    // 1.50k.
    ledger().iron = 90;
    ledger().Food = 1600;
    ledger().PreviousSourceNewSource();
    // The plain amount; the direction is the mark's, an object of its own beside it.
    struct Shows {
        const char* indicator;
        const char* mark;
        const char* amount;
        const char* direction;
        Colour colour;
    };
    for (const Shows& s :
         {Shows{"previousironText", "previousironMark", "10", "▼", Colour::Red()},
          Shows{"previousFoodText", "previousFoodMark", "1.50k", "▲", Colour::Green()}}) {
        SCOPED_TRACE(s.indicator);
        EXPECT_EQ(Label(s.indicator).Text(), s.amount);
        EXPECT_EQ(Label(s.indicator).GetColour(), s.colour);
        EXPECT_TRUE(Shown(s.mark));
        EXPECT_EQ(Label(s.mark).Text(), s.direction);
        EXPECT_EQ(Label(s.mark).GetColour(), s.colour);
        EXPECT_EQ(Find(s.mark)->Parent(), Find(s.indicator)) << "it shows and hides with it";
    }
    EXPECT_FALSE(Shown("previousWaterText")) << "an unchanged value shows nothing";
    EXPECT_FALSE(Shown("previousWaterMark"));
    EXPECT_FALSE(Shown("previousPopulationText"));
    // The 59th frame still shows the change and the 60th hides it, which pins the second to the
    // frame.
    Frames(59);
    EXPECT_TRUE(Shown("previousironText"));
    Frames(1);
    EXPECT_FALSE(Shown("previousironText"));
    EXPECT_FALSE(Shown("previousironMark"));
    EXPECT_FALSE(Shown("previousFoodText"));
}

TEST_F(ChangeIndicatorTest, TheFirstChangeOfAGameShowsItsWholeSecond) {
    // Half a second into the game, as a quick first answer comes.
    Seconds(0.5);
    ledger().iron = 90;
    ledger().PreviousSourceNewSource();
    // This is 1.4 seconds into the game but 0.9 after the change: a timer counted from the start
    // would have run out.
    Seconds(0.9);
    EXPECT_TRUE(Shown("previousironText")) << "the start's own refresh cut it short";
    EXPECT_TRUE(Shown("previousironMark"));
    Seconds(0.1);
    EXPECT_FALSE(Shown("previousironText"));
}

TEST_F(ChangeIndicatorTest, TheMarkTurnsWithTheDirectionOfTheLatestChange) {
    ledger().iron = 90;
    ledger().PreviousSourceNewSource();
    // Measured against 90, the value at the last call, this is a gain of 5; against the opening
    // 100 it would be a loss.
    ledger().iron = 95;
    ledger().PreviousSourceNewSource();
    EXPECT_EQ(Label("previousironText").Text(), "5");
    EXPECT_EQ(Label("previousironMark").Text(), "▲");
    EXPECT_EQ(Label("previousironMark").GetColour(), Colour::Green());
}

TEST_F(ChangeIndicatorTest, TheSecondUpdateOfAChainShowsNothingNew) {
    ledger().iron = 90;
    ledger().PreviousSourceNewSource();
    Frames(30);
    // Were this call to start the second over, the text would stay up until frame 90.
    ledger().PreviousSourceNewSource();  // nothing changed in between
    Frames(30);
    EXPECT_FALSE(Shown("previousironText")) << "hidden one second after the first change";
}

TEST_F(ChangeIndicatorTest, ThePopulationShowsAtTheRefreshThatFollowsTheChange) {
    ledger().AdultPopulation += 10;
    ledger().PreviousSourceNewSource();
    EXPECT_FALSE(Shown("previousPopulationText")) << "Population is recomputed by the refresh";
    ledger().UpdateSourceText();
    EXPECT_TRUE(Shown("previousPopulationText"));
    EXPECT_EQ(Label("previousPopulationText").Text(), "10");
    EXPECT_EQ(Label("previousPopulationMark").Text(), "▲");
}

}  // namespace
}  // namespace hope
