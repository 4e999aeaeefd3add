#pragma once
// TweenManager: the world's engine system that plays tweens. Made on first use through
// World::System<TweenManager>() (the functions of Tweens.h do that); it steps every playing
// tween once per frame in the Update phase, after the components' Update and the routines.
//
//   defaults    the ease of new tweens, whether they start on their own
//   playing     Add (done by the creators), counts
//   killing     by target (component or object), all

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace quill {

class World;
class Component;
class SceneObject;

class TweenManager {
public:
    // Place of the tween step among the Update-phase hooks: after the per-frame streams (100),
    // the timers (200) and the routines (300).
    static constexpr int kUpdateOrder = 400;

    explicit TweenManager(World& world);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // ---- Defaults --------------------------------------------------------------------------
    Ease DefaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }      // tweens; sequences stay linear
    bool AutoPlay() const { return autoPlay_; }
    void SetAutoPlay(bool autoPlay) { autoPlay_ = autoPlay; }    // false: new tweens start paused

    // ---- Playing ---------------------------------------------------------------------------
    // Takes a new tween: applies the defaults and plays it from the next frame on.
    void Add(const std::shared_ptr<TweenCore>& tween, bool isSequence = false);
    size_t ActiveCount() const;                                  // top-level, not killed

    // ---- Killing ---------------------------------------------------------------------------
    // Kills the tweens linked to `target` (with `complete`, they jump to their end first).
    int Kill(const Component& target, bool complete = false);
    int Kill(const SceneObject& target, bool complete = false);  // linked to any of its components
    void KillAll();

private:
    void Step();
    template <class Match>
    int KillWhere(Match match, bool complete);

    World& world_;
    uint64_t hook_ = 0;
    Ease defaultEase_ = Ease::OutQuad;
    bool autoPlay_ = true;
    std::vector<std::shared_ptr<TweenCore>> tweens_;  // top level, in creation order
};

}  // namespace quill
