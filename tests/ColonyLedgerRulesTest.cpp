/*
 * Builds a new colony for each case, sets a few ledger fields by hand, calls the rules as plain
 * functions and compares the numbers that come back. The first three tests follow stock through
 * prices, paydays and conversations; the last two turn to the labour force and to the ways a game
 * is lost. The rules change the colony they are handed, so the order of calls within a test
 * matters. The expected figures lean on what rules::NewGame starts with, such as 100 in a store
 * and 80 in the labour force.
 */
#include <gtest/gtest.h>

#include "colony/Colony.h"
#include "colony/DayRules.h"
#include "colony/LedgerRules.h"

// The ledger's rules on a bare colony: no scene, no cards, no texts.
namespace hope {
namespace {

// A store is short when the change takes from it and would leave it below zero: 100 - 100 = 0 can
// be paid, 100 - 101 = -1 cannot. A store already at -5 is not short if the change adds to it or
// leaves it alone.
TEST(ColonyLedgerRulesTest, APriceIsPaidOnlyWhenEveryStoreCanTakeIt) {
    struct Case {
        const char* what;
        float ironBefore;
        StockChange change;
        StockFlags shortOf;
    };
    const Case cases[] = {
        {"all of it, to exactly zero", 100, {-100, -100, -100, -100}, {false, false, false, false}},
        {"one more iron than there is", 100, {-101, 0, 0, -20}, {true, false, false, false}},
        {"more than every store holds", 100, {-150, -150, -150, -150}, {true, true, true, true}},
        {"a gift to a store already in debt", -5, {10, 0, 0, 0}, {false, false, false, false}},
        {"nothing asked of a store in debt", -5, {0, -10, 0, 0}, {false, false, false, false}},
        {"anything taken from a store in debt", -5, {-1, 0, 0, 0}, {true, false, false, false}},
    };
    for (const Case& c : cases) {
        Colony colony = rules::NewGame();
        colony.ledger.iron = c.ironBefore;
        EXPECT_EQ(rules::ShortOf(colony.ledger, c.change), c.shortOf) << c.what;
        // Worked out from the same expected flags, so a single short store has to make CanPay
        // refuse the whole price.
        const bool payable = !c.shortOf[0] && !c.shortOf[1] && !c.shortOf[2] && !c.shortOf[3];
        EXPECT_EQ(rules::CanPay(colony.ledger, c.change), payable) << c.what;
        // Pay is reached only with a price that CanPay has just accepted.
        if (!payable) continue;
        rules::Pay(colony.ledger, c.change);
        EXPECT_EQ(colony.ledger.iron, c.ironBefore + c.change.iron) << c.what;
        EXPECT_EQ(colony.ledger.Food, 100 + c.change.food) << c.what;
    }
}

TEST(ColonyLedgerRulesTest, AWeekOfDaysEndsInOnePaydayThatPaysTheLinesAndFeedsEverybody) {
    Colony colony = rules::NewGame();
    colony.labour.workers = {40, 0, 10, 30};
    colony.labour.Çarpanlar[0] = 1.5f;
    colony.ledger.ExtraWorkTime = 1;
    // The force is stored on the labour side, so it is worked out after ExtraWorkTime is set;
    // computed earlier it would miss the doubling.
    colony.labour.WorkersProductionForce = rules::ProductionForce(colony.ledger);
    colony.labour.PopulationConsumptionForce = 0.5f;
    int paydays = 0;
    for (int day = 1; day <= 14; ++day) {
        rules::BeginDay(colony.ledger);
        EXPECT_EQ(colony.ledger.Time, day);
        // Asked once a day, after BeginDay has moved the day on. Over 14 days it has to answer yes
        // on days 7 and 14.
        if (!rules::PaydayDue(colony.ledger)) continue;
        ++paydays;
        EXPECT_EQ(day % 7, 0) << "a payday every seventh day";
        EXPECT_EQ(colony.ledger.TimeGeriSayım, 7) << "the countdown starts again";
        // The second payday is counted but not paid, so the figures below stay those of a single
        // payday.
        if (paydays > 1) continue;
        rules::Payday(colony);
        // 100 people eat 50 of every store; extra working time doubles what each line makes.
        EXPECT_EQ(colony.ledger.iron, 100 + 40 * 2 * 1.5f - 50);
        // Nobody works this line, so it only loses: 100 - 50 = 50. Iron has a multiplier of its
        // own, 1.5, and ends at 100 + 120 - 50 = 170.
        EXPECT_EQ(colony.ledger.Water, 100 - 50);
        EXPECT_EQ(colony.ledger.Oil, 100 + 10 * 2 - 50);
        EXPECT_EQ(colony.ledger.Food, 100 + 30 * 2 - 50);
    }
    EXPECT_EQ(paydays, 2);
}

TEST(ColonyLedgerRulesTest, AConversationTakesNoMoreThanThereIsAndGivesHopeWithPeople) {
    struct Case {
        const char* what;
        float before;
        float change;
        float after;
    };
    // A loss stops at zero, so 10 - 25 gives 0 and not -15. A store in debt is neither taken
    // further down nor lifted to zero by a loss: -3 stays -3. A gift is a plain sum, -3 + 5 = 2.
    for (const Case& c : {Case{"a gift", 10, 5, 15}, Case{"a loss within the store", 10, -4, 6},
                          Case{"a loss larger than the store", 10, -25, 0},
                          Case{"a loss from a store in debt", -3, -5, -3},
                          Case{"a gift to a store in debt", -3, 5, 2}}) {
        float value = c.before;
        rules::TakeOrGive(value, c.change);
        EXPECT_EQ(value, c.after) << c.what;
    }
    Colony colony = rules::NewGame();
    rules::GiveToEveryStock(colony.ledger, -120);
    EXPECT_EQ(colony.ledger.iron, 0);
    EXPECT_EQ(colony.ledger.Food, 0);
    rules::GiveAdultsAndHope(colony.ledger, 10);
    EXPECT_EQ(colony.ledger.AdultPopulation, 90);
    EXPECT_EQ(colony.ledger.Hope, 70);
}

TEST(ColonyLedgerRulesTest, ChildLabourWidensTheLabourForceAndExtraTimeDoublesTheWork) {
    Colony colony = rules::NewGame();
    EXPECT_EQ(colony.ledger.LaborPopulation, 80) << "the adults alone";
    EXPECT_EQ(rules::ProductionForce(colony.ledger), 1);
    colony.ledger.childWorkers = 1;
    colony.ledger.ExtraWorkTime = 1;
    // LaborPopulation is a stored figure, so the child labour flag shows in it after this count:
    // 80 adults and 20 children make 100.
    rules::CountLabourForce(colony.ledger);
    EXPECT_EQ(colony.ledger.LaborPopulation, 100) << "the children too";
    EXPECT_EQ(rules::ProductionForce(colony.ledger), 2);
}

TEST(ColonyLedgerRulesTest, TheGameIsLostByHopeOrByTheBalanceAndTheBalanceWinsATie) {
    struct Case {
        float hope;
        float balance;
        int cause;
    };
    // Hope at or below 0 is cause 1, balance at or below 0 is cause 2, and balance at or above 100
    // is cause 3. With both out of range the balance decides: hope -1 with balance 120 gives 3.
    // Values just inside, 0.5 and 99.5, lose nothing.
    for (const Case& c :
         {Case{50, 50, 0}, Case{0, 50, 1}, Case{-3, 50, 1}, Case{1, 0, 2}, Case{0, 0, 2},
          Case{50, 100, 3}, Case{-1, 120, 3}, Case{0.5f, 99.5f, 0}}) {
        Colony colony = rules::NewGame();
        colony.ledger.Hope = c.hope;
        colony.ledger.RichAndPoor = c.balance;
        EXPECT_EQ(rules::FatalCause(colony.ledger), c.cause)
            << "hope " << c.hope << ", balance " << c.balance;
    }
    // The closing sentence kept with the lost game: the same again for the same cause.
    EXPECT_EQ(rules::SentenceToKeep(2, 4), 2005);
    // The kept number holds both parts: 2005 = 2 * 1000 + 4 + 1. The added 1 leaves 0 free to mean
    // that no sentence is kept.
    EXPECT_EQ(rules::KeptSentence(2005, 2, 6), 4);
    EXPECT_EQ(rules::KeptSentence(2005, 3, 6), -1) << "another cause draws anew";
    // In a list of 4 the last sentence is number 3, so the kept number 4 no longer points at one.
    EXPECT_EQ(rules::KeptSentence(2005, 2, 4), -1) << "a list grown shorter draws anew";
    EXPECT_EQ(rules::KeptSentence(0, 1, 6), -1) << "none kept";
}

}  // namespace
}  // namespace hope
