/*
 * Puts tagged cards on show one after another and checks how the scenery answers: particle
 * effects, sprite and sky colours, the lock on the options, and the windows lit by population. The
 * fixture starts a game and lets it settle, then a test calls ShowCard, which makes the controller
 * react at once, and lets time pass to catch a fade or a delayed removal before, during and after.
 * The controller's spawned objects and its mood flags are state carried from one card to the next
 * within a test, so the order of the cards matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "content/Content.h"
#include "game/scenery/PlatformController.h"
#include "platform/AnimationDriver.h"
#include "platform/ImageView.h"
#include "platform/ParticleEffect.h"
#include "platform/SpriteView.h"
#include "platform/TextLabel.h"
#include "scenes/Ui.h"
#include "support/GameFixture.h"
#include "support/ShippedContent.h"

namespace hope {
namespace {

class SceneEffectsTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        Seconds(3);  // whatever the first card began has settled
    }
    // Looked up afresh on each call, so it still finds the right controller after a test has
    // called StartGame again.
    PlatformController& fx() { return *Find("Systems")->GetComponent<PlatformController>(); }
    // Puts a card with this tag on show, as the deck does, and lets the scene react.
    void ShowCard(const std::string& tag) {
        // Both lists are hidden first so that the one card shown below is the only one. That card
        // is the same object on every call, so each new tag overwrites the last, and the tag has
        // to be in place before the controller is told to react.
        for (SceneObject* card : deck().YedekPanels) card->SetActive(false);
        for (SceneObject* card : deck().panels) card->SetActive(false);
        SceneObject* card = deck().panels.front();
        card->SetTag(tag);
        card->SetActive(true);
        fx().EfectManager();
    }
    // Samples the first renderer only, so a test using it says nothing about the others.
    Colour Tint() { return fx().gameSceneSpriteRenderers.front()->GetColour(); }
    Colour Sky() { return fx().SkyRender->GetColour(); }
    // The tag search returns active objects only. Buttons on a hidden card are not looked at, and
    // with no tagged button on show the answer is true.
    bool OptionsUnlocked() {
        for (SceneObject* o : scene->FindObjectsWithTag("seçimbutonu")) {
            if (!o->GetComponent<PushButton>()->Interactable()) return false;
        }
        return true;
    }
};

TEST_F(SceneEffectsTest, TheNextCardsWeatherReplacesTheLastOnesAfterItsDelay) {
    ShowCard("Rain");
    ASSERT_EQ(fx().spawnedObjects.size(), 1u);
    SceneObject* rain = fx().spawnedObjects.front();
    EXPECT_EQ(rain->Position(), fx().RaintargetPosition->WorldRect().Centre());
    EXPECT_TRUE(rain->ActiveInHierarchy());
    Seconds(1);
    EXPECT_FALSE(rain->GetComponent<ParticleEffect>()->Particles().empty());
    ShowCard("Fire");
    EXPECT_FALSE(rain->GetComponent<ParticleEffect>()->Looping()) << "the rain stops falling";
    ASSERT_EQ(fx().spawnedObjects.size(), 2u);
    // The fire may spawn at any one of several points, so the test accepts a match with whichever
    // was picked.
    const Vec2 fire = fx().spawnedObjects.back()->Position();
    bool atAFirePoint = false;
    for (SceneObject* point : fx().FiretargetPositions)
        atAFirePoint |= point->WorldRect().Centre() == fire;
    EXPECT_TRUE(atAFirePoint);
    // The two waits bracket the delay, counted from the moment the fire card came: at 6.9 seconds
    // both effects exist, at 7.1 only the fire does.
    Seconds(6.9);
    EXPECT_EQ(fx().spawnedObjects.size(), 2u);
    Seconds(0.2);
    EXPECT_EQ(fx().spawnedObjects.size(), 1u) << "seven seconds later the rain is gone";
    EXPECT_EQ(scene->Find("Effects[1]"), Find("EffectTemplates")->FindByName("Effects[1]"))
        << "only the template is left";
}

// Every object in the order the screen draws it: parents before children, children in order.
void DrawOrder(const SceneObject& object, std::vector<const SceneObject*>& out) {
    // An inactive object cuts off its whole subtree, even children whose own flag is set.
    if (!object.ActiveSelf()) return;
    out.push_back(&object);
    for (const auto& child : object.Children()) DrawOrder(*child, out);
}

// A fully transparent image does not count unless the object also has a label or a button.
bool IsInterface(const SceneObject& o) {
    const auto* image = o.GetComponent<ImageView>();
    return o.GetComponent<TextLabel>() != nullptr || o.GetComponent<PushButton>() != nullptr ||
           (image != nullptr && image->GetColour().a > 0.0f);
}

TEST_F(SceneEffectsTest, EveryEffectIsDrawnOverTheSettlementUnderTheInterfaceAndIsSeen) {
    // The shipped effects have to be in the content before the game is started again, because the
    // game is to be built with them.
    content.effects = test::ShippedContent().effects;
    StartGame();
    Seconds(3);
    // The card hides most of the screen: weather over the whole sky must be dense enough
    // to fill the strips beside and below it, the rest must at least show.
    const struct {
        const char* tag;
        int least;
    } effects[] = {{"Fire", 3}, {"Rain", 40},           {"Bird", 3}, {"ElectrikSpark", 3},
                   {"Çöp", 3},  {"PetrolSızıntısı", 3}, {"Wind", 6}, {"Snow", 30}};
    for (const auto& [tag, least] : effects) {
        ShowCard(tag);
        ASSERT_FALSE(fx().spawnedObjects.empty());
        // The newest effect is the last one. The one before may still be in the list, since the
        // next card comes after six seconds and a replaced effect stays for seven.
        SceneObject* effect = fx().spawnedObjects.back();
        Seconds(6);  // the snow takes its time to come down
        std::vector<const SceneObject*> order;
        DrawOrder(scene->Root(), order);
        // Gives the place in the draw order, or order.size() for an object that is not drawn at
        // all, which is what the ASSERT_LT below relies on.
        const auto at = [&order](const SceneObject* o) {
            return std::find(order.begin(), order.end(), o) - order.begin();
        };
        const auto self = at(effect);
        ASSERT_LT(self, static_cast<long>(order.size())) << tag << " is drawn";
        std::vector<Rect> cover;
        for (const SceneObject* o : order) {
            // A smaller index is drawn earlier and so lies underneath: sprites must come before
            // the effect, interface objects after it. The latter also supply the rectangles that
            // can hide a particle.
            if (o->GetComponent<SpriteView>() != nullptr) {
                EXPECT_LT(at(o), self) << tag << " is drawn over " << o->Name();
            }
            if (IsInterface(*o) && o != effect) {
                EXPECT_GT(at(o), self) << tag << " is drawn under " << o->Name();
                cover.push_back(o->WorldRect());
            }
        }
        // Seen: some of its particles are on the screen where no panel, text or button is.
        const auto& particles = effect->GetComponent<ParticleEffect>()->Particles();
        const Vec2 centre = effect->WorldRect().Centre();
        int seen = 0;
        for (const Particle& p : particles) {
            // Particle positions are relative to the centre of the effect, so the centre is added
            // before comparing with screen coordinates.
            const Vec2 q{centre.x + p.position.x, centre.y + p.position.y};
            if (q.x < 0 || q.y < 0 || q.x > kLogicalWidth || q.y > kLogicalHeight) continue;
            // One covering rectangle is enough, and a particle exactly on an edge counts as
            // covered.
            bool covered = false;
            for (const Rect& r : cover)
                covered |= q.x >= r.x && q.x <= r.x + r.w && q.y >= r.y && q.y <= r.y + r.h;
            seen += covered ? 0 : 1;
        }
        EXPECT_GE(seen, least) << tag << ": " << seen << " of " << particles.size() << " seen";
        if (std::string_view(tag) == "Bird") {
            for (const Particle& p : particles) {
                ASSERT_LE(std::abs(p.rotation), 10.0f) << "a bird flying upside down";
            }
        }
    }
}

TEST_F(SceneEffectsTest, SunshineBringsTheDaySkyAndABloodMoonItsRedMoon) {
    const auto alpha = [this](const char* name) {
        return Find(name)->GetComponent<SpriteView>()->GetColour().a;
    };
    EXPECT_EQ(alpha("DaySky"), 0.0f);
    EXPECT_EQ(alpha("BloodMoon"), 0.0f);
    ShowCard("Sun");
    Seconds(1);
    // One second is about half of the fade, hence the wide band around 0.5. After 2.2 seconds in
    // all it must have arrived.
    EXPECT_GT(alpha("DaySky"), 0.3f) << "it comes with the transition";
    EXPECT_LT(alpha("DaySky"), 0.7f);
    Seconds(1.2);
    EXPECT_EQ(alpha("DaySky"), 1.0f) << "no stars under the sun";
    EXPECT_EQ(alpha("BloodMoon"), 0.0f);
    ShowCard("KanlıAy");
    Seconds(2.2);
    EXPECT_EQ(alpha("DaySky"), 0.0f);
    EXPECT_EQ(alpha("BloodMoon"), 1.0f);
    ShowCard("");
    Seconds(2.2);
    EXPECT_EQ(alpha("BloodMoon"), 0.0f);
}

TEST_F(SceneEffectsTest, APlainCardWindsTheSnowDownAndSpawnsNothing) {
    ShowCard("Snow");
    ShowCard("");
    // The second card adds nothing, so the one object left is the snow, no longer looping but
    // still waiting out its seven seconds.
    EXPECT_EQ(fx().spawnedObjects.size(), 1u);
    EXPECT_FALSE(fx().spawnedObjects.front()->GetComponent<ParticleEffect>()->Looping());
    Seconds(7.1);
    EXPECT_TRUE(fx().spawnedObjects.empty());
    EXPECT_EQ(Tint(), fx().nightColors) << "the colours are not touched";
}

TEST_F(SceneEffectsTest, ABloodMoonRecoloursTheSceneOverTwoSecondsAndLocksTheOptions) {
    ShowCard("KanlıAy");
    EXPECT_TRUE(fx().kanlıAy);
    EXPECT_TRUE(fx().spawnedObjects.empty());
    EXPECT_FALSE(OptionsUnlocked());
    // Halfway through the fade the tint must equal neither end, which rules out a sudden jump.
    Seconds(1);
    const Colour half = Tint();
    EXPECT_NE(half, fx().nightColors);
    EXPECT_NE(half, fx().bloodMoonColors);
    Seconds(1);
    EXPECT_EQ(Tint(), fx().bloodMoonColors);
    Frames(1);
    EXPECT_TRUE(OptionsUnlocked()) << "one frame after the views reach their targets";
    EXPECT_EQ(Sky(), fx().SkyColors[0]);
    // No time passes before the checks, so a restarted fade would show up here as locked options.
    ShowCard("KanlıAy");  // a second blood moon in a row changes nothing
    EXPECT_TRUE(OptionsUnlocked());
    EXPECT_EQ(Tint(), fx().bloodMoonColors);
}

// The game opens on its card as it was left: a blood moon already up, the options free.
TEST_F(SceneEffectsTest, AContinuedGameOpensUnderItsCardsBloodMoonWithTheOptionsFree) {
    // Every group gets the tag, so whichever card is dealt carries it. The loop goes over pointers
    // to change the content itself, before the game starts.
    for (auto* group : {&content.deck.base, &content.deck.rich, &content.deck.childLabour,
                        &content.deck.extraWork}) {
        for (auto& card : *group) card.tag = "KanlıAy";
    }
    for (int start = 0; start < 2; ++start) {  // a new game, then its continue
        StartGame();
        // A single frame is far too short for the two-second fade, so full colours here mean that
        // the mood was set at once.
        Frames(1);  // the first frame drawn
        SCOPED_TRACE(start == 0 ? "new game" : "continued");
        EXPECT_TRUE(fx().kanlıAy);
        EXPECT_EQ(Tint(), fx().bloodMoonColors);
        EXPECT_EQ(Find("BloodMoon")->GetComponent<SpriteView>()->GetColour().a, 1.0f);
        EXPECT_TRUE(OptionsUnlocked());
        Choose(1);
        Frames(1);
        EXPECT_TRUE(OptionsUnlocked()) << "a second blood moon in a row changes nothing";
    }
}

TEST_F(SceneEffectsTest, SunshineAfterABloodMoonAndBackToNight) {
    // Three seconds leave a margin over the fade, so each mood is fully reached before the next
    // card.
    ShowCard("KanlıAy");
    Seconds(3);
    ShowCard("Sun");
    EXPECT_FALSE(fx().kanlıAy);
    EXPECT_TRUE(fx().Sun);
    Seconds(3);
    EXPECT_EQ(Tint(), fx().SunColors);
    EXPECT_EQ(Sky(), fx().SkyColors[1]);
    ShowCard("");
    Seconds(3);
    EXPECT_FALSE(fx().Sun);
    EXPECT_EQ(Tint(), fx().nightColors);
    EXPECT_EQ(Sky(), fx().SkyColors[0]);
}

TEST_F(SceneEffectsTest, AReplacedTransitionStartsFromTheLastMoodReachedAndFreesItsButtons) {
    ShowCard("KanlıAy");
    Seconds(1);
    // The buttons are collected while their cards are still active, because the tag search would
    // not return them once the cards are hidden.
    std::vector<PushButton*> locked;
    for (SceneObject* o : scene->FindObjectsWithTag("seçimbutonu"))
        locked.push_back(o->GetComponent<PushButton>());
    // The card goes before the fade ends; the next transition does not find its buttons.
    for (const auto& card : Find("SelectionPool")->Children()) card->SetActive(false);
    // Called directly, since ShowCard would put a card on show again. The check that follows lets
    // no time pass: the half-faded colour must be dropped immediately.
    fx().StartColorTransition(1);
    EXPECT_EQ(Tint(), fx().nightColors) << "back at once to the night, which was never left";
    for (PushButton* button : locked)
        EXPECT_TRUE(button->Interactable()) << "no card keeps locked options";
}

TEST_F(SceneEffectsTest, ABloodMoonRightAfterSunshineShowsTheMoon) {
    ShowCard("Sun");
    Seconds(3);
    ShowCard("KanlıAy");
    Seconds(3);
    EXPECT_TRUE(fx().kanlıAy);
    // The two flags exclude each other here: the moon's card has to clear the one the sun's card
    // set.
    EXPECT_FALSE(fx().Sun);
    EXPECT_EQ(Tint(), fx().bloodMoonColors);
}

TEST_F(SceneEffectsTest, AStoryEpisodeUnderTheSunBringsTheNightButKeepsTheFlag) {
    ShowCard("Sun");
    Seconds(3);
    fx().EffectMainStory();
    Seconds(3);
    EXPECT_EQ(Tint(), fx().nightColors);
    // The flag and the colours disagree from here on. A controller that skipped a sun card merely
    // because the flag is set would leave the scene in night colours.
    EXPECT_TRUE(fx().Sun);
    ShowCard("Sun");  // the sun's card again: the sun must come back into view
    Seconds(3);
    EXPECT_EQ(Tint(), fx().SunColors);
}

TEST_F(SceneEffectsTest, AWindowIsLitForEveryTenPeople) {
    const auto lit = [&] {
        int n = 0;
        for (SceneObject* w : fx().Windows) n += w->ActiveSelf();
        return n;
    };
    EXPECT_EQ(lit(), 10) << "a hundred people at the start";
    // 15 adults and 10 children make 25 people, which is two full tens. The third window, index 2,
    // therefore has to close, but stays active while its animation plays.
    ledger().AdultPopulation = 15;
    ledger().ChildPopulation = 10;
    ledger().UpdateSourceText();
    EXPECT_TRUE(fx().Windows[2]->ActiveSelf()) << "closing takes a second";
    EXPECT_TRUE(fx().Windows[2]->GetComponent<AnimationDriver>()->enabled());
    Seconds(1.05);
    EXPECT_EQ(lit(), 2);
    ledger().AdultPopulation = 5;
    ledger().ChildPopulation = 5;
    ledger().UpdateSourceText();
    Seconds(1.05);
    EXPECT_EQ(lit(), 1) << "exactly ten lights the first window";
    // With the 5 children left from before this makes 35 people, so three windows. The third is
    // active at once and its driver stops when the opening is over.
    ledger().AdultPopulation = 30;
    ledger().UpdateSourceText();
    EXPECT_TRUE(fx().Windows[2]->ActiveSelf());
    Seconds(1.05);
    EXPECT_FALSE(fx().Windows[2]->GetComponent<AnimationDriver>()->enabled())
        << "its opening played";
    EXPECT_EQ(lit(), 3);
}

}  // namespace
}  // namespace hope
