#include <gtest/gtest.h>

#include <vector>

#include "colony/CardConditionRules.h"
#include "colony/Colony.h"
#include "colony/DeckMemory.h"
#include "colony/LedgerRules.h"

// What the deck remembers and what a card's conditions see, on a bare colony.
namespace hope {
namespace {

TEST(ColonyDeckRulesTest, TheMemoryComesBackFromItsSavedLinesAndLeavesADamagedFollowUpOut) {
    DeckMemory memory;
    memory.Set("well");
    memory.Set("ash");
    memory.MarkSeen("storm");
    memory.Schedule("p1", 40);
    memory.Schedule("p2", 12);
    DeckMemory back;
    back.Set("stale");
    back.Restore(memory.FlagsText(), memory.SeenText(), memory.PendingText());
    EXPECT_EQ(back.Flags(), memory.Flags()) << "only what the lines keep";
    EXPECT_TRUE(back.WasSeen("storm"));
    EXPECT_EQ(back.Pending(), memory.Pending());
    EXPECT_EQ(back.DueBy(40), (std::vector<DeckMemory::FollowUp>{{"p2", 12}, {"p1", 40}}));

    back.Restore("", "", "p3@7 @5 p4@x p5@9z p6@8");
    EXPECT_EQ(back.Pending(), (std::vector<DeckMemory::FollowUp>{{"p3", 7}, {"p6", 8}}));
    EXPECT_TRUE(back.Flags().empty());
}

TEST(ColonyDeckRulesTest, ACardSeesTheColonyOnItsDayAndCountsWhatFails) {
    Colony colony;
    rules::BeginNewColony(colony);
    colony.construction.LimanİnşaEdildiMi = 1;  // under way: not yet a harbour
    colony.construction.ÜniversiteİnşaEdildiMi = 2;
    colony.ledger.ExtraWorkTime = 1;
    colony.story.HangiYol = 2;
    colony.deck.memory.Set("well");
    const ColonyNow now = ColonyOnDay(colony, 41);
    EXPECT_EQ(now.day, 41);
    EXPECT_EQ(now.path, 2);
    EXPECT_FALSE(now.harbour);
    EXPECT_TRUE(now.university);
    EXPECT_TRUE(now.extraWork);
    EXPECT_FALSE(now.childLabour);
    EXPECT_EQ(now.stocks[2], 100);
    EXPECT_EQ(now.hope, 50);

    CardConditions when;
    when.firstDay = 40;
    when.paths = {1, 2};
    when.flags = {NamedAt{"well", {}}};
    when.building = "harbour";
    when.present = {NamedAt{"selma", {}}};
    when.hopeAtLeast = 60;
    const std::vector<Leaving> leaves = {{"selma", {2}, 30, {}}};
    EXPECT_EQ(FailingConditions(when, now, colony.deck.memory, &leaves), 3)
        << "no harbour yet, Selma gone on path 2, too little hope";
    EXPECT_EQ(FailingConditions(when, now, colony.deck.memory, nullptr), 2)
        << "without leavings everybody is there";
    EXPECT_EQ(ConditionCount(when), 6);
}

}  // namespace
}  // namespace hope
