/*
 * Tests the economy's rules on a Colony from rules::NewGame, with callbacks standing in for the
 * panels and the deck. Paying for an upgrade, a building or a ship returns false when the stocks
 * fall short, and the colony is left as it was. Work that lasts for days moves on by one call a
 * day. Buildings and ships share a scheme of states: 0 before the start, 1 while it lasts and 2
 * once it is over.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "colony/Colony.h"
#include "colony/DayRules.h"
#include "colony/EconomyRules.h"

// Labour, construction, the ships and the laws on a bare colony: no scene, no panels.
namespace hope {
namespace {

TEST(ColonyEconomyRulesTest, TheLinesHoldNoMoreWorkersThanTheLabourForceHasHands) {
    Colony colony = rules::NewGame();
    colony.labour.workers = {30, 20, 20, 10};
    // WorkingPopulation is a stored number that does not follow the lines by itself, so it is
    // counted again after the workers change. Exactly 80 workers still fit the labour force; 81
    // are one too many.
    colony.labour.WorkingPopulation = rules::CountWorkers(colony.labour);
    EXPECT_EQ(colony.labour.WorkingPopulation, 80);
    EXPECT_FALSE(rules::TooManyWorkers(colony)) << "every adult at work";
    colony.labour.workers[3] = 11;
    colony.labour.WorkingPopulation = rules::CountWorkers(colony.labour);
    EXPECT_TRUE(rules::TooManyWorkers(colony));
    colony.ledger.childWorkers = 1;
    // Passing the law is not enough: the labour force is a stored number too, and takes the
    // children in once it is counted again.
    rules::CountLabourForce(colony.ledger);
    EXPECT_FALSE(rules::TooManyWorkers(colony)) << "the children's hands too";
}

TEST(ColonyEconomyRulesTest, AnUpgradeCostsLessIronThanThereIsAndDoublesTheNextPrice) {
    Colony colony = rules::NewGame();
    colony.ledger.iron = 31;
    // 31 iron pays 10 and then 20, which leaves 1, and the next price is 40. The price in this
    // loop serves the message alone; the rule is given just the line and finds the price in the
    // colony.
    for (const float price : {10.0f, 20.0f}) {
        ASSERT_TRUE(rules::PayForUpgrade(colony, 3)) << "a price of " << price;
        rules::RaiseLine(colony.labour, 3);
    }
    EXPECT_EQ(colony.ledger.iron, 1);
    EXPECT_EQ(colony.labour.İncreasePrices[3], 40);
    EXPECT_EQ(colony.labour.Çarpanlar[3], 2);
    EXPECT_EQ(colony.labour.Seviyeler[3], 3);
    colony.ledger.iron = 40;
    EXPECT_FALSE(rules::PayForUpgrade(colony, 3)) << "the price equal to the iron is refused";
    EXPECT_EQ(colony.ledger.iron, 40);
    EXPECT_FALSE(rules::PayForUpgrade(colony, 4)) << "there is no fifth line";
    EXPECT_EQ(colony.labour.İncreasePrices[0], 10) << "the other lines keep their prices";
}

TEST(ColonyEconomyRulesTest, OneBuildingAtATimeStandsAfterItsDays) {
    struct Case {
        int building;
        std::int32_t days;
        float price;
    };
    for (const Case c : {Case{0, 5, 100}, Case{1, 2, 200}}) {
        Colony colony = rules::NewGame();
        colony.ledger.iron = colony.ledger.Water = colony.ledger.Oil = colony.ledger.Food = 250;
        ASSERT_TRUE(rules::BuildingSlotFree(colony.construction));
        ASSERT_TRUE(rules::BeginBuilding(colony, c.building, rules::BuildingPrice(c.building)));
        EXPECT_EQ(colony.ledger.Oil, 250 - c.price) << c.building;
        EXPECT_FALSE(rules::BuildingSlotFree(colony.construction)) << c.building;
        for (std::int32_t day = 1; day <= c.days; ++day) {
            // One call moves the work on by a day and reports it. Both ended and finished turn
            // true on the last day, the fifth for building 0 and the second for building 1; after
            // that a call has nothing to count.
            const rules::BuildingDay passed = rules::BuildingDayPasses(colony.construction);
            EXPECT_TRUE(passed.counted) << c.building << " day " << day;
            EXPECT_EQ(passed.ended, day == c.days) << c.building << " day " << day;
            EXPECT_EQ(passed.finished[c.building], day == c.days) << c.building << " day " << day;
        }
        const std::int32_t state[2] = {colony.construction.LimanİnşaEdildiMi,
                                       colony.construction.ÜniversiteİnşaEdildiMi};
        EXPECT_EQ(state[c.building], 2) << "standing";
        EXPECT_EQ(state[1 - c.building], 0) << "the other not begun";
        EXPECT_TRUE(rules::BuildingSlotFree(colony.construction));
        EXPECT_FALSE(rules::BuildingDayPasses(colony.construction).counted) << "no work left";
    }
    Colony poor = rules::NewGame();
    // One stock that is short by 1 is enough: Food is 99 against a price of 100. The iron still at
    // 100 shows that the stocks are checked before the first of them is paid.
    poor.ledger.Food = 99;
    EXPECT_FALSE(rules::BeginBuilding(poor, 0, rules::BuildingPrice(0)));
    EXPECT_EQ(poor.ledger.iron, 100) << "nothing is paid for a building that cannot be begun";
    EXPECT_EQ(poor.construction.LimanİnşaEdildiMi, 0);
}

TEST(ColonyEconomyRulesTest, AShipIsAwayItsCitysDaysAndWaitsToBeReceived) {
    Colony colony = rules::NewGame();
    ASSERT_TRUE(rules::SendShip(colony, 2, rules::ShipPrice()));  // Paris, three days away
    EXPECT_EQ(colony.ledger.Water, 25);
    EXPECT_TRUE(rules::FleetFull(colony.fleet)) << "one ship at a time";
    for (int day = 1; day <= 3; ++day) {
        // Asked before the day is counted, so on day 3 the ship is still away. ShipDayAtSea below
        // does the counting and tells whether that city had a ship at sea; its third day brings
        // the ship home.
        EXPECT_FALSE(rules::AnyReturned(colony.fleet)) << "day " << day;
        for (std::size_t city = 0; city < Colony::kCities; ++city)
            EXPECT_EQ(rules::ShipDayAtSea(colony.fleet, city), city == 2) << "day " << day;
    }
    EXPECT_TRUE(rules::IsReturned(colony.fleet, 2));
    EXPECT_FALSE(rules::ShipDayAtSea(colony.fleet, 2)) << "back home, it counts no more";
    // Receiving the ship frees its place in the fleet and moves the city's state to 2, which keeps
    // it apart from a city that no ship was sent to.
    rules::CloseMission(colony.fleet, 2);
    EXPECT_FALSE(rules::AnyReturned(colony.fleet));
    EXPECT_FALSE(rules::FleetFull(colony.fleet));
    EXPECT_EQ(colony.fleet.ShipGittiMi[2], 2);
    EXPECT_FALSE(rules::SendShip(colony, 0, rules::ShipPrice())) << "25 of each is too little";
    EXPECT_EQ(colony.fleet.ShipGittiMi[0], 0);
}

TEST(ColonyEconomyRulesTest, ALawCostsHopeItsRepealGivesItBackAndTheCooldownCountsDays) {
    Colony colony = rules::NewGame();
    // The law is turned over first, because LawTakesEffect goes by the new value: 1 takes hope
    // from 50 to 25, and 0 brings it back to 50. A repeal starts the five days of cooldown as
    // well.
    EXPECT_EQ(rules::TurnLawOver(colony.ledger.childWorkers), 1);
    rules::LawTakesEffect(colony, colony.ledger.childWorkers);
    EXPECT_EQ(colony.ledger.Hope, 25);
    EXPECT_FALSE(rules::LawsFree(colony.laws));
    for (int day = 1; day <= 5; ++day) {
        EXPECT_TRUE(rules::CooldownDay(colony.laws)) << day;
        EXPECT_EQ(rules::LawsFree(colony.laws), day == 5) << day;
    }
    EXPECT_FALSE(rules::CooldownDay(colony.laws)) << "a cooldown ends at zero";
    EXPECT_EQ(rules::TurnLawOver(colony.ledger.childWorkers), 0);
    rules::LawTakesEffect(colony, colony.ledger.childWorkers);
    EXPECT_EQ(colony.ledger.Hope, 50);
    EXPECT_EQ(colony.laws.lawLeftDay, 5);
}

TEST(ColonyEconomyRulesTest, TheButtonsOfBuildingsShipsAndLawsOpenAndCloseWithTheColony) {
    Colony colony = rules::NewGame();
    colony.ledger.iron = colony.ledger.Water = colony.ledger.Oil = colony.ledger.Food = 250;
    std::array<bool, 2> buildable = {true, true};
    const auto build = [&](int i, bool open) { buildable[static_cast<std::size_t>(i)] = open; };
    rules::CloseBuildingsWhenFull(colony.construction, build);
    EXPECT_EQ(buildable, (std::array<bool, 2>{true, true})) << "a slot is free";
    ASSERT_TRUE(rules::BeginBuilding(colony, 0, rules::BuildingPrice(0)));
    rules::CloseBuildingsWhenFull(colony.construction, build);
    EXPECT_EQ(buildable, (std::array<bool, 2>{false, false})) << "the one slot is taken";
    EXPECT_FALSE(rules::MayBeginBuilding(colony.construction.LimanİnşaEdildiMi)) << "under way";
    // MayBeginBuilding is given the state of one building and knows nothing of the slot, which is
    // taken here. Whoever opens a button needs both answers.
    EXPECT_TRUE(rules::MayBeginBuilding(colony.construction.ÜniversiteİnşaEdildiMi));

    std::array<bool, Colony::kCities> sendable;
    sendable.fill(true);
    const auto send = [&](std::size_t i, bool open) { sendable[i] = open; };
    ASSERT_TRUE(rules::SendShip(colony, 1, rules::ShipPrice()));
    rules::CloseSendsWhenFull(colony.fleet, send);
    EXPECT_EQ(sendable, (std::array<bool, Colony::kCities>{})) << "the one ship is at sea";
    rules::CloseMission(colony.fleet, 1);
    rules::OpenSendsOfShipsAtHome(colony.fleet, send);
    EXPECT_EQ(sendable, (std::array<bool, Colony::kCities>{true, false, true, true}))
        << "a city whose ship has sailed is sent no other";

    rules::LawTakesEffect(colony, rules::TurnLawOver(colony.ledger.ExtraWorkTime));
    int counted = 0;
    // Both start closed, so it is the rule that opens them on day 5. On day 6 the cooldown is
    // already at zero: nothing is counted, and the buttons stay open.
    std::array<bool, 2> laws = {false, false};
    for (int day = 1; day <= 6; ++day) {
        rules::LawCooldownDay(
            colony.laws, [&] { ++counted; },
            [&](int i, bool open) { laws[static_cast<std::size_t>(i)] = open; });
        EXPECT_EQ(laws[0] && laws[1], day >= 5) << "day " << day;
    }
    EXPECT_EQ(counted, 5) << "the countdown moves on the cooldown's days only";
}

TEST(ColonyEconomyRulesTest, ALawsCardsLeaveOrJoinAndItsLabourIsCountedBeforeItCostsHope) {
    Colony colony = rules::NewGame();
    std::vector<std::string> steps;
    // Notes the hope at the moment of the callback, which proves the order: had the cost come
    // first, the steps of passing the law would read 25. The cast to int writes 50 and not
    // 50.000000.
    const auto step = [&](const char* what) {
        steps.push_back(std::string(what) + " at hope " +
                        std::to_string(static_cast<int>(colony.ledger.Hope)));
    };
    // The same call passes the law and then repeals it, since ChangeLaw turns the value over
    // itself and picks joining or leaving by the result.
    const auto change = [&] {
        rules::ChangeLaw(
            colony, colony.ledger.childWorkers, [&] { step("leave"); }, [&] { step("join"); },
            [&] { step("recount"); });
    };
    change();
    EXPECT_EQ(steps, (std::vector<std::string>{"join at hope 50", "recount at hope 50"}));
    EXPECT_EQ(colony.ledger.childWorkers, 1);
    EXPECT_EQ(colony.ledger.Hope, 25) << "the law passed costs its hope after";
    steps.clear();
    change();
    EXPECT_EQ(steps, (std::vector<std::string>{"leave at hope 25", "recount at hope 25"}));
    EXPECT_EQ(colony.ledger.Hope, 50) << "the repeal gives it back";
}

}  // namespace
}  // namespace hope
