#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "colony/CardConditionRules.h"
#include "colony/Colony.h"
#include "colony/DeckMemory.h"
#include "colony/DeckPiles.h"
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

TEST(ColonyDeckRulesTest, APileOfCardNumbersDealsByTheDeckRules) {
    std::vector<int> draw = {1, 2, 3};
    std::vector<int> discard = {7, 8, 9};
    // 8 is a follow-up: it goes back to waiting rather than into the draw pile.
    rules::Refill(draw, discard, [](int card) { return card == 8; });
    EXPECT_EQ(draw, (std::vector<int>{1, 2, 3, 7, 9}));
    EXPECT_TRUE(discard.empty());
    rules::Discard(draw, discard, 1);
    rules::DealOnTop(draw, discard, 7);
    EXPECT_EQ(draw, (std::vector<int>{1, 3, 9}));
    EXPECT_EQ(discard, (std::vector<int>{2, 7})) << "the follow-up is the card on show";
    // The law's cards, 2 and 9, leave play from either pile; the rest stays in its order.
    std::vector<char> marks(10, 0);
    const auto mark = [&marks](int card) -> char& { return marks[static_cast<std::size_t>(card)]; };
    EXPECT_TRUE(rules::TakeGroupOutOfPlay(draw, discard, {2, 9}, mark));
    EXPECT_EQ(draw, (std::vector<int>{1, 3}));
    EXPECT_EQ(discard, (std::vector<int>{7}));
    EXPECT_FALSE(rules::TakeGroupOutOfPlay(draw, discard, {2, 9}, mark)) << "already out";
    EXPECT_EQ(std::count(marks.begin(), marks.end(), 1), 0) << "no mark left for the next group";
    rules::JoinPlay(draw, {2, 9});
    EXPECT_EQ(draw, (std::vector<int>{1, 3, 2, 9})) << "a group joins at the bottom";

    std::vector<int> spent = {4, 5};
    std::vector<int> none;
    rules::Refill(none, spent, [](int) { return true; });
    EXPECT_EQ(none, (std::vector<int>{4, 5})) << "all spent: all come back rather than nothing";
}

TEST(ColonyDeckRulesTest, ADrawRollsUntilACardMayBeDealtAndElseDealsTheOneThatMissesLeast) {
    struct Case {
        const char* what;
        std::vector<int> mayDeal;
        std::vector<int> rolls;  // what the dice give, in turn
        int dealt;
        std::vector<int> asked;  // the sizes the dice were asked for
        bool anyway;
    };
    const Case cases[] = {
        {"the first card rolled", {10, 20, 30, 40}, {2}, 30, {4}, false},
        {"one that may not goes back unseen", {10, 30}, {1, 1}, 30, {4, 3}, false},
        {"each refused card is stepped over", {40}, {2, 0, 1}, 40, {4, 3, 2}, false},
        {"none may: the one that misses least", {}, {0, 0, 0, 0}, 20, {4, 3, 2, 1}, true},
    };
    std::vector<std::size_t> refused;
    for (const Case& c : cases) {
        std::vector<int> draw = {10, 20, 30, 40};
        const std::vector<int> discard;
        std::vector<int> asked;
        std::size_t roll = 0;
        bool refilled = false;
        bool anyway = false;
        const std::size_t at = rules::DrawEligible(
            draw, discard,
            [&](int card) {
                return std::find(c.mayDeal.begin(), c.mayDeal.end(), card) != c.mayDeal.end();
            },
            [&](int n) {
                asked.push_back(n);
                return c.rolls[roll++];
            },
            [] {},
            [](int card, int& failing, int& count) {
                failing = card == 20 ? 1 : 2;
                count = 3;
            },
            refused, refilled, anyway);
        EXPECT_EQ(draw[at], c.dealt) << c.what;
        EXPECT_EQ(asked, c.asked) << c.what;
        EXPECT_EQ(anyway, c.anyway) << c.what;
        EXPECT_FALSE(refilled) << c.what << ": an empty discard pile is not dealt anew";
    }
}

}  // namespace
}  // namespace hope
