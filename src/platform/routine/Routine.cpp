/*
 * Connects coroutines to the runner: each wait's await_suspend finds the routine's RoutineState
 * through its promise and notes there what the routine waits for. The promise's state must
 * therefore be set before a routine first runs. A Routine owns its coroutine until Release hands
 * it over; stopping goes through the runner held in the state.
 */
#include "platform/routine/Routine.h"

#include <algorithm>
#include <utility>

#include "platform/core/World.h"
#include "platform/routine/RoutineRunner.h"

namespace quill {

// ---- Routine -------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The coroutine held so far is destroyed first, or its frame would leak.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Leaves this object empty, so its destructor won't free a coroutine that now belongs to the
// caller.
Routine::Handle Routine::Release() noexcept { return std::exchange(handle_, nullptr); }

Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this), nullptr}; }

// Returning true leaves the parent suspended; false resumes it at once.
bool Routine::ChildAwaiter::await_suspend(Routine::Handle parent) {
    RoutineState& self = *parent.promise().state;
    if (self.runner == nullptr) return true;  // the world is going away
    state = self.runner->StartChild(std::move(child), self);
    // Tested before the child's result, because a parent asked to stop must not run on even if the
    // child has already ended.
    if (self.stopRequested) return true;     // stopped while the child ran: freed at this wait
    if (state == nullptr || state->ended) return false;  // done already: go on in this frame
    self.wait = RoutineWait::Routine;
    self.awaited = state;
    return true;
}

void Routine::ChildAwaiter::await_resume() const {
    // A child that never started has no state, and the parent simply continues.
    if (state != nullptr && state->error) std::rethrow_exception(state->error);
}

// ---- Waits ---------------------------------------------------------------------------------

void NextFrame::await_suspend(Routine::Handle routine) const noexcept {
    routine.promise().state->wait = RoutineWait::NextFrame;
}

void WaitForSeconds::await_suspend(Routine::Handle routine) const noexcept {
    RoutineState& state = *routine.promise().state;
    state.wait = RoutineWait::Seconds;
    state.clock = clock_;
    const double now = state.runner != nullptr ? ClockNow(state.runner->Clock(), clock_) : 0;
    // A negative or NaN duration counts as 0. At time 12, a wait of 1.5 gives 13.5.
    state.until = now + std::max(0.0, seconds_);
}

void WaitForCondition::await_suspend(Routine::Handle routine) noexcept {
    RoutineState& state = *routine.promise().state;
    state.wait = RoutineWait::Condition;
    // Moved out of the awaiter, so a wait object serves for one suspension only.
    state.condition = std::move(condition_);
    state.conditionWanted = wanted_;
}

// ---- Handles -------------------------------------------------------------------------------

void RoutineHandle::await_suspend(Routine::Handle routine) const {
    RoutineState& self = *routine.promise().state;
    self.wait = RoutineWait::Routine;
    self.awaited = state_;
    // await_ready has already let empty handles and ended routines through, so state_ is set here.
    // The waiter is held weakly, while `awaited` keeps the other state alive.
    state_->waiters.push_back(self.weak_from_this());
}

// ---- Starting and stopping -----------------------------------------------------------------

RoutineHandle StartRoutine(Component& owner, Routine routine) {
    return World::Current().System<RoutineRunner>().Start(std::move(routine), &owner);
}

void StopRoutine(const RoutineHandle& handle) {
    RoutineState* state = handle.State().get();
    if (state == nullptr || state->ended || state->runner == nullptr) return;
    state->runner->Stop(*state);
}

void StopAllRoutines(const Component& owner) {
    // Looks the runner up without requiring one; if there is none, nothing needs stopping.
    if (auto* runner = World::Current().FindSystem<RoutineRunner>()) runner->StopAll(owner);
}

}  // namespace quill
