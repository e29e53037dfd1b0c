/*
 * Drives the panels through their buttons, direct calls and the Escape key, and checks which
 * panel, explanation and button picture result. Opening one panel closes another, and a panel's
 * first opening also brings up its explanation. That it was explained is kept in the store under a
 * key ending in the panel's index, so a second StartGame still knows it.
 */
#include <gtest/gtest.h>

#include "game/menus/PanelController.h"
#include "platform/ImageView.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

class PanelControllerTest : public test::GameFixture {
  protected:
    PanelController& panels() { return *Find("Systems")->GetComponent<PanelController>(); }
    std::string ButtonPicture(int i) {
        return Find("Buttons[" + std::to_string(i) + "]")
            ->GetComponent<ImageView>()
            ->GetPicture()
            .name;
    }
    bool Explained(int i) { return Shown("panelsBilgilendirme[" + std::to_string(i) + "]"); }
};

TEST_F(PanelControllerTest, OnePanelIsOpenAtATimeAndItsButtonShowsIt) {
    StartGame();
    ASSERT_TRUE(Find("Buttons[2]")->GetComponent<PushButton>()->Click());
    EXPECT_TRUE(Shown("panels[2]"));
    EXPECT_EQ(ButtonPicture(2), "art/icons/panel_laws_open.svg");
    // Panel 2 is still open, so this one click must open panel 0, close panel 2 and put back the
    // closed picture on button 2.
    Find("Buttons[0]")->GetComponent<PushButton>()->Click();
    EXPECT_TRUE(Shown("panels[0]"));
    EXPECT_FALSE(Shown("panels[2]"));
    EXPECT_EQ(ButtonPicture(2), "art/icons/panel_laws.svg");
    EXPECT_EQ(ButtonPicture(0), "art/icons/panel_workers_open.svg");
    Find("Buttons[0]")->GetComponent<PushButton>()->Click();  // its own button closes it
    EXPECT_FALSE(Shown("panels[0]"));
    EXPECT_EQ(ButtonPicture(0), "art/icons/panel_workers.svg");
    panels().ClosePanel(0);  // already closed: only the picture is reset
    EXPECT_FALSE(Shown("panels[0]"));
}

TEST_F(PanelControllerTest, EachPanelIsExplainedTheFirstTimeItOpens) {
    StartGame();
    // No panel was opened yet: explanation 6 comes from starting the game, and its key is stored
    // straight away.
    EXPECT_TRUE(Explained(6)) << "a new game explains hope";
    EXPECT_EQ(store.GetInt("PanelBilgilendirmeYapıldıMı6"), 1);
    panels().CloseBilgilendirmePanel(6);
    panels().ShowPanel(1);
    EXPECT_TRUE(Explained(1));
    EXPECT_EQ(store.GetInt("PanelBilgilendirmeYapıldıMı1"), 1);
    // Panel 1 is not closed in between, so it is the repeated call that takes the explanation
    // away.
    panels().ShowPanel(1);
    EXPECT_FALSE(Explained(1)) << "the second opening hides the explanation";
}

TEST_F(PanelControllerTest, AContinuedGameRemembersWhatWasExplained) {
    StartGame();
    panels().ShowPanel(0);
    // The first game stored 6 at its start and 0 on opening that panel. The continued game
    // therefore explains neither, while panel 2 is still new to it.
    StartGame();
    EXPECT_FALSE(Explained(6));
    panels().ShowPanel(0);
    EXPECT_FALSE(Explained(0));
    panels().ShowPanel(2);
    EXPECT_TRUE(Explained(2));
}

}  // namespace
}  // namespace hope

namespace hope {
namespace {

TEST_F(PanelControllerTest, TheBackKeyClosesTheExplanationFirstThenThePanel) {
    StartGame();
    Find("Buttons[1]")->GetComponent<PushButton>()->Click();
    ASSERT_TRUE(Explained(1));
    // Two explanations are now up, 6 from the new game and 1 from the click, over the open panel
    // 1. It takes three presses to clear them: 6, then 1, then the panel itself.
    ASSERT_TRUE(Explained(6));
    engine->keyboard().Press(Key::Escape);
    // A press takes effect in the next frame, so each one gets its own frame before the checks.
    Frames(1);
    EXPECT_FALSE(Explained(6)) << "one press, the topmost panel";
    EXPECT_TRUE(Explained(1));
    engine->keyboard().Press(Key::Escape);
    Frames(1);
    EXPECT_FALSE(Explained(1));
    EXPECT_TRUE(Shown("panels[1]"));
    engine->keyboard().Press(Key::Escape);
    Frames(1);
    EXPECT_FALSE(Shown("panels[1]"));
    EXPECT_EQ(ButtonPicture(1), "art/icons/panel_build.svg");
    engine->keyboard().Press(Key::Escape);  // nothing open: nothing happens
    Frames(1);
    EXPECT_NE(Card(), nullptr);
}

}  // namespace
}  // namespace hope
