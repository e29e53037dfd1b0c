/*
 * Carries out a conversation's actions twice, by name through rules::ApplyEpisodeAction on a bare
 * Colony and by the scene's own components, and expects the same ledger, story, labour and fleet.
 * A case starts a new game, sets up a ship and the food consumption, and copies the colony before
 * either side acts. From then on the two work apart, so neither sees what the other has changed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "colony/EpisodeActions.h"
#include "game/economy/ShipYard.h"
#include "game/story/MainStoryManager.h"
#include "support/GameFixture.h"

// A conversation's action does the same to a bare colony as the scene's components do.
namespace hope {
namespace {

using ColonyEpisodeActionsTest = test::GameFixture;

TEST_F(ColonyEpisodeActionsTest, EachActionChangesTheBareColonyAsTheScenesComponentsDo) {
    struct Case {
        const char* action;
        float number;
        std::function<void()> inTheScene;
    };
    // The scene's side is kept as lambdas so that the ledger and the components are looked up when
    // a case runs, after its own StartGame, and not when this table is built.
    const Case cases[] = {
        {"ShipValues", -130, [this] { ledger().ShipValues(-130); }},
        {"ShipValues", 25, [this] { ledger().ShipValues(25); }},
        {"ShipValuesHopeAndPeople", -90, [this] { ledger().ShipValuesHopeAndPeople(-90); }},
        {"ZenginleringelişiAdult", 30, [this] { ledger().ZenginleringelişiAdult(30); }},
        {"ZenginleringelişiChild", -25, [this] { ledger().ZenginleringelişiChild(-25); }},
        {"HangiYolBelirleyici", 3,
         [this] { Find("Systems")->GetComponent<MainStoryManager>()->HangiYolBelirleyici(3); }},
        {"lessFood", 0, [this] { ledger().lessFood(); }},
        {"ShipArrivedPanelClose", 0,
         [this] { Find("Systems")->GetComponent<ShipYard>()->ShipArrivedPanelClose(); }},
    };
    for (const Case& c : cases) {
        StartGame();
        // A ship back home from London, waiting to be received.
        ledger().colony.fleet.ShipGittiMi[0] = 1;
        // Goes with the ship's state set above: one mission out, so that ShipArrivedPanelClose has
        // one to close.
        ledger().colony.fleet.GörevdekiShip = 1;
        ledger().colony.labour.PopulationConsumptionForce = 1;
        Colony alone = ledger().colony;
        ASSERT_TRUE(rules::ApplyEpisodeAction(alone, c.action, c.number)) << c.action;
        c.inTheScene();
        // Gives the components a frame to run before their numbers are read.
        Frames(1);
        const Colony& seen = ledger().colony;
        EXPECT_EQ(alone.ledger.iron, seen.ledger.iron) << c.action;
        EXPECT_EQ(alone.ledger.Food, seen.ledger.Food) << c.action;
        EXPECT_EQ(alone.ledger.Hope, seen.ledger.Hope) << c.action;
        EXPECT_EQ(alone.ledger.AdultPopulation, seen.ledger.AdultPopulation) << c.action;
        EXPECT_EQ(alone.ledger.ChildPopulation, seen.ledger.ChildPopulation) << c.action;
        EXPECT_EQ(alone.ledger.LaborPopulation, seen.ledger.LaborPopulation) << c.action;
        EXPECT_EQ(alone.story.HangiYol, seen.story.HangiYol) << c.action;
        EXPECT_EQ(alone.labour.PopulationConsumptionForce, seen.labour.PopulationConsumptionForce)
            << c.action;
        EXPECT_EQ(alone.fleet.ShipGittiMi, seen.fleet.ShipGittiMi) << c.action;
        EXPECT_EQ(alone.fleet.GörevdekiShip, seen.fleet.GörevdekiShip) << c.action;
    }
    Colony colony;
    // False tells the caller that these rules did not carry out the action, so it has to be
    // handled elsewhere.
    EXPECT_FALSE(rules::ApplyEpisodeAction(colony, "NextPanel", 0))
        << "the deck's, not the numbers'";
    EXPECT_TRUE(rules::ApplyEpisodeAction(colony, "AddPanelToZenginlerPanels", 0));
    EXPECT_EQ(colony.deck.ZenginlerGeldiMi, 1);
}

}  // namespace
}  // namespace hope
