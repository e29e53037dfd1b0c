// Playing a deck that remembers: cards that wait for their day, flags and follow-ups set by
// choices and conversations, once-only events, and what of it a continue, a new game and a
// restore keep.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "colony/SaveKeys.h"
#include "game/deck/CardConditionCheck.h"
#include "game/economy/BuildingPanel.h"
#include "game/economy/ShipYard.h"
#include "game/saving/PlayerData.h"
#include "game/story/MainStoryManager.h"
#include "scenes/ConversationActions.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

using test::IdOf;

// A card both of whose answers cost nothing, so a long run never ends the colony.
CardContent Plain(const std::string& id) {
    CardContent card = test::MakeCard(id, "base");
    card.options[0].effects = {};
    card.options[1].effects = {};
    return card;
}

std::vector<NamedAt> Names(std::vector<std::string> names) {
    std::vector<NamedAt> out;
    for (std::string& name : names) out.push_back({std::move(name), {}});
    return out;
}

// ---------------------------------------------------------------------------------------
// Each kind of condition, against the colony of the day.

TEST(CardConditionsTest, EachConditionHoldsOnlyWhenTheColonyMeetsIt) {
    // The values sit right on the limits the cases ask for: day 120 passes a first day of 120 and
    // fails 121, and 300 iron passes a floor of 300 and fails 301. An off-by-one in a comparison
    // therefore turns a case over.
    ColonyNow colony;
    colony.day = 120;
    colony.path = 1;
    colony.harbour = true;
    colony.childLabour = true;
    colony.rich = true;
    colony.stocks[0] = 300;
    colony.stocks[3] = 40;
    colony.hope = 50;
    DeckMemory memory;
    memory.Set("loan_taken");
    PeopleContent people;
    // On path 1 harrow is gone after day 100, and the colony stands at day 120 on path 1, so he
    // counts as absent. The nazim of the cases has no entry in leaves and so counts as present.
    people.leaves.push_back({"harrow", {1}, 100, {}});

    struct Case {
        const char* name;
        void (*write)(CardConditions&);
        bool holds;
    };
    const Case cases[] = {
        {"nothing asked", [](CardConditions&) {}, true},
        {"from its first day", [](CardConditions& w) { w.firstDay = 120; }, true},
        {"before its first day", [](CardConditions& w) { w.firstDay = 121; }, false},
        {"past its last day", [](CardConditions& w) { w.lastDay = 119; }, false},
        {"on its path",
         [](CardConditions& w) {
             w.paths = {1, 3};
         },
         true},
        {"off its path",
         [](CardConditions& w) {
             w.paths = {0, 2};
         },
         false},
        {"a flag set", [](CardConditions& w) { w.flags = Names({"loan_taken"}); }, true},
        {"a flag not set", [](CardConditions& w) { w.flags = Names({"loan_paid"}); }, false},
        {"refusing a flag set", [](CardConditions& w) { w.notFlags = Names({"loan_taken"}); },
         false},
        {"refusing a flag not set", [](CardConditions& w) { w.notFlags = Names({"loan_paid"}); },
         true},
        {"the harbour standing", [](CardConditions& w) { w.building = "harbour"; }, true},
        {"the university not standing", [](CardConditions& w) { w.building = "university"; },
         false},
        {"child labour in force", [](CardConditions& w) { w.law = "childLabour"; }, true},
        {"extra work not in force", [](CardConditions& w) { w.law = "extraWork"; }, false},
        {"the rich come", [](CardConditions& w) { w.rich = 1; }, true},
        {"the rich not yet come", [](CardConditions& w) { w.rich = 0; }, false},
        {"someone still here", [](CardConditions& w) { w.present = Names({"nazim"}); }, true},
        {"someone gone", [](CardConditions& w) { w.present = Names({"harrow"}); }, false},
        {"enough iron", [](CardConditions& w) { w.stockAtLeast[0] = 300; }, true},
        {"too little iron", [](CardConditions& w) { w.stockAtLeast[0] = 301; }, false},
        {"food low enough", [](CardConditions& w) { w.stockAtMost[3] = 40; }, true},
        {"food too high", [](CardConditions& w) { w.stockAtMost[3] = 39; }, false},
        {"hope high enough", [](CardConditions& w) { w.hopeAtLeast = 50; }, true},
        {"hope too high", [](CardConditions& w) { w.hopeAtMost = 30; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty conditions, which hold, so what it writes alone decides the
        // outcome.
        CardConditions when;
        c.write(when);
        EXPECT_EQ(FailingConditions(when, colony, memory, &people) == 0, c.holds);
    }
    // What the card that misses least is told by.
    CardConditions two;
    // Day 120 is short of 200 and hope 50 is short of 90, while path 1 fits: two failing
    // conditions out of three asked.
    two.firstDay = 200;
    two.hopeAtLeast = 90;
    two.paths = {1};
    EXPECT_EQ(FailingConditions(two, colony, memory, &people), 2);
    EXPECT_EQ(ConditionCount(two), 3);
}

// ---------------------------------------------------------------------------------------
// The deck in play

class DeckMemoryTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        content.deck.base.clear();
        // Room for every card a test adds, so the one it is still writing stays put.
        content.deck.base.reserve(16);
        for (const char* id : {"p1", "p2", "p3", "p4"}) content.deck.base.push_back(Plain(id));
    }
    // Hands back a reference into the vector, which stays valid only while push_back does not
    // reallocate. Clearing the vector keeps its capacity, so a test may empty the deck first and
    // still add cards under the same limit.
    CardContent& Add(const std::string& id) {
        EXPECT_LT(content.deck.base.size(), content.deck.base.capacity());
        content.deck.base.push_back(Plain(id));
        return content.deck.base.back();
    }
    PlayerData& playerData() { return *Find("Systems")->GetComponent<PlayerData>(); }
    // Lets a test set flags and schedule cards by the action names a conversation uses, without
    // playing one. The components are looked up at the call, and the tests ask for a handler only
    // after StartGame.
    ConversationPlayer::ActionHandler Actions() {
        return MakeActionHandler(ledger(), deck(),
                                 *Find("Systems")->GetComponent<MainStoryManager>(),
                                 *Find("Systems")->GetComponent<ShipYard>(), engine->log());
    }
    std::string OnShow() { return IdOf(Card()); }
    int Day() { return static_cast<int>(ledger().Time); }
    // Answers each day's card with option 2, the cards named with option 1, until the
    // day; returns the card on show on each day passed, by day.
    std::vector<std::string> PlayUntil(int day, const std::vector<std::string>& yes = {}) {
        // Gains one entry for each answer given, the card of the final day not among them: from
        // day 0 to day 5 there are five entries, for days 0 to 4. If the day has already come,
        // nothing is answered and the list is empty.
        std::vector<std::string> shown;
        while (Day() < day) {
            shown.push_back(OnShow());
            const bool first = std::find(yes.begin(), yes.end(), OnShow()) != yes.end();
            Choose(first ? 1 : 2);
        }
        return shown;
    }
};

