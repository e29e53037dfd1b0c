/*
 * Runs card options against a bare colony from rules::NewGame, with no scene or fixture. Each
 * option is first read with ReadOption and HowPaid and then carried out with ChooseOption, so the
 * forecast can be held against what really changed in the ledger. A second test covers MayLetPass,
 * which allows a card to be skipped when neither option can be paid.
 */
#include <gtest/gtest.h>

#include "colony/ChoiceRules.h"
#include "colony/Colony.h"
#include "colony/DayRules.h"

// A card's option chosen on a bare colony: what it costs on which day, and what it moves.
namespace hope {
namespace {

TEST(ColonyChoiceRulesTest, AnOptionCostsItsPriceUntilDayThirtyAndTwiceAfterIfTheStoresCan) {
    struct Case {
        const char* what;
        float day;
        CardEffects option;
        rules::Choice outcome;
        float iron, food, hope, balance, adults, children;
    };
    // In an option the first number is iron, the fourth food, then hope, balance, adults and
    // children. Hope and balance move by twice their number on either side of day 30: 5 and -5
    // take 50 to 60 and 40. Only the stocks double after it, iron -40 costing 80 on day 31, while
    // 3 adults stay 3. A change that would take people below zero is dropped whole: 80 adults less
    // 81 stay 80.
    const Case cases[] = {
        {"a first month's price",
         30,
         {-40, 0, 0, 10, 5, -5, 3, 0},
         rules::Choice::PaidOnce,
         60,
         110,
         60,
         40,
         83,
         20},
        {"the same a day later, twice",
         31,
         {-40, 0, 0, 10, 5, -5, 3, 0},
         rules::Choice::PaidTwice,
         20,
         120,
         60,
         40,
         83,
         20},
        {"payable once but not twice: the stores pay nothing",
         31,
         {-60, 0, 0, 0, -5, 0, 0, 0},
         rules::Choice::PaidNothing,
         100,
         100,
         40,
         50,
         80,
         20},
        {"more than the stores hold: refused, nothing moves",
         5,
         {-101, 0, 0, 0, 20, 20, 5, 5},
         rules::Choice::Refused,
         100,
         100,
         50,
         50,
         80,
         20},
        {"hope no higher than its bar",
         5,
         {0, 0, 0, 0, 40, 0, 0, 0},
         rules::Choice::PaidOnce,
         100,
         100,
         100,
         50,
         80,
         20},
        {"no fewer children than none",
         5,
         {0, 0, 0, 0, 0, 0, -81, -21},
         rules::Choice::PaidOnce,
         100,
         100,
         50,
         50,
         80,
         20},
    };
    for (const Case& c : cases) {
        Colony colony = rules::NewGame();
        colony.ledger.Time = c.day;
        // Read before the choice, since the forecast depends on the day and on what the stores
        // hold at that moment.
        const rules::OptionToday read = rules::ReadOption(colony, c.option);
        // ChooseOption changes the colony in place, so the sums below need this copy of where it
        // started.
        const Colony before = colony;
        EXPECT_EQ(rules::HowPaid(colony, c.option), c.outcome) << c.what << ", told beforehand";
        EXPECT_EQ(rules::ChooseOption(colony, c.option, 100), c.outcome) << c.what;
        const Colony::Ledger& l = colony.ledger;
        EXPECT_EQ(l.iron, c.iron) << c.what;
        EXPECT_EQ(l.Food, c.food) << c.what;
        EXPECT_EQ(l.Hope, c.hope) << c.what;
        EXPECT_EQ(l.RichAndPoor, c.balance) << c.what;
        EXPECT_EQ(l.AdultPopulation, c.adults) << c.what;
        EXPECT_EQ(l.ChildPopulation, c.children) << c.what;
        // The option as read beforehand tells what the choice did.
        EXPECT_EQ(read.payable, c.outcome != rules::Choice::Refused) << c.what;
        // A refused option moves nothing, so its forecast has no change to be compared with.
        if (!read.payable) continue;
        EXPECT_EQ(before.ledger.iron + read.stocks.iron, l.iron) << c.what;
        EXPECT_EQ(before.ledger.Food + read.stocks.food, l.Food) << c.what;
        EXPECT_EQ(before.ledger.AdultPopulation + read.adults, l.AdultPopulation) << c.what;
        EXPECT_EQ(before.ledger.ChildPopulation + read.children, l.ChildPopulation) << c.what;
        EXPECT_EQ(before.ledger.RichAndPoor + read.balance, l.RichAndPoor) << c.what;
    }
}

TEST(ColonyChoiceRulesTest, ACardIsLetPassOnlyWhenTheStoresCanPayNeitherOption) {
    struct Case {
        const char* what;
        CardEffects option1, option2;
        bool mayPass;
    };
    // A price equal to the stock can be paid, so -100 out of 100 iron keeps the card from passing
    // while -150 does not. In the first row the second option asks for food and not iron, and each
    // is checked against its own stock.
    const Case cases[] = {
        {"both ask more iron than there is", {-150}, {0, 0, 0, -150}, true},
        {"the second asks nothing", {-150}, {}, false},
        {"the first asks what there is", {-100}, {-150}, false},
        {"a gain is always payable", {20}, {-150}, false},
    };
    Colony colony = rules::NewGame();
    // The rows are worked out for stores of 100; should a new game start with other amounts, the
    // test stops here.
    ASSERT_EQ(colony.ledger.iron, 100);
    ASSERT_EQ(colony.ledger.Food, 100);
    for (const Case& c : cases)
        EXPECT_EQ(rules::MayLetPass(colony.ledger, c.option1, c.option2), c.mayPass) << c.what;
}

}  // namespace
}  // namespace hope
