#pragma once
// Routines: sequences that wait across frames, written as C++20 coroutines.
//
//   writing    Routine Countdown() { ... co_await WaitForSeconds(1); ... }  (a function that
//              returns Routine and uses co_await is a routine)
//   waits      NextFrame()                      resume on the next frame
//              WaitForSeconds(s)                game time (held while the time scale is 0)
//              WaitForSecondsRealtime(s)        real time (ignores the time scale)
//              WaitUntil(cond) / WaitWhile(cond) checked now, then once per frame
//              co_await Child()                 run another routine to its end, as part of this one
//              co_await handle                  wait until a routine started elsewhere has ended
//   running    StartRoutine(component, routine) runs the routine up to its first wait at once
//              StopRoutine(handle) / StopAllRoutines(component)
//
// A routine belongs to the component that started it: it stops for good when that component
// is destroyed or its object becomes inactive (disabling the component alone does not stop it),
// as the engine's coroutines do. Waiting routines are resumed once per frame in the Update
// phase, after every component's Update (RoutineRunner). A routine never resumes in the frame
// in which it went to wait, except that a routine waiting on a child continues in the same
// frame as soon as the child ends.
//
// Arguments: a routine keeps copies of its by-value parameters (and `this` for a member
// function); a reference parameter must outlive the routine. A lambda routine must not capture:
// the captures live in the lambda object, which is gone after StartRoutine returns; pass what
// it needs as parameters instead.
//
// Conditions: GCC 12 destroys a lambda twice when it is written inside a co_await expression
// and captures something with a destructor by value (a shared_ptr, a Tween, a string): the
// second destruction frees what the first already freed. Make such a wait a named value first,
//     WaitForCondition done = WaitUntil([flag] { return *flag; });
//     co_await done;
// Lambdas that capture only references or `this`, and waits made inside another function
// (WorkerJob::Wait), are not affected. The runner drops a condition as soon as its wait ends.
//
// Failure: an exception that leaves a routine ends it. A parent that awaits it directly with
// co_await Child() receives the exception at that co_await; any other failure goes to the
// runner's error handler (by default one line on stderr). Waiting on a handle only waits for
// the end; RoutineHandle::Failed tells how it ended.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/routine/TimeKind.h"

namespace quill {

class Component;
class RoutineRunner;
struct RoutineState;

// ---- The routine type ----------------------------------------------------------------------
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;                        // set when the routine is started
        std::exception_ptr error;                             // what ended it, if it failed
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }  // started by the runner
        std::suspend_always final_suspend() noexcept { return {}; }    // freed by the runner
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();                                               // a routine never started is freed

    Handle Release() noexcept;                                // hands the coroutine to the runner

    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;                      // co_await Child(): run it to its end

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// ---- What a running routine waits on (shared by the runner and handles) ----------------------
enum class RoutineWait : uint8_t { None, NextFrame, Seconds, Condition, Routine };

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle frame;                      // the coroutine; empty once the routine has ended
    RoutineRunner* runner = nullptr;            // null once the runner is gone
    Ref<Component> owner;                       // the component it belongs to (if `owned`)
    bool owned = false;
    uint32_t deactivations = 0;                 // owner's DeactivationCount when started

    RoutineWait wait = RoutineWait::None;
    TimeKind clock = TimeKind::Game;            // RoutineWait::Seconds: which clock
    double until = 0;                           // RoutineWait::Seconds: resume at this time
    std::function<bool()> condition;            // RoutineWait::Condition
    bool conditionWanted = true;                // resume when condition() gives this
    std::shared_ptr<RoutineState> awaited;      // RoutineWait::Routine
    std::weak_ptr<RoutineState> parent;         // set for co_await Child(): gets the failure
    std::vector<std::weak_ptr<RoutineState>> waiters;  // routines waiting for this one to end
    long long suspendedFrame = -1;              // frame in which it last went to wait

    bool running = false;                       // inside resume() right now
    bool stopRequested = false;                 // stop once it next suspends
    bool ended = false;
    bool failed = false;
    std::exception_ptr error;                   // the failure, kept for a direct parent
};

// ---- Waits ---------------------------------------------------------------------------------
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes on the first frame at which `seconds` have passed on the clock; at least one frame.
class WaitForSeconds {
public:
    explicit WaitForSeconds(double seconds, TimeKind clock = TimeKind::Game) : seconds_(seconds), clock_(clock) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}

private:
    double seconds_;
    TimeKind clock_;
};

// Real time: for waits that must run while the game is paused.
class WaitForSecondsRealtime : public WaitForSeconds {
public:
    explicit WaitForSecondsRealtime(double seconds) : WaitForSeconds(seconds, TimeKind::Real) {}
};

// Goes on as soon as `condition` gives `wanted`: checked at once, then once per frame.
class WaitForCondition {
public:
    WaitForCondition(std::function<bool()> condition, bool wanted)
        : condition_(std::move(condition)), wanted_(wanted) {}
    bool await_ready() { return !condition_ || condition_() == wanted_; }
    void await_suspend(Routine::Handle routine) noexcept;
    void await_resume() const noexcept {}

private:
    std::function<bool()> condition_;
    bool wanted_;
};

inline WaitForCondition WaitUntil(std::function<bool()> condition) { return {std::move(condition), true}; }
inline WaitForCondition WaitWhile(std::function<bool()> condition) { return {std::move(condition), false}; }

struct Routine::ChildAwaiter {
    Routine child;
    std::shared_ptr<RoutineState> state;        // the child once started
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle parent);
    void await_resume() const;                  // rethrows the child's failure
};

// ---- Handles -------------------------------------------------------------------------------
// Refers to a started routine; empty when the start was refused. co_await handle waits until
// that routine has ended (for any reason).
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool IsRunning() const { return state_ && !state_->ended; }   // started and not yet ended
    bool Failed() const { return state_ && state_->failed; }      // ended by an exception
    explicit operator bool() const { return state_ != nullptr; }  // refers to a routine
    const std::shared_ptr<RoutineState>& State() const { return state_; }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> state_;
};

// ---- Starting and stopping -----------------------------------------------------------------
// Starts `routine` as a routine of `owner` in the current world and runs it up to its first
// wait before returning. Refused (empty handle, the routine never runs) when the owner's
// object is inactive or the owner is destroyed or being destroyed, as the engine refuses.
RoutineHandle StartRoutine(Component& owner, Routine routine);
// Stops the routine for good (its locals are destroyed); a routine may stop itself, which
// takes effect at its next wait. Does nothing for an ended routine or an empty handle.
void StopRoutine(const RoutineHandle& handle);
// Stops every routine that `owner` started.
void StopAllRoutines(const Component& owner);

}  // namespace quill
