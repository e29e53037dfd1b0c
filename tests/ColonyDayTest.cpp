/*
 * Holds the colony's day rules, run on a plain Colony value, against the game scene that shows the
 * same colony, and expects equal numbers from both. The first test gives the rule that fits
 * workers to the labour force figures worked out by hand. The other two need StartGame first; then
 * the scene's colony is compared with rules::NewGame, or copied and played beside the scene for
 * twenty days. Both sides take the same option of the same card, so a difference points to a step
 * that one of them does differently.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "colony/ChoiceRules.h"
#include "colony/Colony.h"
#include "colony/DayRules.h"
#include "support/GameFixture.h"

// A colony without a scene lives the same days as the game scene's: the same answers, the
// same paydays, the same numbers to the last bit.
namespace hope {
namespace {

TEST(ColonyDayTest, TheWorkersFitTheLabourForceLineByLine) {
    struct Case {
        const char* what;
        float hands;
        std::array<float, 4> before, after;
    };
    // 80 workers on 40 hands are 40 too many: the first line gives its 30 and the second 10, so
    // its 30 becomes 20. On 25 hands, the line of 30 is cut to 25 and then gives 10 more, which
    // leaves 10 + 15 = 25 and the line before it whole.
    const Case cases[] = {
        {"room for all", 80, {30, 20, 20, 10}, {30, 20, 20, 10}},
        {"the first line empties, the second gives the rest",
         40,
         {30, 30, 10, 10},
         {0, 20, 10, 10}},
        {"a line over the labour force is cut to it, then gives back the rest",
         25,
         {10, 30, 0, 0},
         {10, 15, 0, 0}},
    };
    for (const Case& c : cases) {
        Colony colony;
        colony.ledger.LaborPopulation = c.hands;
        colony.labour.workers = c.before;
        rules::FitWorkersToLabourForce(colony);
        EXPECT_EQ(colony.labour.workers, c.after) << c.what;
        EXPECT_EQ(colony.labour.WorkingPopulation,
                  c.after[0] + c.after[1] + c.after[2] + c.after[3])
            << c.what;
    }
    Colony colony;
    colony.labour.workers = {3, 0, 0, 0};
    // A labour force below zero is met like one of zero: the 3 workers leave and the count stops
    // at 0, not at -5.
    colony.ledger.LaborPopulation = -5;
    rules::FitWorkersToLabourForce(colony);
    EXPECT_EQ(colony.labour.WorkingPopulation, 0) << "no labour force, nobody at work";
}

using ColonyDayInTheSceneTest = test::GameFixture;

TEST_F(ColonyDayInTheSceneTest, ANewGamesColonyIsTheBareColonysNewGame) {
    StartGame();
    const Colony fresh = rules::NewGame();
    const Colony& seen = ledger().colony;
    // Pointers to members let one loop compare the same field of two ledgers. A failure names the
    // field by its place in this list, counted from 0.
    const float Colony::Ledger::*numbers[] = {&Colony::Ledger::Time,
                                              &Colony::Ledger::TimeGeriSayım,
                                              &Colony::Ledger::iron,
                                              &Colony::Ledger::previousIron,
                                              &Colony::Ledger::Water,
                                              &Colony::Ledger::Oil,
                                              &Colony::Ledger::Food,
                                              &Colony::Ledger::previousFood,
                                              &Colony::Ledger::Hope,
                                              &Colony::Ledger::RichAndPoor,
                                              &Colony::Ledger::Population,
                                              &Colony::Ledger::previousPopulation,
                                              &Colony::Ledger::AdultPopulation,
                                              &Colony::Ledger::ChildPopulation,
                                              &Colony::Ledger::LaborPopulation,
                                              &Colony::Ledger::childWorkers,
                                              &Colony::Ledger::ExtraWorkTime};
    for (std::size_t i = 0; i < std::size(numbers); ++i)
        EXPECT_EQ(fresh.ledger.*numbers[i], seen.ledger.*numbers[i]) << "number " << i;
    EXPECT_EQ(fresh.labour.İncreasePrices, seen.labour.İncreasePrices);
    EXPECT_EQ(fresh.labour.Çarpanlar, seen.labour.Çarpanlar);
    EXPECT_EQ(fresh.labour.WorkersProductionForce, seen.labour.WorkersProductionForce);
    EXPECT_EQ(fresh.labour.PopulationConsumptionForce, seen.labour.PopulationConsumptionForce);
    EXPECT_EQ(fresh.construction.BuildingTime, seen.construction.BuildingTime);
    EXPECT_EQ(fresh.fleet.ShipGittiMi, seen.fleet.ShipGittiMi);
    EXPECT_EQ(fresh.laws.lawLeftDay, seen.laws.lawLeftDay);
    EXPECT_EQ(fresh.story.HangiYol, seen.story.HangiYol);
}

TEST_F(ColonyDayInTheSceneTest, AColonyWithoutASceneLivesTheScenesDays) {
    StartGame();
    for (std::size_t line = 0; line < Colony::kLines; ++line)
        workers().slider[line]->SetValue(15.0f + 5.0f * static_cast<float>(line));
    Colony alone = ledger().colony;
    // Read back from the sliders instead of computed again: a slider may hold another value than
    // it was asked for, and both sides must start with the same workers.
    for (std::size_t line = 0; line < Colony::kLines; ++line)
        alone.labour.workers[line] = workers().slider[line]->Value();
    int paydays = 0;
    for (int day = 1; day <= 20; ++day) {
        // Odd days want option 2 and even days option 1. If that one cannot be paid, 3 minus it
        // gives the other, as in 3 - 2 = 1.
        const int option = CardEffects().CanPay(day % 2 + 1) ? day % 2 + 1 : 3 - (day % 2 + 1);
        ASSERT_TRUE(CardEffects().CanPay(option)) << "day " << day;
        // The bare colony goes first, because the option is read from the card on show in the
        // scene, and Choose below answers that card.
        rules::ChooseOption(alone, CardEffects().Option(option), ledger().HopeBar->MaxValue());
        // Halfway, the adults leave in numbers, and the lines must give workers back.
        if (day == 9) ledger().AdultPopulation = alone.ledger.AdultPopulation -= 45;
        paydays += rules::PassDay(alone).payday ? 1 : 0;
        Choose(option);
        const Colony::Ledger& seen = ledger().colony.ledger;
        const Colony::Ledger& l = alone.ledger;
        // Fatal, unlike the checks below: once the two stand on different days, their other
        // numbers can no longer be compared.
        ASSERT_EQ(l.Time, seen.Time);
        EXPECT_EQ(l.TimeGeriSayım, seen.TimeGeriSayım) << "day " << day;
        EXPECT_EQ(l.iron, seen.iron) << "day " << day;
        EXPECT_EQ(l.Water, seen.Water) << "day " << day;
        EXPECT_EQ(l.Oil, seen.Oil) << "day " << day;
        EXPECT_EQ(l.Food, seen.Food) << "day " << day;
        EXPECT_EQ(l.Hope, seen.Hope) << "day " << day;
        EXPECT_EQ(l.RichAndPoor, seen.RichAndPoor) << "day " << day;
        EXPECT_EQ(l.AdultPopulation, seen.AdultPopulation) << "day " << day;
        EXPECT_EQ(l.ChildPopulation, seen.ChildPopulation) << "day " << day;
        EXPECT_EQ(l.LaborPopulation, seen.LaborPopulation) << "day " << day;
        for (std::size_t line = 0; line < Colony::kLines; ++line)
            EXPECT_EQ(alone.labour.workers[line], workers().slider[line]->Value())
                << "day " << day << ", line " << line;
        EXPECT_EQ(alone.laws.lawLeftDay, ledger().colony.laws.lawLeftDay) << "day " << day;
    }
    // Makes sure the twenty days held paydays, so that the equal numbers above cover them too.
    EXPECT_EQ(paydays, 2);
}

}  // namespace
}  // namespace hope
