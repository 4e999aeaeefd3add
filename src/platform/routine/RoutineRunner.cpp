/*
 * Drives coroutine-based routines from a per-frame hook on the world. Start and StartChild
 * register a state in routines_ and run it at once up to its first suspension; after that Tick
 * decides each frame whether its wait is over and calls Resume. Endings meet in End, which frees
 * the coroutine, stops a child it was waiting on and, if the routine finished by itself, resumes
 * those waiting for it. Routine code can call back into the runner, so the ended and running flags
 * guard re-entry, and only Tick removes entries from routines_.
 */
#include "platform/routine/RoutineRunner.h"

#include <cstdio>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace quill {
namespace {

void ReportToStderr(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quill: routine failed: %s\n", e.what());
    } catch (...) {
        std::fputs("quill: routine failed with a non-standard exception\n", stderr);
    }
}

bool CanRunOn(const Component& owner) {
    const SceneObject* object = owner.Owner();
    return object != nullptr && !owner.IsDestroyed() && !owner.IsPendingDestroy() && !object->IsTemplate() &&
           object->ActiveInHierarchy();
}

}  // namespace

RoutineRunner::RoutineRunner(World& world) : world_(world), onError_(ReportToStderr) {
    hook_ = world_.AddHook(FramePhase::Update, kHookOrder, [this] { Tick(); });
}

RoutineRunner::~RoutineRunner() {
    // Set first: Start and StartChild now refuse new routines, and End returns before it resumes
    // waiters or reports errors.
    shuttingDown_ = true;
    world_.RemoveHook(hook_);
    // By index: a local freed with its routine may still try to start or stop one.
    for (size_t i = 0; i < routines_.size(); ++i) {
        const auto state = routines_[i];
        state->runner = nullptr;
        if (!state->ended) End(*state, nullptr);
    }
}

const FrameTime& RoutineRunner::Clock() const { return world_.Clock(); }

size_t RoutineRunner::RunningCount() const { return running_; }

// ---- Starting and stopping -------------------------------------------------------------------

std::shared_ptr<RoutineState> RoutineRunner::Adopt(Routine::Handle frame) {
    auto state = std::make_shared<RoutineState>();
    state->frame = frame;
    state->runner = this;
    frame.promise().state = state.get();
    routines_.push_back(state);
    ++running_;
    return state;
}

RoutineHandle RoutineRunner::Start(Routine routine, Component* owner) {
    if (shuttingDown_ || (owner != nullptr && !CanRunOn(*owner))) return {};  // `routine` frees the coroutine
    const Routine::Handle frame = routine.Release();
    if (!frame) return {};
    auto state = Adopt(frame);
    if (owner != nullptr) {
        state->owner = Ref<Component>(owner);
        state->owned = true;
        state->deactivations = owner->DeactivationCount();
    }
    // The first stretch runs inside this call, after the owner is recorded, because Resume checks
    // the owner. The returned handle may therefore refer to a routine that has already ended.
    Resume(*state);
    return RoutineHandle(std::move(state));
}

std::shared_ptr<RoutineState> RoutineRunner::StartChild(Routine child, RoutineState& parent) {
    if (shuttingDown_) return nullptr;
    const Routine::Handle frame = child.Release();
    if (!frame) return nullptr;
    auto state = Adopt(frame);
    state->owner = parent.owner;
    state->owned = parent.owned;
    state->deactivations = parent.deactivations;
    // Weak, since the parent holds its child through `awaited` and two strong links would keep
    // both alive. It is set before Resume because a child that fails at once looks up its parent
    // in End.
    state->parent = parent.weak_from_this();
    Resume(*state);
    return state;
}

void RoutineRunner::Stop(RoutineState& state) {
    if (state.ended) return;
    if (state.running) {
        state.stopRequested = true;  // freed once it suspends
        return;
    }
    End(state, nullptr);
}

void RoutineRunner::StopAll(const Component& owner) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& state = *routines_[i];
        if (state.owned && state.owner.Unchecked() == &owner) Stop(state);
    }
}

// ---- The frame pass ----------------------------------------------------------------------------

bool RoutineRunner::OwnerAlive(const RoutineState& state) const {
    if (!state.owned) return true;
    const Component* owner = state.owner.Get();
    // Comparing counts also catches an owner that was switched off and on again between passes: a
    // routine started at count 2 ends once the count is 3, even if the owner is active now.
    return owner != nullptr && !owner->IsPendingDestroy() && owner->DeactivationCount() == state.deactivations;
}

