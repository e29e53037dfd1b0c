/*
 * Tests the deck's rules on plain values: DeckMemory keeps flags, seen cards and follow-ups
 * waiting for their day, ColonyOnDay gives the state that a card's conditions are checked against,
 * and the pile rules move card numbers between a draw and a discard pile. The pile rules know
 * nothing of the cards themselves; lambdas tell them which card may be dealt, what the dice give
 * and how to show a card. A follow-up that is due goes before a drawn card, and an answer writes
 * flags and new follow-ups back into the memory. The last card of the discard pile is the one on
 * show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "colony/CardConditionRules.h"
#include "colony/Colony.h"
#include "colony/DeckFlow.h"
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
    // A flag set before the restore must be gone after it: Restore replaces what the memory held
    // and does not add to it.
    back.Set("stale");
    back.Restore(memory.FlagsText(), memory.SeenText(), memory.PendingText());
    EXPECT_EQ(back.Flags(), memory.Flags()) << "only what the lines keep";
    EXPECT_TRUE(back.WasSeen("storm"));
    EXPECT_EQ(back.Pending(), memory.Pending());
    // Day 40 itself counts as due, and the earlier day comes first although p1 was scheduled
    // before p2.
    EXPECT_EQ(back.DueBy(40), (std::vector<DeckMemory::FollowUp>{{"p2", 12}, {"p1", 40}}));

    // A follow-up is written as its name, an @ and its day. Here one has no name, one has a letter
    // for its day and one a letter after its day; these three are dropped, while p3 and p6 around
    // them are kept.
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
    // Day 41 is past 40, path 2 is among the paths and the flag is set, so three of the six
    // conditions hold. The harbour is still being built, hope is 50 against 60, and the list of
    // leavings takes Selma away.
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
    // The 1 is a place in the draw pile, so card 2 goes to the discard pile. In the next call the
    // 7 is a card number: that card is taken out of the draw pile wherever it lies, so it is not
    // in both piles.
    rules::Discard(draw, discard, 1);
    rules::DealOnTop(draw, discard, 7);
    EXPECT_EQ(draw, (std::vector<int>{1, 3, 9}));
    EXPECT_EQ(discard, (std::vector<int>{2, 7})) << "the follow-up is the card on show";
    // The law's cards, 2 and 9, leave play from either pile; the rest stays in its order.
    std::vector<char> marks(10, 0);
    // The char& has to be spelled out: without it the lambda would return a copy, and the rule
    // could not write its marks.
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
    // A roll is a place among the cards not yet refused. In the second case roll 1 is card 20,
    // which is refused; of 10, 30 and 40, roll 1 is then 30. In the third, 30 and then 10 are
    // refused, and roll 1 of 20 and 40 is 40.
    const Case cases[] = {
        {"the first card rolled", {10, 20, 30, 40}, {2}, 30, {4}, false},
        {"one that may not goes back unseen", {10, 30}, {1, 1}, 30, {4, 3}, false},
        {"each refused card is stepped over", {40}, {2, 0, 1}, 40, {4, 3, 2}, false},
        {"none may: the one that misses least", {}, {0, 0, 0, 0}, 20, {4, 3, 2, 1}, true},
    };
    // Shared by the cases and not emptied between them, so a draw may not count on finding it
    // empty.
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
                // Card 20 misses one condition of three and the others two, which makes it the
                // card dealt in the last case.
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

// A day's deal on card numbers, as the rules game deals them: no dice, the first card that
// may be dealt is drawn.
TEST(ColonyDeckRulesTest, TheDaysCardIsAFollowUpDueElseOneDrawnAndAPutAwayCardComesBack) {
    DeckMemory memory;
    std::vector<int> draw = {1, 2, 3};
    std::vector<int> discard;
    std::vector<std::size_t> refused;
    std::vector<std::pair<int, bool>> shown;  // each card shown, with a new look or not
    const auto show = [&](int card, bool newLook) { shown.emplace_back(card, newLook); };
    const auto refill = [&] { rules::Refill(draw, discard, [](int) { return false; }); };
    const auto drawOne = [&](bool& refilled) {
        bool anyway = false;
        return rules::DrawEligible(
            draw, discard, [](int card) { return card != 9; }, [](int) { return 0; }, refill,
            [](int, int&, int&) {}, refused, refilled, anyway);
    };
    // The deck knows cards 1 to 9; card 9 may never be dealt.
    const auto find = [](const std::string& name) { return name == "gone" ? -1 : std::stoi(name); };
    const auto due = [&](int day, bool& dropped) {
        return rules::DueFollowUp(
            memory, day, -1, find, [](int card) { return card != 9; }, dropped);
    };
    const auto deal = [&](int day) {
        bool dropped = false;
        return rules::DealTheDay(
            draw, discard, due(day, dropped), -1, drawOne, [] {}, show);
    };

    EXPECT_EQ(deal(1), rules::Dealt::Drawn);
    EXPECT_EQ(deal(2), rules::Dealt::Drawn);
    memory.Schedule("gone", 2);
    memory.Schedule("9", 3);
    memory.Schedule("7", 3);
    bool dropped = false;
    // Asking drops the two bad follow-ups from the memory but leaves 7 waiting, so that deal(3),
    // which asks again, still finds it.
    EXPECT_EQ(due(3, dropped), 7) << "one the deck lacks and one that may not be dealt go";
    EXPECT_TRUE(dropped);
    EXPECT_EQ(memory.Pending().size(), 1u);
    EXPECT_EQ(deal(3), rules::Dealt::FollowUp);
    EXPECT_EQ(discard, (std::vector<int>{1, 2, 7}));
    memory.Drop("7", 3);  // answered
    EXPECT_EQ(deal(4), rules::Dealt::Drawn);
    // The draw pile is empty by now, as card 3 went on day 4. The discard pile 1, 2, 7, 3 becomes
    // the new draw pile, and a roll of 0 deals its first card, 1.
    EXPECT_EQ(deal(5), rules::Dealt::AfterRefill);
    EXPECT_EQ(shown, (std::vector<std::pair<int, bool>>{
                         {1, true}, {2, true}, {7, true}, {3, true}, {1, false}}))
        << "straight after a refill the card keeps its look";

    // A conversation takes the table twice; the card comes back once, as it was.
    bool putAway = false;
    rules::PutAway(true, putAway);
    // No card is on the table this second time, and the call must not undo the first: the card put
    // away still has to come back.
    rules::PutAway(false, putAway);
    int dealtAgain = 0;
    std::vector<int> back;
    const auto comeBack = [&] {
        rules::ShowPutAwayCard(
            discard, false, putAway, [&] { ++dealtAgain; },
            [&](int card) { back.push_back(card); });
    };
    comeBack();
    comeBack();
    EXPECT_EQ(back, (std::vector<int>{1}));
    EXPECT_EQ(dealtAgain, 1) << "with nothing put away, the day's card is dealt instead";

    std::vector<int> none;
    std::vector<int> empty;
    // The callback that does nothing in deal fails the test here, so the rule has to return before
    // it would call it.
    EXPECT_EQ(rules::DealTheDay(
                  none, empty, -1, -1, drawOne, [] { ADD_FAILURE(); }, show),
              rules::Dealt::Nothing)
        << "an empty deck with nothing due changes nothing";
}

TEST(ColonyDeckRulesTest, AnAnswerRemembersItsOptionsFlagsAndFollowUpAndAOnceOnlyCardIsSeen) {
    CardContent card;
    card.id = "harrow";
    card.once = true;
    const auto named = [](const char* name) {
        NamedAt at;
        at.name = name;
        return at;
    };
    card.options[0].sets = {named("loan")};
    card.options[0].followUp.card = named("thanks");
    card.options[0].followUp.days = 12;
    card.options[1].clears = {named("loan")};
    DeckMemory memory;
    memory.Schedule("harrow", 10);
    // Answers are numbered from 1 while card.options starts at 0, and an answer of 0 means the
    // card was let pass. A new follow-up falls due on the day of the answer plus its wait, 10 + 12
    // = 22.
    EXPECT_TRUE(rules::RememberAnswer(memory, card, 1, 10));
    EXPECT_TRUE(memory.IsSet("loan"));
    EXPECT_TRUE(memory.WasSeen("harrow"));
    EXPECT_EQ(memory.Pending(), (std::vector<DeckMemory::FollowUp>{{"thanks", 22}}))
        << "the follow-up it was is delivered, the one it makes waits";
    card.once = false;
    EXPECT_FALSE(rules::RememberAnswer(memory, card, 2, 11));
    EXPECT_FALSE(memory.IsSet("loan"));
    EXPECT_FALSE(rules::RememberAnswer(memory, card, 0, 12)) << "let pass: nothing to remember";
    EXPECT_EQ(memory.Pending().size(), 1u);
}

}  // namespace
}  // namespace hope
