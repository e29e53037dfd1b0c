/*
 * Checks how coroutine routines start, wait, nest, stop and end with their owner. A component in a
 * test scene records a line at each step, so the recorded list shows how far a routine has come
 * after a given number of frames. StartRoutine runs the body up to its first wait, and from then
 * on the scene's frames drive it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Routine.h"
#include "support/TestScene.h"

namespace hope {
namespace {

struct Recorder : SceneComponent {
    std::vector<std::string> steps;

    // The name is taken by value because a coroutine keeps its own copy of such a parameter across
    // the wait. A reference to the caller's temporary string would dangle by the time the second
    // line is recorded.
    Routine Waits(double seconds, std::string name) {
        steps.push_back(name + " begins");
        co_await WaitForSeconds(seconds);
        steps.push_back(name + " ends");
    }
    Routine TwoFrames() {
        steps.push_back("frame 0");
        co_await NextFrame();
        steps.push_back("frame 1");
        co_await NextFrame();
        steps.push_back("frame 2");
    }
    Routine Outer(double inner) {
        steps.push_back("outer begins");
        co_await Waits(inner, "inner");
        steps.push_back("outer ends");
    }
};

struct RoutineTest : ::testing::Test {
    // t has to be declared before r: members are initialized in declaration order, and r is
    // created through t.
    test::TestScene t;
    Recorder& r = t.Object("Holder").AddComponent<Recorder>();
    void SetUp() override { t.scene->Start(); }
};

TEST_F(RoutineTest, RunsToItsFirstWaitInsideStart) {
    r.StartRoutine(r.Waits(1.0, "a"));
    EXPECT_EQ(r.steps, std::vector<std::string>{"a begins"});
}

TEST_F(RoutineTest, WaitResumesInTheFirstFrameWhoseTimeReachesIt) {
    // 1 s at 60 fps: sixty frames of 1/60, whose sum in floating point falls a hair short.
    struct Case {
        double seconds;
        int framesBefore;
    };
    // 0.2 s is 12 frames, so nothing may happen in the first 11 and the step must come in the
    // twelfth. A wait of exactly one frame ends in the very first.
    for (const Case c : {Case{1.0, 59}, Case{0.2, 11}, Case{0.5, 29}, Case{1.0 / 60.0, 0}}) {
        r.steps.clear();
        r.StartRoutine(r.Waits(c.seconds, "w"));
        t.Frames(c.framesBefore);
        EXPECT_EQ(r.steps.size(), 1u) << c.seconds;
        t.Frames(1);
        EXPECT_EQ(r.steps.size(), 2u) << c.seconds;
    }
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    r.StartRoutine(r.TwoFrames());
    EXPECT_EQ(r.steps.size(), 1u);
    t.Frames(1);
    EXPECT_EQ(r.steps.back(), "frame 1");
    t.Frames(1);
    EXPECT_EQ(r.steps.back(), "frame 2");
}

TEST_F(RoutineTest, WaitingForAnotherRoutineResumesWhenItEnds) {
    Routine outer = r.StartRoutine(r.Outer(0.5));
    EXPECT_EQ(r.steps, (std::vector<std::string>{"outer begins", "inner begins"}));
    // 0.5 s is 30 frames. The outer routine finishes in the same frame as the inner one, with no
    // extra frame between them.
    t.Frames(30);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"outer begins", "inner begins", "inner ends",
                                                 "outer ends"}));
    EXPECT_TRUE(outer.Finished());
}

TEST_F(RoutineTest, AStoppedRoutineRunsNoneOfItsRemainingSteps) {
    Routine a = r.StartRoutine(r.Waits(0.1, "a"));
    // Two frames are well short of the six that 0.1 s needs, so the routine is stopped while it
    // waits. The 60 frames afterwards would be more than enough to resume it.
    t.Frames(2);
    r.StopRoutine(a);
    t.Frames(60);
    EXPECT_EQ(r.steps, std::vector<std::string>{"a begins"});
    EXPECT_TRUE(a.Stopped());
    EXPECT_FALSE(a.Finished());
}

// Its destructor is the witness that the coroutine's frame was destroyed, since the guard lives in
// that frame while the routine waits.
struct Guard {
    bool* released;
    ~Guard() { *released = true; }
};

Routine Guarded(bool* released, bool* resumed) {
    Guard guard{released};
    co_await WaitForSeconds(0.1);
    *resumed = true;
}

TEST_F(RoutineTest, RoutinesEndWithTheirScene) {
    bool released = false;
    bool resumed = false;
    r.StartRoutine(Guarded(&released, &resumed));
    EXPECT_FALSE(released);
    // No frame has run, so the routine is still at its wait. Ending the scene must destroy its
    // locals without running the rest of the body.
    t.scene.reset();
    EXPECT_TRUE(released) << "the routine's frame outlived its scene";
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
    r.StartRoutine(r.Waits(0.1, "a"));
    t.scene->Destroy(r.owner());
    t.Frames(30);
    EXPECT_EQ(t.scene->Routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace hope
