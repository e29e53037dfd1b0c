/*
 * Checks the work done once per frame by comparing it with a plain recomputation or a sequence
 * traced by hand. Scene tests build a tree through TestScene, start it and advance it with Frames,
 * while the scheduler and the particle effect are stepped directly with chosen seconds. The
 * refresh test starts a whole game and calls UpdateSourceText after each change, then reads the
 * label and, for some values, the store.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "game/ledger/SourceManager.h"
#include "platform/ParticleEffect.h"
#include "platform/TextLabel.h"
#include "support/GameFixture.h"
#include "support/TestScene.h"

namespace hope {
namespace {

// What a walk up the parents says, the way it was asked before it was kept.
bool WalkedActive(const SceneObject& o) {
    for (const SceneObject* p = &o; p != nullptr; p = p->Parent()) {
        if (!p->ActiveSelf()) return false;
    }
    return true;
}

TEST(FrameStepTest, ActivityInTheHierarchyFollowsEveryShowHideCopyAndDestroy) {
    test::TestScene t;
    std::mt19937 random(7);
    std::vector<SceneObject*> objects{&t.scene->Root()};
    for (int i = 0; i < 60; ++i) {
        SceneObject* parent = objects[random() % objects.size()];
        SceneObject& o = t.Object("O" + std::to_string(i), parent);
        if (random() % 3 == 0) o.SetActive(false);
        objects.push_back(&o);
    }
    t.scene->Start();
    for (int step = 0; step < 400; ++step) {
        // Index 0 is the root; starting at 1 keeps it from being copied or hidden.
        SceneObject* o = objects[1 + random() % (objects.size() - 1)];
        switch (random() % 8) {
            case 0: {
                // A copy under any parent, shown or hidden, as effects are spawned.
                SceneObject* parent = objects[random() % objects.size()];
                bool inside = false;  // a tree cannot be copied into itself
                for (const SceneObject* p = parent; p != nullptr; p = p->Parent())
                    inside = inside || p == o;
                // Just the top of the copy joins the list; objects copied beneath it are first
                // compared in the walk at the end.
                if (!inside) objects.push_back(&t.scene->Instantiate(*o, {10, 10}, 0, parent));
                break;
            }
            case 1:
                objects.push_back(&t.Object("New" + std::to_string(step), o));
                break;
            default:
                o->SetActive(!o->ActiveSelf());
        }
        // One change can turn a whole subtree on or off, so the full list is compared after each
        // step.
        for (const SceneObject* each : objects)
            ASSERT_EQ(each->ActiveInHierarchy(), WalkedActive(*each)) << each->Path();
    }
    // Destroyed trees go; what stays still agrees.
    t.scene->Destroy(*objects[1]);
    t.scene->Destroy(*objects[2]);
    t.Frames(1);
    // Walks from the root because the list still holds pointers to the destroyed objects.
    t.scene->Root().Visit([](const SceneObject& o) {
        EXPECT_EQ(o.ActiveInHierarchy(), WalkedActive(o)) << o.Path();
    });
}

struct Stepped : SceneComponent {
    std::vector<std::string>* log;
    std::string name;
    Stepped(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void Update() override { log->push_back(name); }
};
// Steps through the Update it inherits.
struct SteppedToo : Stepped {
    using Stepped::Stepped;
};

TEST(FrameStepTest, AFrameStepsTheActiveComponentsThatUpdateInTheOrderTheyWereMade) {
    test::TestScene t;
    std::vector<std::string> log;
    SceneObject& panel = t.Object("Panel");
    SceneObject& inner = t.Object("Inner", &panel);
    t.Object("Later").AddComponent<Stepped>(&log, "c");
    inner.AddComponent<SteppedToo>(&log, "a");
    inner.AddComponent<TextLabel>("no update of its own");
    auto& b = panel.AddComponent<Stepped>(&log, "b");
    t.scene->Start();
    const auto frame = [&] {
        log.clear();
        t.Frames(1);
        return log;
    };
    using Names = std::vector<std::string>;
    // The order is that of AddComponent, not of the tree: c comes first though its object was made
    // last, and a comes before b though Inner lies under Panel.
    EXPECT_EQ(frame(), (Names{"c", "a", "b"}));
    panel.SetActive(false);
    EXPECT_EQ(frame(), (Names{"c"}));
    panel.SetActive(true);
    // Disabling the component stops b alone; hiding Panel above also stopped a, which sits on its
    // child.
    b.SetEnabled(false);
    EXPECT_EQ(frame(), (Names{"c", "a"}));
    b.SetEnabled(true);
    t.scene->Destroy(inner);
    t.Frames(1);
    EXPECT_EQ(frame(), (Names{"c", "b"}));
    // Made during play: started at the next frame, and stepped in it after the others.
    t.Object("Spawned").AddComponent<Stepped>(&log, "d");
    EXPECT_EQ(frame(), (Names{"c", "b", "d"}));
}

Routine Wait(double seconds) {
    co_await WaitForSeconds(seconds);
}

Routine EveryFrame(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
}

TEST(FrameStepTest, TheSchedulerTellsWhenItsRoutinesWakeNext) {
    RoutineScheduler routines;
    EXPECT_LT(routines.SecondsToNextWake(), 0.0);
    routines.Start(Wait(1.5));
    routines.Start(Wait(7.0));
    EXPECT_DOUBLE_EQ(routines.SecondsToNextWake(), 1.5);
    EXPECT_FALSE(routines.AnyWaitsForFrame());
    // After 0.5 s the waits have 1.0 s and 6.5 s left; after 1.0 s more the first is done and 5.5
    // s remain of the other.
    routines.Step(0.5);
    EXPECT_DOUBLE_EQ(routines.SecondsToNextWake(), 1.0);
    routines.Step(1.0);
    EXPECT_DOUBLE_EQ(routines.SecondsToNextWake(), 5.5) << "the 1.5 s wait is over";
    routines.Start(EveryFrame(2));
    EXPECT_TRUE(routines.AnyWaitsForFrame());
    // This step ends the 7 s wait and takes the frame routine to its second NextFrame. However
    // long, a step counts as one frame, so another is needed to finish the routine.
    routines.Step(5.5);
    EXPECT_TRUE(routines.AnyWaitsForFrame());
    routines.Step(0.1);
    EXPECT_FALSE(routines.AnyWaitsForFrame());
    EXPECT_LT(routines.SecondsToNextWake(), 0.0);
    EXPECT_EQ(routines.RunningCount(), 0u);
}

TEST(FrameStepTest, ALongStepEmitsNoMoreParticlesThanCanLiveTogether) {
    ParticleSettings settings;
    settings.rate = 60.0f;
    settings.lifetime = 1.0f;
    settings.lifetimeSpread = 0.5f;
    ParticleEffect effect(settings);
    effect.Simulate(1.0f / 60.0f);
    effect.Simulate(1.0f / 60.0f);
    EXPECT_EQ(effect.Particles().size(), 2u) << "a frame's share at the usual pace";
    // Thirty seconds at 60 a second would be 1800 particles. None lives longer than 1.0 + 0.5 s,
    // so 60 * 1.5 = 90 are enough, and the upper bound leaves room for the two already there.
    effect.Simulate(30.0f);
    EXPECT_LE(effect.Particles().size(), 90u + 2u);
    EXPECT_GE(effect.Particles().size(), 90u);

    // Nothing draws an unseen scene's particles: they are not worked out.
    test::TestScene t;
    t.scene->SetUnseen(true);
    auto& unseen = t.Object("Rain").AddComponent<ParticleEffect>(settings);
    t.scene->Start();
    t.Frames(30);
    EXPECT_TRUE(unseen.Particles().empty());
    EXPECT_TRUE(unseen.Looping());
}

class RefreshTest : public test::GameFixture {};

// The displays write a number out only when it changes; a display written over in the
// meantime is still set right by the next refresh.
TEST_F(RefreshTest, EveryRefreshShowsTheNumbersAsTheyStand) {
    StartGame();
    SourceManager& s = ledger();
    s.iron = 1234.5f;
    s.UpdateSourceText();
    EXPECT_EQ(Label("ironText").Text(), "1.23k");
    // The number has not changed, so comparing numbers alone would leave this text standing.
    Label("ironText").SetText("scribbled");
    s.UpdateSourceText();
    EXPECT_EQ(Label("ironText").Text(), "1.23k");
    s.iron = 7;
    s.UpdateSourceText();
    EXPECT_EQ(Label("ironText").Text(), "7");
    EXPECT_EQ(store.GetFloat("ironKey"), 7.0f);
    // Numbers are told apart by their bits: zero and minus zero read differently.
    s.iron = 0.0f;
    s.UpdateSourceText();
    EXPECT_EQ(Label("ironText").Text(), "0");
    // 0.0f == -0.0f is true, so a comparison by value would miss this change; for the same reason
    // the stored number is checked with signbit.
    s.iron = -0.0f;
    s.UpdateSourceText();
    EXPECT_EQ(Label("ironText").Text(), SourceManager::FormatParaValue(-0.0f));
    EXPECT_TRUE(std::signbit(store.GetFloat("ironKey")));
}

}  // namespace
}  // namespace hope
