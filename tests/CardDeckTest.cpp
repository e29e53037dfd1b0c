/*
 * Plays the deck through whole games and checks its two piles: panels, still to be drawn, and
 * YedekPanels, already drawn, whose last entry is the card on show. The tests act through the
 * deck, the laws and the ledger, then compare the piles with the cards visible in the scene. A
 * second StartGame over the same store continues the saved game, which is how the restart tests
 * work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "platform/ImageView.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

using CardDeckTest = test::GameFixture;

// Matches by pointer, so a card that got into a pile twice counts as 2 and one that is absent as
// 0.
int CountIn(const std::vector<SceneObject*>& list, const SceneObject* card) {
    return static_cast<int>(std::count(list.begin(), list.end(), card));
}

int VisibleCards(test::GameFixture& f, Scene& scene) {
    int shown = 0;
    for (const auto& card : scene.Find("SelectionPool")->Children())
        shown += card->ActiveSelf() ? 1 : 0;
    (void)f;
    return shown;
}

TEST_F(CardDeckTest, ANewGameDrawsFourTimesAndKeepsTheRichAway) {
    StartGame();
    PanelManager& d = deck();
    EXPECT_EQ(d.YedekPanels.size(), 4u) << "one draw, then one for each group taken out";
    EXPECT_EQ(d.panels.size(), 2u);
    EXPECT_EQ(VisibleCards(*this, *scene), 1);
    EXPECT_EQ(d.YedekPanels.back(), Card());
    EXPECT_FALSE(Shown("RichAndPoorBar"));
    for (SceneObject* rich : d.ZenginlerPanels) EXPECT_EQ(CountIn(d.panels, rich), 0);
}

TEST_F(CardDeckTest, EveryCardComesOnceBeforeTheDeckIsRefilled) {
    content = test::SmallContent(8);
    StartGame();
    PanelManager& d = deck();
    // Starts from the cards the opening draws already used, so a repeat of one of those fails too.
    std::set<SceneObject*> seen(d.YedekPanels.begin(), d.YedekPanels.end());
    while (!d.panels.empty()) {
        d.NextPanel();
        EXPECT_TRUE(seen.insert(Card()).second) << "a card came twice before the refill";
    }
    EXPECT_EQ(seen.size(), 8u);
    // The refill: the card drawn keeps the look it had.
    std::map<SceneObject*, std::string> looks;
    // Taken while the draw pile is empty and all eight cards lie in the discard, so whichever card
    // comes next has its look on record.
    for (SceneObject* card : d.YedekPanels) {
        looks[card] = card->FindByName("Hair")->GetComponent<ImageView>()->GetPicture().name +
                      card->FindByName("Clothes")->GetComponent<ImageView>()->GetPicture().name;
    }
    // Drawing from the empty pile returns the discard to it first, so the discard goes from eight
    // cards to the one just drawn.
    d.NextPanel();
    EXPECT_EQ(d.YedekPanels.size(), 1u);
    SceneObject* card = Card();
    EXPECT_EQ(looks[card],
              card->FindByName("Hair")->GetComponent<ImageView>()->GetPicture().name +
                  card->FindByName("Clothes")->GetComponent<ImageView>()->GetPicture().name);
}

TEST_F(CardDeckTest, TheRichJoinAndStayInAContinuedGame) {
    StartGame();
    ledger().ZenginleringelişiAdult(10);
    ledger().ZenginleringelişiChild(4);
    deck().AddPanelToZenginlerPanels();
    ledger().UpdateSourceText();
    EXPECT_TRUE(Shown("RichAndPoorBar"));
    EXPECT_EQ(store.GetInt("zenginlerGeldiMi"), 1);
    StartGame();
    EXPECT_EQ(deck().ZenginlerGeldiMi, 1);
    EXPECT_TRUE(Shown("RichAndPoorBar"));
    // A rich card may have been drawn by now, so both piles are searched and the counts added up.
    int inPlay = 0;
    for (SceneObject* rich : deck().ZenginlerPanels) {
        inPlay += CountIn(deck().panels, rich) + CountIn(deck().YedekPanels, rich);
    }
    EXPECT_EQ(inPlay, 2);
    EXPECT_EQ(store.GetInt("zenginlerGeldiMi"), 1);
}

TEST_F(CardDeckTest, PassingALawKeepsTheCardRepealingItDrawsANewOne) {
    StartGame();
    SceneObject* before = Card();
    laws().ChildWorkersLawClick();
    EXPECT_EQ(Card(), before);
    for (SceneObject* c : deck().ChildWorkersPanels) EXPECT_EQ(CountIn(deck().panels, c), 1);
    const auto discard = deck().YedekPanels.size();
    // Clears the cooldown so that the second click, which repeals the law, is not held back by the
    // first.
    laws().lawLeftDay = 0;
    laws().ChildWorkersLawClick();
    for (SceneObject* c : deck().ChildWorkersPanels) {
        EXPECT_EQ(CountIn(deck().panels, c) + CountIn(deck().YedekPanels, c), 0);
    }
    // The repeal may take two cards out of the discard while the new draw adds one: from 5 it may
    // drop to 4, no lower. Adding 2 on the left avoids an unsigned subtraction.
    EXPECT_GE(deck().YedekPanels.size() + 2, discard + 1) << "a new card was drawn";
    EXPECT_NE(Card(), nullptr);
}

TEST_F(CardDeckTest, RemovePanelHidesEveryCardAndNextPanelDrawsAgain) {
    StartGame();
    SceneObject* shown = Card();
    laws().lawLeftDay = 2;
    deck().RemovePanel();
    EXPECT_EQ(VisibleCards(*this, *scene), 0);
    EXPECT_EQ(deck().YedekPanels.back(), shown);
    EXPECT_EQ(laws().lawLeftDay, 1) << "taking the card away counts the cooldown down";
    deck().NextPanel();
    EXPECT_EQ(VisibleCards(*this, *scene), 1);
    // The hidden card stayed in the discard, so the next draw must not leave a second entry for
    // it.
    EXPECT_EQ(CountIn(deck().YedekPanels, shown), 1);
}

// A restart may come after anything: each change of the piles is in the save at once.
TEST_F(CardDeckTest, TheSaveFollowsEveryChangeOfThePiles) {
    content = test::SmallContent(8);
    StartGame();
    // The steps build on one another, each starting from the game the previous restart loaded, so
    // their order matters: the same click first passes the law and later repeals it.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"a day's draw", [this] { deck().NextPanel(); }},
        {"a law passed",
         [this] {
             laws().lawLeftDay = 0;
             laws().ChildWorkersLawClick();
         }},
        {"the rich arrive",
         [this] {
             deck().AddPanelToZenginlerPanels();
             ledger().UpdateSourceText();
         }},
        {"a conversation puts the card away", [this] { deck().RemovePanel(); }},
        {"the next card", [this] { deck().NextPanel(); }},
        {"the law repealed",
         [this] {
             laws().lawLeftDay = 0;
             laws().ChildWorkersLawClick();
         }},
        {"the draw pile runs out and is refilled",
         [this] {
             while (!deck().panels.empty()) deck().NextPanel();
             // The loop stops at an empty pile; this further draw is the one that refills it.
             deck().NextPanel();
         }},
    };
    for (const auto& [name, act] : steps) {
        SCOPED_TRACE(name);
        act();
        // Recorded before StartGame, which loads the game again from the store.
        const test::Table before = test::TableOf(deck());
        StartGame();
        const test::Table after = test::TableOf(deck());
        EXPECT_EQ(after.draw, before.draw);
        EXPECT_EQ(after.discard, before.discard);
        if (before.card.empty()) {
            // No conversation to take up after the restart: the card it put away is back.
            EXPECT_EQ(after.card, before.discard.back());
        } else {
            EXPECT_EQ(after.card, before.card);
            EXPECT_EQ(after.face, before.face);
        }
    }
    // The arrival of the rich has to outlast the restarts of the later steps as well.
    EXPECT_EQ(deck().ZenginlerGeldiMi, 1);
    EXPECT_TRUE(Shown("RichAndPoorBar"));
}

}  // namespace
}  // namespace hope