TEST_F(DeckMemoryTest, ACardBeforeItsDayGoesBackUnseenAndComesOnceItsDayHas) {
    Add("late").when.firstDay = 20;
    StartGame();
    bool waitedInThePile = false;
    // Four times round a deck of five: without its day it would have come several times.
    for (int day = 0; day < 20; ++day) {
        EXPECT_NE(OnShow(), "late") << "day " << day;
        const auto draw = deck().panels;
        // Finding the card in the draw pile at least once shows that its day held it back. Without
        // this, a card that had simply been left out of the deck would pass too.
        waitedInThePile = waitedInThePile || std::any_of(draw.begin(), draw.end(),
                                                         [](auto* c) { return IdOf(c) == "late"; });
        Choose(2);
    }
    EXPECT_TRUE(waitedInThePile);
    const std::vector<std::string> later = PlayUntil(40);
    EXPECT_NE(std::find(later.begin(), later.end(), "late"), later.end());
}

TEST_F(DeckMemoryTest, WhenNoCardMayBeDealtTheOneThatMissesLeastIsAndTheDaysGoOn) {
    content.deck.base.clear();
    CardContent& two = Add("misses_two");
    two.when.hopeAtLeast = 90;
    two.when.flags = Names({"never"});
    CardContent& one = Add("misses_one");
    one.when.hopeAtLeast = 90;
    CardContent& alsoOne = Add("misses_one_asks_two");
    // Misses one condition just as misses_one does, since a hope below 90 also keeps under 99. The
    // tie goes to misses_one, which fails one of one where this card fails one of two.
    alsoOne.when.hopeAtLeast = 90;
    alsoOne.when.hopeAtMost = 99;
    StartGame();
    EXPECT_EQ(OnShow(), "misses_one");
    EXPECT_EQ(PlayUntil(5), std::vector<std::string>(5, "misses_one"));
    EXPECT_EQ(Day(), 5);
}

