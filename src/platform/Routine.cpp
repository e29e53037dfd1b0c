/*
 * Drives coroutines cooperatively, with one shared State for each run linking the handle, the
 * coroutine frame and the scheduler. Start runs a routine at once up to its first wait; after
 * that, Step resumes it when its wait is over. The await_suspend functions only record what is
 * awaited in the State, and Step reads that record back. When a resumed routine ends, its waiters
 * continue within the same call, without waiting for another frame.
 */
#include "platform/Routine.h"

#include <algorithm>
#include <cassert>

namespace hope {

namespace {

// Frame times are summed in doubles; sixty steps of 1/60 can land a hair below 1.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

Routine Routine::promise_type::get_return_object() {
    auto state = std::make_shared<State>();
    // The State owns the coroutine frame and the promise inside that frame points back with a raw
    // pointer, since a shared one would form a cycle and keep both alive.
    state->handle = Handle::from_promise(*this);
    this->state = state.get();
    return Routine(std::move(state));
}

bool Routine::Awaiter::await_suspend(Handle waiter) {
    State* self = waiter.promise().state;
    assert(self->scheduler != nullptr);
    if (!target->started) self->scheduler->Start(Routine(target), self->owner);
    // Start may already have run the target to its end. Returning false then lets the waiter carry
    // on without suspending.
    if (target->finished || target->stopped) return false;
    self->wait = Wait::Other;
    self->awaited = target;
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle waiter) const {
    Routine::State* state = waiter.promise().state;
    state->wait = Routine::Wait::Seconds;
    state->waitSeconds = seconds;
    state->elapsed = 0.0;
    // Remembering the frame keeps the current frame's time out of the wait: begun in frame 5, it
    // first counts time in frame 6.
    state->waitFrame = state->scheduler->Frame();
}

void NextFrame::await_suspend(Routine::Handle waiter) const {
    Routine::State* state = waiter.promise().state;
    state->wait = Routine::Wait::Frame;
    state->waitFrame = state->scheduler->Frame();
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

Routine RoutineScheduler::Start(Routine routine, const SceneComponent* owner) {
    auto state = routine.state_;
    // A second Start changes nothing: the run keeps its first scheduler and owner.
    if (!state || state->started) return routine;
    state->started = true;
    state->scheduler = this;
    state->owner = owner;
    routines_.push_back(state);
    Resume(state);
    return routine;
}

void RoutineScheduler::Stop(Routine::State& state) {
    if (state.finished || state.stopped) return;
    state.stopped = true;
    // Only the waiter ends here; the routine it awaited keeps running.
    state.awaited.reset();
    // A routine that stops itself is still on the stack; its frame goes when it suspends.
    if (!state.running) state.DestroyFrame();
}

void RoutineScheduler::Stop(const Routine& routine) {
    if (routine.state_) Stop(*routine.state_);
}

void RoutineScheduler::StopAllOf(const SceneComponent* owner) {
    for (auto& state : routines_) {
        if (state->owner == owner) Stop(*state);
    }
}

void RoutineScheduler::StopAll() {
    for (auto& state : routines_) Stop(*state);
    routines_.clear();
}

void RoutineScheduler::Resume(const std::shared_ptr<Routine::State>& state) {
    if (state->finished || state->stopped || !state->handle) return;
    // Cleared before resuming, because the body records its next wait while it runs.
    state->wait = Routine::Wait::None;
    state->awaited.reset();
    state->running = true;
    state->handle.resume();
    state->running = false;
    // Read before DestroyFrame, which clears the handle.
    const bool done = state->handle.done();
    if (done || state->stopped) state->DestroyFrame();
    if (done) state->finished = true;
    // The State is already marked finished and its frame destroyed when the exception leaves, so
    // the routine is not resumed again.
    if (state->error) {
        auto error = state->error;
        state->error = nullptr;
        std::rethrow_exception(error);
    }
    if (state->finished || state->stopped) ResumeWaitersOf(state.get());
}

void RoutineScheduler::ResumeWaitersOf(const Routine::State* ended) {
    // Collected first: a resumed waiter may start routines, and growing routines_ would invalidate
    // the loop above.
    std::vector<std::shared_ptr<Routine::State>> waiters;
    for (auto& state : routines_) {
        if (state->wait == Routine::Wait::Other && state->awaited.get() == ended) {
            waiters.push_back(state);
        }
    }
    for (auto& waiter : waiters) Resume(waiter);
}

void RoutineScheduler::Step(double frameTime) {
    ++frame_;
    // Routines started during this step wait for the next one: iterate over a snapshot.
    const auto snapshot = routines_;
    for (const auto& state : snapshot) {
        if (state->finished || state->stopped) continue;
        switch (state->wait) {
            case Routine::Wait::Seconds:
                // False for a routine resumed earlier in this same step that has just begun a new
                // wait.
                if (state->waitFrame < frame_) {
                    state->elapsed += frameTime;
                    if (state->elapsed + kTimeEpsilon >= state->waitSeconds) Resume(state);
                }
                break;
            case Routine::Wait::Frame:
                if (state->waitFrame < frame_) Resume(state);
                break;
            case Routine::Wait::Other:
                // Catches targets stopped from outside while suspended, as Stop itself resumes no
                // waiters.
                if (!state->awaited || state->awaited->finished || state->awaited->stopped) {
                    Resume(state);
                }
                break;
            case Routine::Wait::None:
                break;
        }
    }
    std::erase_if(routines_, [](const auto& s) { return s->finished || s->stopped; });
}

double RoutineScheduler::SecondsToNextWake() const {
    double next = -1.0;
    for (const auto& state : routines_) {
        if (state->finished || state->stopped) continue;
        if (state->wait != Routine::Wait::Seconds) continue;
        // Clamped because a negative result means no timed wait. With 0.5 of 2 seconds elapsed
        // this gives 1.5.
        const double wake = std::max(0.0, state->waitSeconds - state->elapsed);
        if (next < 0.0 || wake < next) next = wake;
    }
    return next;
}

bool RoutineScheduler::AnyWaitsForFrame() const {
    return std::any_of(routines_.begin(), routines_.end(), [](const auto& s) {
        return !s->finished && !s->stopped && s->wait == Routine::Wait::Frame;
    });
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(),
                      [](const auto& s) { return !s->finished && !s->stopped; }));
}

}  // namespace hope
