/*
 * Publishes the world's frame count from one Update hook and one LateUpdate hook, and builds the
 * zero-based counting streams on top. The world and its FrameStreams are looked up at each
 * subscription, so a stream kept across worlds follows the current one.
 */
#include "platform/reactive/FrameStreams.h"

#include "platform/core/World.h"

namespace quill {
namespace {

// Counts the frames after the one in which the subscription was made.
Observable<long long> CountFrames(Observable<long long> (FrameStreams::*source)() const) {
    return Observable<long long>([source](Observer<long long> down) {
        World& world = World::Current();
        const auto frames = (world.System<FrameStreams>().*source)();
        return detail::Pipe<long long, long long>(
            frames.Source(), std::move(down),
            [start = world.Clock().frameCount, count = 0LL](const long long& frame, const Observer<long long>& sink,
                                                            Subscription::Core&) mutable {
                // A subscription made before this frame's hook runs would still get this frame's
                // value. Subscribed in frame 10, it drops 10, then turns 11 into 0 and 12 into 1.
                if (frame == start) return;
                sink.Next(count++);
            });
    });
}

}  // namespace

FrameStreams::FrameStreams(World& world) : world_(world) {
    updateHook_ = world_.AddHook(FramePhase::Update, kUpdateHookOrder,
                                 [this] { update_.OnNext(world_.Clock().frameCount); });
    lateUpdateHook_ = world_.AddHook(FramePhase::LateUpdate, kLateUpdateHookOrder,
                                     [this] { lateUpdate_.OnNext(world_.Clock().frameCount); });
}

FrameStreams::~FrameStreams() {
    // The hooks capture this, so they must be gone before the subjects are destroyed.
    world_.RemoveHook(updateHook_);
    world_.RemoveHook(lateUpdateHook_);
}

Observable<long long> EveryUpdate() { return CountFrames(&FrameStreams::UpdateFrames); }

Observable<long long> EveryLateUpdate() { return CountFrames(&FrameStreams::LateUpdateFrames); }

}  // namespace quill