bool RoutineRunner::Ready(RoutineState& state) {
    switch (state.wait) {
    case RoutineWait::None:
    case RoutineWait::NextFrame:
        return true;
    case RoutineWait::Seconds:
        return ClockNow(Clock(), state.clock) + kClockTolerance >= state.until;
    case RoutineWait::Condition:
        return state.condition() == state.conditionWanted;
    case RoutineWait::Routine:
        return state.awaited == nullptr || state.awaited->ended;
    }
    return true;
}

void RoutineRunner::Tick() {
    const long long frame = Clock().frameCount;
    const size_t count = routines_.size();  // routines started during the pass wait for the next
    for (size_t i = 0; i < count; ++i) {
        RoutineState& state = *routines_[i];
        if (state.ended || state.running) continue;
        if (!OwnerAlive(state)) {
            End(state, nullptr);
            continue;
        }
        // A routine that suspended in frame 10 is next considered in frame 11, which is why Ready
        // can simply return true for NextFrame.
        if (state.suspendedFrame >= frame) continue;
        bool ready = false;
        try {
            ready = Ready(state);
        } catch (...) {
            End(state, std::current_exception());  // a throwing condition fails its routine
            continue;
        }
        if (ready) Resume(state, true);
    }
    if (endedSinceCompact_) {
        std::erase_if(routines_, [](const auto& s) { return s->ended; });
        endedSinceCompact_ = false;
    }
}

void RoutineRunner::Resume(RoutineState& state, bool ownerChecked) {
    if (state.ended || state.running) return;
    if (!ownerChecked && !OwnerAlive(state)) {
        End(state, nullptr);
        return;
    }
    // Cleared before resuming, so that End does not take a routine that ran to its end for one
    // still waiting on a child.
    state.wait = RoutineWait::None;
    state.condition = nullptr;
    state.awaited.reset();
    state.running = true;
    state.frame.resume();
    state.running = false;
    // Checked before stopRequested: a routine that asked for its own stop but then returned counts
    // as finished, and its waiters resume now.
    if (state.frame.done()) {
        End(state, state.frame.promise().error);
        return;
    }
    if (state.stopRequested) {
        End(state, nullptr);
        return;
    }
    state.suspendedFrame = Clock().frameCount;
}

void RoutineRunner::End(RoutineState& state, std::exception_ptr error) {
    if (state.ended) return;
    // Freeing the frame runs the destructors of its locals, which may drop references or call
    // Stop. `keep` holds the state through that, and the ended flag makes a second End return.
    auto keep = state.shared_from_this();
    state.ended = true;
    state.failed = error != nullptr;
    state.error = error;
    --running_;
    endedSinceCompact_ = true;
    // A child run with co_await Child() goes with its parent.
    std::shared_ptr<RoutineState> child = state.wait == RoutineWait::Routine ? state.awaited : nullptr;
    state.condition = nullptr;
    state.awaited.reset();
    const Routine::Handle frame = std::exchange(state.frame, nullptr);
    // Returned or failed: waiters go on in this pass. Stopped: they notice at the next pass,
    // so that a stop from a destroy or a callback never runs other routines inside it.
    const bool finishedItself = error != nullptr || (frame && frame.done());
    if (frame) frame.destroy();
    // The parent check spares a routine that was started on its own and merely awaited here.
    if (child != nullptr && child->parent.lock().get() == &state) Stop(*child);
    if (shuttingDown_ || !finishedItself) return;

    // A direct parent takes the failure: its co_await rethrows it (at once when the child
    // ended inside that co_await, else when the parent is resumed here).
    const auto parent = state.parent.lock();
    // Decided before the parent resumes: the rethrown error may end the parent, and a later test
    // would then report the same failure a second time.
    const bool taken = parent != nullptr && !parent->ended;
    if (taken && parent->wait == RoutineWait::Routine && parent->awaited.get() == &state) Resume(*parent);
    // Moved out so the loop does not depend on a list that resumed routines might change. The
    // `awaited` test skips a waiter that has moved on, such as the parent resumed just above.
    auto waiters = std::move(state.waiters);
    for (const auto& weak : waiters)
        if (auto waiter = weak.lock(); waiter != nullptr && !waiter->ended && waiter->awaited.get() == &state)
            Resume(*waiter);
    if (error != nullptr && !taken && onError_) onError_(error);
}

}  // namespace quill