TEST_F(DeckMemoryTest, AOnceOnlyEventIsAnsweredOnceAndNeverDealtAgainEvenAfterAContinue) {
    Add("first_wedding").once = true;
    StartGame();
    std::vector<std::string> shown = PlayUntil(12);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "first_wedding"), 1);
    EXPECT_TRUE(deck().Memory().WasSeen("first_wedding"));
    // Starting again without clearing the store is a continue, so the mark that the card was seen
    // has to come back from what was saved.
    StartGame();
    shown = PlayUntil(30);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "first_wedding"), 0);
    // The pile is looked at as well, because a card could be in it and by luck not have been dealt
    // yet.
    const auto draw = deck().panels;
    EXPECT_EQ(
        std::count_if(draw.begin(), draw.end(), [](auto* c) { return IdOf(c) == "first_wedding"; }),
        0);
}

TEST_F(DeckMemoryTest, AFollowUpIsTheDaysCardOnItsDayAndOneThatNoLongerFitsIsDropped) {
    CardContent& offer = Add("harrow_loan_offer");
    offer.once = true;
    offer.options[0].sets = Names({"loan_taken"});
    // Answered on day 4, for instance, the offer brings its follow-up on day 7. Setting the flag
    // in the same option is what lets that card through its own condition when the day comes.
    offer.options[0].followUp = {{"harrow_loan_due", {}}, 3};
    CardContent& due = Add("harrow_loan_due");
    due.followUpOnly = true;
    due.when.flags = Names({"loan_taken"});
    due.options[0].clears = Names({"loan_taken"});
    StartGame();
    // Never dealt by itself: it waits outside both piles.
    const test::Table table = test::TableOf(deck());
    EXPECT_EQ(std::count(table.draw.begin(), table.draw.end(), "harrow_loan_due"), 0);
    EXPECT_EQ(std::count(table.discard.begin(), table.discard.end(), "harrow_loan_due"), 0);
    while (OnShow() != "harrow_loan_offer") Choose(2);
    const int answered = Day();
    Choose(1);
    EXPECT_TRUE(deck().Memory().IsSet("loan_taken"));
    PlayUntil(answered + 3);
    EXPECT_EQ(OnShow(), "harrow_loan_due");
    Choose(1);
    EXPECT_FALSE(deck().Memory().IsSet("loan_taken"));
    EXPECT_TRUE(deck().Memory().Pending().empty());
    EXPECT_NE(OnShow(), "harrow_loan_due");

    // Scheduled again, but the debt is cleared before its day: it no longer fits, and goes.
    Actions()({"FollowUp", {std::string("harrow_loan_due"), 2}});
    const int scheduled = Day();
    PlayUntil(scheduled + 2);
    // With loan_taken cleared the card fails its condition on the due day, and another card is
    // dealt. The empty list shows that it was dropped, not put off to a later day.
    EXPECT_NE(OnShow(), "harrow_loan_due");
    EXPECT_TRUE(deck().Memory().Pending().empty());
}

TEST_F(DeckMemoryTest, SeveralFollowUpsDueComeEarliestFirstOneADay) {
    for (const char* id : {"ship_news", "printer_arrives", "nets_full"}) {
        Add(id).followUpOnly = true;
    }
    StartGame();
    auto act = Actions();
    // Due days are today + 2, + 1 and + 1. On the first day ship_news wins over nets_full, having
    // been scheduled earlier; nets_full takes the second day, being due before printer_arrives,
    // which slips to the third. The cards were added in another order, so their place in the deck
    // cannot explain the whole result.
    act({"FollowUp", {std::string("printer_arrives"), 2}});
    act({"FollowUp", {std::string("ship_news"), 1}});
    act({"FollowUp", {std::string("nets_full"), 1}});
    const int today = Day();
    Choose(2);
    std::vector<std::string> shown = PlayUntil(today + 5);
    // Today's card is already answered, so the list covers today + 1 to today + 4; the fourth
    // entry comes after the last follow-up and is cut.
    shown.resize(3);
    EXPECT_EQ(shown, (std::vector<std::string>{"ship_news", "nets_full", "printer_arrives"}));
}

