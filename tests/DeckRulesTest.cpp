// The deck's memory as content writes it: conditions, once-only cards, flags and follow-ups,
// and the checker that refuses what could never work, each fault at its file, line and column.

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/CardContent.h"
#include "content/DeckRules.h"

namespace hope {
namespace {

// Only a name given to the loader, since the text is parsed from memory; Error puts the same name
// before each place it expects.
const std::string kFile = "cards/test.yaml";

// A card of the base group; the extras are whole lines, already indented, added to the card
// and to its two options.
std::string Card(const std::string& id, const std::string& extra = "",
                 const std::string& first = "", const std::string& second = "") {
    // Builds one entry of the base list, so calls can be joined under a "base:" line. Indentation
    // decides where the extras land: extra goes in before options and needs four spaces to be a
    // key of the card, while first and second follow an option's effects and need eight.
    return "  - id: " + id +
           "\n"
           "    speaker: {Turkish: Aşçı, English: Cook}\n"
           "    person: {sex: male, age: old}\n"
           "    request: {Turkish: Ekmek, English: Bread}\n" +
           extra +
           "    options:\n"
           "      - text: {Turkish: Evet, English: 'Yes'}\n"
           "        effects: {iron: -1, water: 0, oil: 0, food: 0, hope: 1, richAndPoor: 0, "
           "adults: 0, children: 0}\n" +
           first +
           "      - text: {Turkish: Hayır, English: 'No'}\n"
           "        effects: {iron: 0, water: 0, oil: 0, food: 0, hope: -1, richAndPoor: 0, "
           "adults: 0, children: 0}\n" +
           second;
}

const std::string kFlags =
    "flags:\n"
    "  - loan_taken   # the colony owes Harrow's bank\n"
    "  - loan_paid\n";

// "line:column" of the n-th (from 1) place where the text holds the piece.
std::string At(const std::string& text, const std::string& piece, int nth = 1) {
    std::size_t at = std::string::npos;
    for (int i = 0; i < nth; ++i) at = text.find(piece, at == std::string::npos ? 0 : at + 1);
    EXPECT_NE(at, std::string::npos) << piece;
    // EXPECT_NE does not stop the function, so a missing piece has to leave here before npos is
    // used as an offset.
    if (at == std::string::npos) return "?";
    const std::size_t lineStart = text.rfind('\n', at);
    const int line = static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
    const std::size_t column = lineStart == std::string::npos ? at + 1 : at - lineStart;
    return std::to_string(line) + ":" + std::to_string(column);
}

// The story of the tests: the first episode sets path 1 or 2 on day 30, the sixth sets any
// path on day 240; Harrow leaves on path 1 after day 300; the leader steps down on path 4.
ConversationPair Conversation(const std::string& id, const std::string& kind,
                              std::vector<int> paths = {}) {
    ConversationPair pair;
    pair.id = id;
    pair.kind = kind;
    pair.setsPath = std::move(paths);
    return pair;
}

struct World {
    ConversationLibrary conversations;
    PeopleContent people;
    // Harrow is the sole character, so present accepts him and the leader and nobody else. Paths 3
    // and 4 come only from sixth1, and fourth1 is the conversation that brings the rich; the cases
    // about paths and the rich rest on these entries.
    World() {
        conversations.byId["first"] = Conversation("first", "episode", {1, 2});
        conversations.byId["sixth1"] = Conversation("sixth1", "episode", {1, 2, 3, 4});
        conversations.byId["fourth1"] = Conversation("fourth1", "episode");
        conversations.byId["fourth1"].bringsTheRich = true;
        Character harrow;
        harrow.id = "harrow";
        people.characters.push_back(harrow);
        people.leaves.push_back({"harrow", {1}, 300, {}});
        people.leaves.push_back({kLeader, {4}, 300, {}});
    }
};

// Starts with an empty deck and loader state each time, so no card or flag passes from one text to
// the next. Loading and the rule check write into the same errors, and the lines returned hold the
// faults of both.
std::vector<std::string> Check(const std::string& text, World world = World()) {
    ContentErrors errors;
    CardDeckContent deck;
    CardFilesState state;
    LoadMoreCards(YAML::Load(text), kFile, errors, state, deck);
    CheckDeckRules(deck, world.conversations, world.people, errors);
    return errors.Lines();
}

std::string Error(const std::string& text, const std::string& piece, const std::string& message,
                  int nth = 1) {
    // For the id of a first card c after kFlags this gives "cards/test.yaml:5:9: error: " and the
    // message. The place is worked out from the text, so a text can change without renumbering.
    return kFile + ":" + At(text, piece, nth) + ": error: " + message;
}

TEST(DeckRulesTest, AChainOfFlagsAndFollowUpsThatCanHappenIsAccepted) {
    const std::string text =
        kFlags + "base:\n" +
        Card("harrow_loan_offer", "    when: {days: [20, 200], notFlags: [loan_taken]}\n",
             "        sets: [loan_taken]\n"
             "        followUp: {card: harrow_loan_due, days: 30}\n") +
        Card("harrow_loan_due",
             "    followUpOnly: true\n    once: true\n"
             "    when: {flags: [loan_taken], present: [harrow], path: [1, 2], rich: true}\n",
             "        sets: [loan_paid]\n        clears: [loan_taken]\n") +
        Card("harrow_thanks",
             "    when: {flags: [loan_paid], notFlags: [loan_taken], building: harbour, law: "
             "extraWork, stockAtLeast: {iron: 50}, stockAtMost: {food: 40}, hopeAtLeast: 10, "
             "hopeAtMost: 90}\n") +
        Card("leader_asks", "    when: {present: [leader], days: [300]}\n");
    // The chain closes: the offer sets loan_taken and schedules harrow_loan_due, which needs that
    // flag, sets loan_paid and clears loan_taken, and so meets both flag conditions of
    // harrow_thanks. The last card wants the leader from day 300 on, which can happen since the
    // leader leaves on path 4 alone.
    EXPECT_EQ(Check(text), std::vector<std::string>{});

    // Check gives back only the error lines, so the text is loaded again to look at the cards
    // themselves.
    ContentErrors errors;
    CardDeckContent deck;
    CardFilesState state;
    LoadMoreCards(YAML::Load(text), kFile, errors, state, deck);
    ASSERT_EQ(deck.base.size(), 4u);
    const CardContent& offer = deck.base[0];
    EXPECT_EQ(offer.when.firstDay, 20);
    EXPECT_EQ(offer.when.lastDay, 200);
    EXPECT_EQ(offer.options[0].sets[0].name, "loan_taken");
    EXPECT_EQ(offer.options[0].followUp.card.name, "harrow_loan_due");
    EXPECT_EQ(offer.options[0].followUp.days, 30);
    EXPECT_TRUE(offer.options[1].sets.empty());
    const CardContent& due = deck.base[1];
    EXPECT_TRUE(due.once);
    EXPECT_TRUE(due.followUpOnly);
    EXPECT_EQ(due.when.paths, (std::vector<int>{1, 2}));
    EXPECT_EQ(due.when.rich, 1);
    EXPECT_EQ(due.options[0].clears[0].name, "loan_taken");
    const CardContent& thanks = deck.base[2];
    EXPECT_EQ(thanks.when.building, "harbour");
    EXPECT_EQ(thanks.when.law, "extraWork");
    EXPECT_EQ(thanks.when.stockAtLeast[0], 50.0f);
    EXPECT_EQ(thanks.when.stockAtMost[3], 40.0f);
    EXPECT_EQ(thanks.when.hopeAtMost, 90.0f);
    // A single number in days is the first day and leaves the end open.
    EXPECT_EQ(deck.base[3].when.lastDay, kNoLastDay);
    ASSERT_EQ(deck.flags.size(), 2u);
    EXPECT_EQ(deck.flags[0].place.line, 2);
}

TEST(DeckRulesTest, EachFaultIsReportedAtItsPlace) {
    struct Case {
        const char* name;
        std::string text;
        // The pieces of the text the errors point at (the nth time it is there), with their
        // messages.
        struct Expected {
            std::string piece, message;
            // Counts from 1. The follow-up of 0 days needs the third "0}" at a line's end, because
            // the effects of both options end in the same way; the clears of the last case is the
            // second line ending in [loan_taken].
            int nth = 1;
        };
        std::vector<Expected> errors;
    };
    // Names the card c, so a case using this prefix must call its faulty card c; the message about
    // card a is spelled out in full.
    const std::string never = "the card \"c\" can never be drawn: ";
    // The days lean on World. Path 3 is first set on day 240, so days 0 to 100 cannot meet it; the
    // first episode sets a path on day 30, so path 0 is over by day 40; harrow leaves path 1 after
    // day 300, so a card from day 301 misses him. Wanting the rich up to day 149 is refused and up
    // to 150 accepted, as the last day counts.
    const Case cases[] = {
        {"a flag no file declares",
         kFlags + "base:\n" + Card("c", "    when: {flags: [ghost]}\n"),
         {{"ghost", "unknown flag \"ghost\"; declare it under flags: in a card file"}}},
        {"a misspelt flag",
         kFlags + "base:\n" + Card("c", "", "        sets: [loan_takne]\n"),
         {{"loan_takne", "unknown flag \"loan_takne\" (did you mean \"loan_taken\"?)"}}},
        {"a follow-up to a card that is not there",
         kFlags + "base:\n" + Card("c", "", "", "        followUp: {card: nowhere, days: 5}\n"),
         {{"nowhere", "the follow-up card \"nowhere\" is in no card file"}}},
        {"a follow-up of no days",
         kFlags + "base:\n" + Card("c", "", "", "        followUp: {card: c, days: 0}\n"),
         {{"0}\n",
           "the days of the follow-up of option 2 must be a whole number from 1 to 400, "
           "not \"0\"",
           3}}},
        {"a flag wanted set and not set",
         kFlags + "base:\n" +
             Card("c", "    when: {flags: [loan_taken], notFlags: [loan_taken]}\n") +
             Card("d", "", "        sets: [loan_taken]\n"),
         {{"loan_taken]}",
           "the flag \"loan_taken\" must be set and not set: the card could never be drawn"}}},
        {"days that run backwards",
         kFlags + "base:\n" + Card("c", "    when: {days: [200, 100]}\n"),
         {{"[200", "the days run from 200 back to 100: no day is in them"}}},
        {"a store both above and below",
         kFlags + "base:\n" +
             Card("c", "    when: {stockAtLeast: {iron: 300}, stockAtMost: {iron: 100}}\n"),
         {{"100}", "the iron must be at least 300 and at most 100: no store is both"}}},
        {"a follow-up-only card nothing schedules",
         kFlags + "base:\n" + Card("c", "    followUpOnly: true\n"),
         {{"c\n", never + "it comes only as a follow-up, and nothing schedules it"}}},
        {"a flag needed that nothing sets",
         kFlags + "base:\n" + Card("c", "    when: {flags: [loan_paid]}\n"),
         {{"loan_paid]", never + "it needs the flag \"loan_paid\", which nothing sets"}}},
        {"a flag set only by a card that never comes",
         kFlags + "base:\n" + Card("a", "    followUpOnly: true\n", "        sets: [loan_paid]\n") +
             Card("c", "    when: {flags: [loan_paid]}\n"),
         {{"a\n",
           "the card \"a\" can never be drawn: it comes only as a follow-up, and nothing "
           "schedules it"},
          {"loan_paid]}", never + "it needs the flag \"loan_paid\", which only cards that can "
                                  "never be drawn set"}}},
        {"someone present who is nobody",
         kFlags + "base:\n" + Card("c", "    when: {present: [harow]}\n"),
         {{"harow", "\"harow\" is not a character of people.yaml, nor the leader"}}},
        {"someone present who has left on every path the card allows",
         kFlags + "base:\n" + Card("c", "    when: {present: [harrow], days: [301], path: [1]}\n"),
         {{"harrow", never + "\"harrow\" has left the colony on its paths by its first day"}}},
        {"a path the story reaches only after the card's days",
         kFlags + "base:\n" + Card("c", "    when: {path: [3], days: [0, 100]}\n"),
         {{"when", never + "the story is on none of its paths on any of its days"}}},
        {"no path after the first episode has set one",
         kFlags + "base:\n" + Card("c", "    when: {path: [0], days: [40]}\n"),
         {{"when", never + "the story is on none of its paths on any of its days"}}},
        {"wanting the rich before they can come",
         kFlags + "base:\n" + Card("c", "    when: {rich: true, days: [0, 149]}\n"),
         {{"when", never + "it wants the rich, who come on day 150 at the earliest"}}},
        {"wanting the rich once they can have come",
         kFlags + "base:\n" + Card("c", "    when: {rich: true, days: [0, 150]}\n"),
         {}},
        {"a one-off event that could come back",
         kFlags + "base:\n" +
             Card("c", "", "        sets: [loan_taken]\n", "        sets: [loan_taken]\n"),
         {{"c\n",
           "the card \"c\" sets \"loan_taken\" whatever is chosen and nothing clears it: "
           "its event is over, yet it could come back; mark it once: true or add "
           "\"loan_taken\" to its notFlags"}}},
        {"a one-off event that is once",
         kFlags + "base:\n" +
             Card("c", "    once: true\n", "        sets: [loan_taken]\n",
                  "        sets: [loan_taken]\n"),
         {}},
        {"a one-off event that refuses its own flag",
         kFlags + "base:\n" +
             Card("c", "    when: {notFlags: [loan_taken]}\n", "        sets: [loan_taken]\n",
                  "        sets: [loan_taken]\n"),
         {}},
        {"an option that sets and clears one flag",
         kFlags + "base:\n" +
             Card("c", "", "        sets: [loan_taken]\n        clears: [loan_taken]\n"),
         {{"[loan_taken]\n", "option 1 both sets and clears \"loan_taken\"", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected;
        for (const auto& e : c.errors) expected.push_back(Error(c.text, e.piece, e.message, e.nth));
        // Whole lists are compared, so a fault reported twice, out of order or beyond those
        // expected fails the case too.
        EXPECT_EQ(Check(c.text), expected);
    }
}

TEST(DeckRulesTest, AContentWithoutItsStoryIsNotJudgedByWhatTheStoryWouldBring) {
    // Card c has two things against it, a path out of reach and a flag nothing sets, yet adds a
    // single error; d adds two, as a follow-up nothing schedules and as an event that sets its
    // flag on either answer. That makes the three expected with the story.
    const std::string text =
        kFlags + "base:\n" +
        Card("c", "    when: {path: [3], days: [0, 100], flags: [loan_paid]}\n") +
        Card("d", "    followUpOnly: true\n", "        sets: [loan_taken]\n",
             "        sets: [loan_taken]\n");
    World storyless;
    // Only the conversations go; the people stay. A conversation could set the path or the flag or
    // schedule the card, so with none loaded these faults are not reported.
    storyless.conversations.byId.clear();
    EXPECT_EQ(Check(text, storyless), std::vector<std::string>{});
    // With the story: the path out of reach, the follow-up nothing schedules and the
    // one-off that could come back.
    EXPECT_EQ(Check(text).size(), 3u);
}

TEST(DeckRulesTest, ConversationsSetFlagsAndScheduleCardsToo) {
    // No card here sets loan_paid or schedules c, so the text passes only if what the conversation
    // does is counted.
    const std::string text =
        kFlags + "base:\n" + Card("c", "    followUpOnly: true\n    when: {flags: [loan_paid]}\n");
    World world;
    ConversationPair paris = Conversation("paris", "city");
    paris.deckUses = {{"SetFlag", {"loan_paid", {"city_paris.yaml", 9, 20}}, 0},
                      {"FollowUp", {"c", {"city_paris.yaml", 10, 22}}, 15}};
    world.conversations.byId["paris"] = paris;
    EXPECT_EQ(Check(text, world), std::vector<std::string>{});

    // Both names are now wrong, so nothing schedules c any longer and a third error follows from
    // the second. The first two point into the conversation's file, at the places the uses carry,
    // and the last at the card.
    paris.deckUses = {{"ClearFlag", {"loan_piad", {"city_paris.yaml", 9, 22}}, 0},
                      {"FollowUp", {"gone", {"city_paris.yaml", 10, 22}}, 15}};
    // The map holds a copy, so the changed pair has to be put in again.
    world.conversations.byId["paris"] = paris;
    EXPECT_EQ(Check(text, world),
              (std::vector<std::string>{
                  "city_paris.yaml:9:22: error: unknown flag \"loan_piad\" (did you mean "
                  "\"loan_paid\"?)",
                  "city_paris.yaml:10:22: error: the follow-up card \"gone\" is in no card file",
                  Error(text, "c\n",
                        "the card \"c\" can never be drawn: it comes only as a "
                        "follow-up, and nothing schedules it")}));
}

}  // namespace
}  // namespace hope
