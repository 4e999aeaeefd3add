#pragma once
// RoutineRunner: the world system that owns and resumes routines (World::System<RoutineRunner>).
//
//   frame        resumes waiting routines once per frame in the Update phase, hook order
//                kHookOrder (after components' Update, per-frame streams and timers), in the
//                order they were started
//   lifetime     a routine ends when it returns, fails, is stopped, or its owner is destroyed
//                or deactivated; its coroutine frame is freed at once (owner checks happen
//                when it would next resume, so locals must not touch a destroyed owner)
//   errors       SetErrorHandler receives failures that no parent routine takes
//
// Most code uses StartRoutine / StopRoutine of Routine.h; the runner is for systems and tests.

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/routine/Routine.h"

namespace quill {

class World;
struct FrameTime;

class RoutineRunner {
public:
    static constexpr int kHookOrder = 300;    // Update phase

    explicit RoutineRunner(World& world);
    ~RoutineRunner();                         // frees every routine without resuming anyone
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // ---- Starting and stopping -----------------------------------------------------------
    // `owner` may be null for a system's own routine (it then runs until it ends or is stopped).
    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(RoutineState& state);
    void StopAll(const Component& owner);
    size_t RunningCount() const;              // started and not yet ended

    // ---- Failures --------------------------------------------------------------------------
    using ErrorHandler = std::function<void(std::exception_ptr)>;
    void SetErrorHandler(ErrorHandler handler) { onError_ = std::move(handler); }

    // ---- Used by the waits -----------------------------------------------------------------
    const FrameTime& Clock() const;
    std::shared_ptr<RoutineState> StartChild(Routine child, RoutineState& parent);

private:
    void Tick();
    bool OwnerAlive(const RoutineState& state) const;
    bool Ready(RoutineState& state);
    void Resume(RoutineState& state, bool ownerChecked = false);
    void End(RoutineState& state, std::exception_ptr error);
    std::shared_ptr<RoutineState> Adopt(Routine::Handle frame);

    World& world_;
    uint64_t hook_ = 0;
    std::vector<std::shared_ptr<RoutineState>> routines_;  // start order; ended ones compacted
    size_t running_ = 0;
    bool endedSinceCompact_ = false;
    bool shuttingDown_ = false;
    ErrorHandler onError_;
};

}  // namespace quill
