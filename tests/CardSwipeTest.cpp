#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frontend/sdl/PointerInput.h"
#include "frontend/sdl/WindowPointer.h"
#include "game/menus/PanelController.h"
#include "platform/CardSwipe.h"
#include "support/GameFixture.h"

namespace hope {
namespace {

// The small deck's options: the first costs 10 iron, the second 5 hope (10 as it counts).
class CardSwipeTest : public test::GameFixture {
  protected:
    PointerInput finger;
    Vec2 at;

    void SetUp() override { NewGame(); }
    // A new colony, its first card readable and answering, the explanation of hope put away.
    void NewGame() {
        store.DeleteAll();
        GameFixture::SetUp();
        StartGame();
        Find("ExplanationClose[6]")->GetComponent<PushButton>()->Click();
        WaitTillTheOptionsAnswer();
    }
    void WaitTillTheOptionsAnswer() {
        while (Option(1).RestLeft() > 0.0) Frames(1);
    }
    PushButton& Option(int option) {
        return *Card()->FindByName("Option" + std::to_string(option))->GetComponent<PushButton>();
    }
    CardSwipe& Swipe() { return *Card()->GetComponent<CardSwipe>(); }
    SceneObject& Light(int option) {
        return *Card()->FindByName("Option" + std::to_string(option) + "Light");
    }

