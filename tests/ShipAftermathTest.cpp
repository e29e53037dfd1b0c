// A voyage that keeps answering after its hold is unloaded, played on the shipped content:
// the London credit the player would not sign for writes again three weeks on, is drawn,
// and falls due in oil a month later, an episode in between.

#include <gtest/gtest.h>

#include <string>

#include "game/economy/ShipYard.h"
#include "platform/ConversationPlayer.h"
#include "support/GameFixture.h"
#include "support/ShippedContent.h"

namespace hope {
namespace {

using test::IdOf;

class ShipAftermathTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        content = test::ShippedContent();
        StartGame();
    }
    ShipYard& ships() { return *Find("Systems")->GetComponent<ShipYard>(); }
    ConversationPlayer& player() { return *Find("Systems")->GetComponent<ConversationPlayer>(); }
    int Day() { return static_cast<int>(ledger().Time); }
    std::string OnShow() { return IdOf(Card()); }

    // Taps through a conversation as the player does, taking the given answer at each
    // choice.
    void Converse(std::size_t answer) {
        for (int guard = 0; guard < 40 && player().IsPlaying(); ++guard) {
            Find("DialogueWords")->GetComponent<PushButton>()->Click();
            Frames(1);
            const std::string choice = "DialogueChoices[" + std::to_string(answer) + "]";
            if (Shown(choice)) {
                Find(choice)->GetComponent<PushButton>()->Click();
            } else {
                Find("DialogueWords")->GetComponent<PushButton>()->Click();
            }
            Frames(1);
        }
        ASSERT_FALSE(player().IsPlaying());
    }
    // The answer of the card on show that takes no stock, so a long run never stalls.
    int FreeAnswer() {
        const std::string id = OnShow();
        for (const auto* group : {&content.deck.base, &content.deck.rich, &content.deck.childLabour,
                                  &content.deck.extraWork}) {
            for (const CardContent& card : *group) {
                if (card.id != id) continue;
                const auto& e = card.options[0].effects;
                return e.iron >= 0 && e.water >= 0 && e.oil >= 0 && e.food >= 0 ? 1 : 2;
            }
        }
        ADD_FAILURE() << "no card " << id;
        return 2;
    }
    // Answers the card on show as the player does: once the sky's change of mood, which
    // holds the options, has passed.
    void Answer(int option) {
        auto& button =
            *Card()->FindByName(option == 1 ? "Option1" : "Option2")->GetComponent<PushButton>();
        for (int frame = 0; frame < 600 && !button.Clickable(); ++frame) Frames(1);
        Choose(option);
    }
    // Answers the day's cards (and plays any episode through) until the day; returns
    // whether the card was on show on some day before it.
    bool PlayUntil(int day, const std::string& watched) {
        bool seen = false;
        while (Day() < day) {
            if (player().IsPlaying()) {
                Converse(0);
                continue;
            }
            seen = seen || OnShow() == watched;
            Answer(FreeAnswer());
        }
        return seen;
    }
};

TEST_F(ShipAftermathTest, LondonsUnsignedCreditWritesAgainIsDrawnAndFallsDueInOil) {
    ledger().iron = ledger().Water = ledger().Oil = ledger().Food = 400;
    ledger().Hope = 90;
    ships().SendToMission(0);
    ledger().days();
    ASSERT_TRUE(Find("ShipArrivedButton")->GetComponent<PushButton>()->Click());
    Converse(0);  // the iron, and no signature
    const int home = Day();
    EXPECT_EQ(deck().Memory().Pending().size(), 1u) << "Ashby's letter is on its way";

    EXPECT_FALSE(PlayUntil(home + 20, "london_ashby_letter")) << "not before its day";
    ASSERT_EQ(OnShow(), "london_ashby_letter");
    const float iron = ledger().iron;
    Answer(2);  // draw on the credit
    EXPECT_EQ(ledger().iron, iron + 40);
    const int drawn = Day() - 1;

    // A month later, the first episode told on the way, the packet wants its oil.
    EXPECT_FALSE(PlayUntil(drawn + 30, "london_credit_due"));
    if (OnShow() != "london_credit_due") Answer(FreeAnswer());  // an episode day came first
    ASSERT_EQ(OnShow(), "london_credit_due");
    const float oil = ledger().Oil;
    Answer(2);  // load the fifty barrels
    EXPECT_EQ(ledger().Oil, oil - 100) << "the fifty barrels, doubled after day 30";
    // Paid, the credit is done with; the full stores' own troubles may still be on the way.
    for (const auto& pending : deck().Memory().Pending()) {
        EXPECT_EQ(pending.card.rfind("london_", 0), std::string::npos) << pending.card;
    }
}

}  // namespace
}  // namespace hope