TEST_F(DeckMemoryTest, ACardWaitingForAFlagComesOnceAConversationSetsIt) {
    Add("printer_at_work").when.flags = Names({"printer_hired"});
    StartGame();
    std::vector<std::string> shown = PlayUntil(10);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "printer_at_work"), 0);
    auto act = Actions();
    // One SetFlag takes several names. The second is checked in the memory, the first by the card
    // it lets through.
    act({"SetFlag", {std::string("printer_hired"), std::string("press_bought")}});
    EXPECT_TRUE(deck().Memory().IsSet("press_bought"));
    shown = PlayUntil(30);
    EXPECT_GT(std::count(shown.begin(), shown.end(), "printer_at_work"), 0);
    act({"ClearFlag", {std::string("printer_hired")}});
    shown = PlayUntil(45);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "printer_at_work"), 0);
}

TEST_F(DeckMemoryTest, ABuildingStandsForTheDeckOnlyOnceItIsBuilt) {
    StartGame();
    BuildingPanel& building = *Find("Systems")->GetComponent<BuildingPanel>();
    building.LimanİnşaEdildiMi = 1;  // under way
    // The building is read afresh at each call of Now, so changing the field is enough; state 1
    // does not yet count as standing and state 2 does.
    EXPECT_FALSE(deck().Now(Day()).harbour);
    building.LimanİnşaEdildiMi = 2;
    EXPECT_TRUE(deck().Now(Day()).harbour);
    Find("Systems")->GetComponent<MainStoryManager>()->HangiYolBelirleyici(3);
    EXPECT_EQ(deck().Now(Day()).path, 3);
}

TEST_F(DeckMemoryTest, TheMemoryOutlivesAContinueAndBeginsAnewWithNewGameAndRestore) {
    CardContent& vow = Add("kemal_vow");
    vow.once = true;
    // Both options set the flag and schedule the card, so either answer leaves the same memory.
    // Forty days keep the follow-up pending through the continue.
    vow.options[0].sets = Names({"kemal_promised"});
    vow.options[1].sets = Names({"kemal_promised"});
    vow.options[0].followUp = {{"p1", {}}, 40};
    vow.options[1].followUp = {{"p1", {}}, 40};
    StartGame();
    while (OnShow() != "kemal_vow") Choose(2);
    const int answered = Day();
    Choose(1);
    // The memory keeps the day the card is due, not the days left: answered on day 3, it holds 43.
    const DeckMemory::FollowUp due{"p1", answered + 40};

    StartGame();  // a continue
    EXPECT_TRUE(deck().Memory().IsSet("kemal_promised"));
    EXPECT_TRUE(deck().Memory().WasSeen("kemal_vow"));
    EXPECT_EQ(deck().Memory().Pending(), std::vector<DeckMemory::FollowUp>{due});

    playerData().LoadGameDataYedek();  // the restore: back to day 0
    EXPECT_EQ(Day(), 0);
    EXPECT_TRUE(deck().Memory().Flags().empty());
    EXPECT_TRUE(deck().Memory().Pending().empty());
    EXPECT_FALSE(deck().Memory().WasSeen("kemal_vow"));
    // Reads the store again: had the restore emptied only the memory in play, the old flags would
    // return here.
    StartGame();
    EXPECT_TRUE(deck().Memory().Flags().empty()) << "the restore's forgetting is saved too";

    while (OnShow() != "kemal_vow") Choose(2);
    Choose(2);
    EXPECT_TRUE(deck().Memory().IsSet("kemal_promised"));
    // New game: the menu erases the store but for the language.
    StopGame();
    // The store is emptied between the two games, so nothing of the last run is there to be read
    // at the next start. The flag set just above makes sure there was something to forget.
    store.DeleteAll();
    store.SetString("LocalizationSetting", "English");
    StartGame();
    EXPECT_TRUE(deck().Memory().Flags().empty());
    EXPECT_EQ(store.GetString(keys::DesteBayrakları), "");

    // A memory written on a later day than the game's belongs to a run gone back from.
    const int today = Day();
    StopGame();
    store.SetString(keys::DesteBayrakları, "kemal_promised");
    // Saved flags carry the day they were written. Here that day lies 20 ahead of the game's own,
    // as after going back to an earlier save, so the flags are not taken up at the start.
    store.SetFloat(keys::DesteHafızaGünü, static_cast<float>(today + 20));
    StartGame();
    EXPECT_TRUE(deck().Memory().Flags().empty());
}

}  // namespace
}  // namespace hope