    // The finger goes down on an object (the card's centre unless named), and moves dx
    // sideways in ten steps, a frame each: as a thumb drags over a sixth of a second.
    void Down(SceneObject* on = nullptr) {
        SceneObject& object = on != nullptr ? *on : *Card();
        at = object.WorldRect().Centre();
        finger.Press(*scene, at);
    }
    void MoveBy(float dx) {
        const Vec2 from = at;
        for (int i = 1; i <= 10; ++i) {
            at = {from.x + dx * static_cast<float>(i) / 10.0f, from.y};
            finger.Move(*scene, at);
            Frames(1);
        }
    }
    void Up() {
        finger.Release(*scene, at);
        Frames(1);
    }
    void SwipeBy(float dx, SceneObject* on = nullptr) {
        Down(on);
        MoveBy(dx);
        Up();
    }
};

TEST_F(CardSwipeTest, ASwipePastAThirdOfTheCardAnswersWithTheOptionOnThatSide) {
    struct Case {
        const char* what;
        float dx;
        const char* startOn;  // an option bar the finger starts on, or the card itself
        float iron, hope;
    };
    // A third of the 940-wide card is 313 px.
    const std::vector<Case> cases = {
        {"to the left: the first option", -400, nullptr, 90, 50},
        {"to the right: the second option", 400, nullptr, 100, 40},
        {"just past the threshold", -320, nullptr, 90, 50},
        {"from the first option's bar to the right: the second, and no tap of the first", 400,
         "Option1", 100, 40},
        {"from the second option's bar to the left", -400, "Option2", 90, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame();
        SceneObject* card = Card();
        const Rect home = card->LocalRect();
        SwipeBy(c.dx, c.startOn != nullptr ? card->FindByName(c.startOn) : nullptr);
        EXPECT_EQ(ledger().Time, 1);
        EXPECT_EQ(ledger().iron, c.iron);
        EXPECT_EQ(ledger().Hope, c.hope);
        EXPECT_NE(Card(), card) << "the next card is dealt";
        // Back in the deck, the answered card waits in its place for its next showing.
        EXPECT_EQ(card->LocalRect(), home);
        EXPECT_EQ(card->Rotation(), 0.0f);
        EXPECT_FALSE(card->FindByName("Option1Light")->ActiveSelf());
        EXPECT_FALSE(card->FindByName("Option2Light")->ActiveSelf());
    }
}

// A phone's window of 390 by 844 points over three times the pixels, and the same drag by
// a finger and by the mouse on the desktop.
TEST_F(CardSwipeTest, AFingerOrAMouseDragOfTheWindowAnswersAsTheSwipeDoes) {
    const Letterbox box(1170, 2532, 390, 844);
    for (const bool mouse : {false, true}) {
        SCOPED_TRACE(mouse ? "the mouse" : "a finger");
        NewGame();
        WindowPointer window;
        const Vec2 from = box.ToPixels(Card()->WorldRect().Centre());
        const auto send = [&](Uint32 type, float px) {
            SDL_Event event{};
            event.type = type;
            const float x = px / 3.0f;  // pixels to window points
            const float y = from.y / 3.0f;
            if (mouse) {
                event.button.button = SDL_BUTTON_LEFT;
                event.button.x = event.motion.x = static_cast<int>(x);
                event.button.y = event.motion.y = static_cast<int>(y);
            } else {
                event.tfinger.fingerId = 1;
                event.tfinger.x = x / 390.0f;
                event.tfinger.y = y / 844.0f;
            }
            window.Handle(event, box, scene);
            Frames(1);
        };
        const Uint32 down = mouse ? SDL_MOUSEBUTTONDOWN : SDL_FINGERDOWN;
        const Uint32 move = mouse ? SDL_MOUSEMOTION : SDL_FINGERMOTION;
        const Uint32 up = mouse ? SDL_MOUSEBUTTONUP : SDL_FINGERUP;
        // A third of the card is 113 points on this phone: 100 springs back, 150 answers.
        for (const float dx : {-100.0f, 150.0f}) {
            send(down, from.x);
            for (int i = 1; i <= 10; ++i) send(move, from.x + dx * 3.0f * i / 10);
            send(up, from.x + dx * 3.0f);
            Seconds(0.5);
        }
        EXPECT_EQ(ledger().Time, 1);
        EXPECT_EQ(ledger().Hope, 40) << "only the second option was chosen";
        EXPECT_EQ(ledger().iron, 100);
    }
}

TEST_F(CardSwipeTest, TheCardFollowsTiltsAndLightsTheOptionItWouldChoose) {
    const Rect home = Card()->LocalRect();
    Down();
    MoveBy(-150);  // under the threshold: the first option glows
    Frames(20);
    EXPECT_NEAR(Card()->LocalRect().x, home.x - 150, 1.0f);
    EXPECT_EQ(Card()->LocalRect().y, home.y);
    EXPECT_LT(Card()->Rotation(), 0.0f) << "turned toward the left, counter-clockwise";
    EXPECT_TRUE(Light(1).ActiveInHierarchy());
    EXPECT_GT(Light(1).Alpha(), 0.0f);
    EXPECT_LT(Light(1).Alpha(), 1.0f);
    EXPECT_FALSE(Light(2).ActiveInHierarchy());
    EXPECT_FALSE(Swipe().IsAnimating()) << "held still, the card needs no frames";
    MoveBy(500);  // now 350 to the right: the second option, fully lit
    Frames(20);
    EXPECT_GT(Card()->Rotation(), 0.0f);
    EXPECT_EQ(Card()->Rotation(), CardSwipe::kTilt);
    EXPECT_FALSE(Light(1).ActiveInHierarchy());
    EXPECT_EQ(Light(2).Alpha(), 1.0f);
    // Let go short of the threshold, it springs home and nothing is chosen.
    MoveBy(-100);
    Up();
    EXPECT_TRUE(Swipe().IsAnimating());
    Seconds(1);
    EXPECT_EQ(Card()->LocalRect(), home);
    EXPECT_EQ(Card()->Rotation(), 0.0f);
    EXPECT_FALSE(Light(2).ActiveInHierarchy());
    EXPECT_FALSE(Swipe().IsAnimating());
    EXPECT_EQ(ledger().Time, 0);
    EXPECT_EQ(ledger().iron, 100);
    EXPECT_EQ(ledger().Hope, 50);
}

TEST_F(CardSwipeTest, WithCalmMotionTheCardSlidesFlatUnderTheFingerAndIsHomeAtOnce) {
    scene->SetReducedMotion(true);
    const Rect home = Card()->LocalRect();
    Down();
    MoveBy(350);
    EXPECT_EQ(Card()->LocalRect().x, home.x + 350) << "no easing behind the finger";
    EXPECT_EQ(Card()->Rotation(), 0.0f) << "no tilt";
    EXPECT_EQ(Light(2).Alpha(), 1.0f) << "what a release would choose still lights";
    MoveBy(-250);
    Up();
    EXPECT_EQ(Card()->LocalRect(), home) << "no spring: home on the next frame";
    EXPECT_FALSE(Light(2).ActiveInHierarchy());
    EXPECT_FALSE(Swipe().IsAnimating());
    EXPECT_EQ(ledger().Time, 0);
    SwipeBy(-Swipe().Threshold() - 10);
    EXPECT_EQ(ledger().Time, 1) << "a swipe past the threshold still chooses";
}

TEST_F(CardSwipeTest, AShortDragChangesNothingAndTheBarsStillAnswerTaps) {
    SceneObject* card = Card();
    for (const float dx : {-300.0f, 300.0f, -40.0f}) {
        SwipeBy(dx);
        Seconds(1);
        EXPECT_EQ(Card(), card);
        EXPECT_EQ(ledger().Time, 0) << dx;
    }
    // A press on a bar that wobbles sideways less than the slop is still its tap.
    SceneObject& bar = *card->FindByName("Option2");
    Down(&bar);
    MoveBy(PointerInput::kSlop - 4);
    EXPECT_TRUE(bar.GetComponent<PushButton>()->Pressed());
    EXPECT_EQ(card->LocalRect().x, 0.0f) << "the card stays while the finger only wobbles";
    Up();
    EXPECT_EQ(ledger().Time, 1);
    EXPECT_EQ(ledger().Hope, 40);
}

TEST_F(CardSwipeTest, ADragThatStartsOnABarIsNoTapOfItEvenWhenItEndsThere) {
    SceneObject& bar = *Card()->FindByName("Option1");
    Down(&bar);
    MoveBy(120);
    EXPECT_FALSE(bar.GetComponent<PushButton>()->Pressed()) << "the drag took the press";
    MoveBy(-120);  // back over the bar where it began
    Up();
    Seconds(1);
    EXPECT_EQ(ledger().Time, 0);
    EXPECT_EQ(ledger().iron, 100);
}

TEST_F(CardSwipeTest, ASwipeToAnOptionTheStockCannotPayShowsTheNoticeAndTheCardComesBack) {
    ledger().iron = 5;
    SceneObject* card = Card();
    SwipeBy(-400);
    EXPECT_TRUE(Shown("NotEnoughSourceText"));
    EXPECT_EQ(ledger().Time, 0);
    EXPECT_EQ(ledger().iron, 5);
    Seconds(1);
    EXPECT_EQ(Card(), card);
    EXPECT_EQ(card->LocalRect().x, 0.0f);
}

TEST_F(CardSwipeTest, NoDragMovesACoveredCardOrOneJustDealt) {
    struct Case {
        const char* what;
        std::function<void()> before;
    };
    const std::vector<Case> cases = {
        {"a panel is open",
         [this] { Find("Systems")->GetComponent<PanelController>()->TogglePanel(0); }},
        {"an explanation is up", [this] { Find("panelsBilgilendirme[0]")->SetActive(true); }},
        {"a conversation is on", [this] { Find("DialoguePanel")->SetActive(true); }},
        {"the colony has fallen", [this] { Find("GameOverPnl")->SetActive(true); }},
        {"the sky is changing, which locks both options",
         [this] {
             Option(1).SetInteractable(false);
             Option(2).SetInteractable(false);
         }},
        {"the card came into view a moment ago",
         [this] {
             Choose(2);  // the next card rests 0.3 s; the drag begins within it
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewGame();
        c.before();
        const float day = ledger().Time;
        const float hope = ledger().Hope;
        SceneObject* card = Card();
        const Rect home = card->LocalRect();
        Down();
        MoveBy(-400);
        Seconds(0.5);  // held past the rest: still no drag
        EXPECT_EQ(card->LocalRect(), home);
        EXPECT_FALSE(Light(1).ActiveInHierarchy());
        Up();
        EXPECT_EQ(ledger().Time, day);
        EXPECT_EQ(ledger().iron, 100);
        EXPECT_EQ(ledger().Hope, hope);
        EXPECT_EQ(Card(), card);
    }
}

TEST_F(CardSwipeTest, WhatComesOverTheCardDuringADragEndsIt) {
    SceneObject* card = Card();
    const Rect home = card->LocalRect();
    Down();
    MoveBy(-400);
    engine->keyboard().Press(Key::Escape);  // the phone's back key: the pause
    Frames(1);
    ASSERT_TRUE(Shown("PausePanel"));
    MoveBy(-20);
    Up();
    Seconds(1);
    EXPECT_EQ(ledger().Time, 0);
    EXPECT_EQ(ledger().iron, 100);
    EXPECT_EQ(card->LocalRect(), home) << "the card went home under the pause";
}

}  // namespace
}  // namespace hope
