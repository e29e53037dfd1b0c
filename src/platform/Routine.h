#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "platform/CompatCoroutine.h"

namespace hope {

class RoutineScheduler;
class SceneComponent;

// A timed routine: a C++20 coroutine stepped by its scene once per frame.
//
//   Routine Blink(TextLabel& label) {
//       label.owner().SetActive(true);
//       co_await WaitForSeconds(1.0f);
//       label.owner().SetActive(false);
//   }
//
// Starting it runs it up to its first wait before StartRoutine returns. A Routine is a
// shared handle: copies refer to the same run, so it can be kept, stopped or awaited.
class Routine {
  public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    enum class Wait { None, Seconds, Frame, Other };

    struct State {
        Handle handle;
        RoutineScheduler* scheduler = nullptr;
        const SceneComponent* owner = nullptr;
        Wait wait = Wait::None;
        double waitSeconds = 0.0;
        double elapsed = 0.0;
        std::uint64_t waitFrame = 0;
        std::shared_ptr<State> awaited;
        bool started = false;
        bool finished = false;
        bool stopped = false;
        bool running = false;
        std::exception_ptr error;

        State() = default;
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        ~State() { DestroyFrame(); }
        void DestroyFrame() {
            if (handle) {
                handle.destroy();
                handle = nullptr;
            }
        }
    };

    struct promise_type {
        State* state = nullptr;
        Routine get_return_object();
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { state->error = std::current_exception(); }
    };

    Routine() = default;

    // Ended: ran to its end or was stopped.
    bool Ended() const { return !state_ || state_->finished || state_->stopped; }
    bool Finished() const { return state_ && state_->finished; }
    bool Stopped() const { return state_ && state_->stopped; }
    bool Valid() const { return state_ != nullptr; }
    friend bool operator==(const Routine& a, const Routine& b) { return a.state_ == b.state_; }

    // Waiting for another routine: resumes once it has ended. An unstarted routine is
    // started on the waiter's scheduler first.
    struct Awaiter {
        std::shared_ptr<State> target;
        bool await_ready() const noexcept { return !target || target->finished || target->stopped; }
        bool await_suspend(Handle waiter);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

  private:
    friend class RoutineScheduler;
    explicit Routine(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// co_await WaitForSeconds(s): resumes in the first frame whose accumulated frame time,
// counted from the frame after the wait began, reaches s.
struct WaitForSeconds {
    explicit WaitForSeconds(double seconds) : seconds(seconds) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiter) const;
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiter) const;
    void await_resume() const noexcept {}
};

// Owns the running routines of one scene; they end when it is destroyed.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    Routine Start(Routine routine, const SceneComponent* owner = nullptr);
    void Stop(const Routine& routine);
    void StopAllOf(const SceneComponent* owner);
    void StopAll();

    // One step per frame; frameTime is the time since the last frame.
    void Step(double frameTime);
    std::uint64_t Frame() const { return frame_; }
    std::size_t RunningCount() const;
    // Game time until the earliest timed wait ends; below 0 when no routine waits for
    // a time.
    double SecondsToNextWake() const;
    // Whether a routine waits for nothing but the next frame (it steps frame by frame).
    bool AnyWaitsForFrame() const;

  private:
    friend struct Routine::Awaiter;
    void Resume(const std::shared_ptr<Routine::State>& state);
    void ResumeWaitersOf(const Routine::State* ended);
    static void Stop(Routine::State& state);

    std::vector<std::shared_ptr<Routine::State>> routines_;
    std::uint64_t frame_ = 0;
};

}  // namespace hope
