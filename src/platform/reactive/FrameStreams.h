#pragma once
// Per-frame streams: a value every frame, in the Update phase (after components' Update) or in
// the LateUpdate phase (after components' LateUpdate).
//
//   EveryUpdate()       0, 1, 2, ... once per frame, from the frame after the subscription
//   EveryLateUpdate()   the same, in the LateUpdate phase
//
// Bind them to their object (AddTo) like every subscription. FrameStreams is the world system
// behind them (World::System<FrameStreams>).

#include <cstdint>

#include "platform/reactive/Subject.h"

namespace quill {

class World;

class FrameStreams {
public:
    static constexpr int kUpdateHookOrder = 100;      // Update phase, before timers and routines
    static constexpr int kLateUpdateHookOrder = 100;  // LateUpdate phase

    explicit FrameStreams(World& world);
    ~FrameStreams();
    FrameStreams(const FrameStreams&) = delete;
    FrameStreams& operator=(const FrameStreams&) = delete;

    // The raw per-frame sources: each value is the frame count of the frame.
    Observable<long long> UpdateFrames() const { return update_.AsObservable(); }
    Observable<long long> LateUpdateFrames() const { return lateUpdate_.AsObservable(); }

private:
    World& world_;
    uint64_t updateHook_ = 0;
    uint64_t lateUpdateHook_ = 0;
    Subject<long long> update_;
    Subject<long long> lateUpdate_;
};

Observable<long long> EveryUpdate();      // in the current world
Observable<long long> EveryLateUpdate();

}  // namespace quill
