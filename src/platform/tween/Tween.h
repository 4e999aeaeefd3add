#pragma once
// Tween: a value that changes over time towards an end value, with an ease, a delay, loops and
// callbacks. Tweens are created by the functions of Tweens.h, play on their own from the next
// frame on, and are driven by the world's TweenManager in the Update phase.
//
//   LoopType     how a looping tween starts its next loop (from the start, or back again)
//   TweenCore    the shared state behind a handle (engine side; game code uses Tween)
//   Tween        handle: settings (chainable), control (play, pause, kill), queries
//
// Time: a tween runs in game time (stopped by a time scale of 0) unless SetRealTime is set.
// A tween linked to a component or object (every transform tween is linked to its transform)
// is killed, without its completion callbacks, as soon as that target is destroyed.
// A killed or completed tween stays readable through its handle: IsActive turns false.

#include <functional>
#include <limits>
#include <memory>

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace quill {

class Component;
class SceneObject;
class SequenceCore;
class TweenManager;

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // odd loops run back from the end value to the start value
};

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    static constexpr int kInfiniteLoops = -1;

    virtual ~TweenCore() = default;

    // ---- Settings --------------------------------------------------------------------------
    float duration = 0;                   // seconds of one loop
    float delay = 0;                      // seconds before the first loop starts
    int loops = 1;                        // number of loops; kInfiniteLoops for ever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool realTime = false;                // ignores the time scale
    bool relative = false;                // the end value is an offset from the start value
    bool autoKill = true;                 // killed once complete
    std::function<void()> onStart;        // the first time the delay is over
    std::function<void()> onUpdate;       // after every step that moved the value
    std::function<void()> onStepComplete; // at the end of every loop
    std::function<void()> onComplete;     // at the end of the last loop
    std::function<void()> onKill;         // when killed (also after completion)

    // ---- State -----------------------------------------------------------------------------
    bool IsKilled() const { return killed_; }
    bool IsComplete() const { return complete_; }
    bool IsPaused() const { return paused_; }
    bool IsInSequence() const { return inSequence_; }
    bool HasStarted() const { return startedUp_; }   // the delay is over at least once
    double Elapsed() const { return elapsed_; }      // seconds played, delay included
    int CompletedLoops() const { return completedLoops_; }
    bool InfiniteLoops() const { return loops < 0; }
    // Delay plus every loop; infinity for infinite loops.
    double FullDuration() const;
    // True when linked and the link has been destroyed.
    bool TargetLost() const { return linked_ && !link_; }
    Component* Link() const { return link_.Get(); }

    // ---- Control ---------------------------------------------------------------------------
    void SetLink(Component* target);
    void SetPaused(bool paused) { paused_ = paused; }
    // Moves to `time` seconds from the start (delay included), applying the value and running
    // the callbacks passed on the way forward.
    void Goto(double time);
    // Advances a top-level tween by one frame of `delta` seconds.
    void Advance(double delta);
    // Jumps to the end (finite loops only) with every callback on the way.
    void Complete();
    // Back to the start value; plays again from the beginning.
    void Restart();
    // Stops for good; runs onKill once. Sequences kill what they hold too.
    void Kill();

protected:
    // Captures the start value (the first time the delay is over).
    virtual void Startup() {}
    // Shows the value at `position` seconds into the current loop (0..duration).
    virtual void Render(float position) = 0;
    // A new loop begins (sequences rewind what they hold for a restart loop).
    virtual void BeginLoop(int loopIndex) {}
    // Puts everything back as it was before the first start (sequences: their children).
    virtual void Rewind();
    virtual void OnKilled() {}
    // Stops without any callback (the world is going away, or the owning sequence was killed).
    void Discard();

private:
    friend class SequenceCore;
    friend class TweenManager;

    float LoopEndPosition(int loopIndex) const;
    bool Backwards(int loopIndex) const { return loopType == LoopType::Yoyo && loopIndex % 2 == 1; }
    void Finish();
    static void Fire(const std::function<void()>& callback) {
        if (callback) callback();
    }

    Ref<Component> link_;
    bool linked_ = false;
    bool killed_ = false;
    bool complete_ = false;
    bool paused_ = false;
    bool inSequence_ = false;
    bool startedUp_ = false;
    double elapsed_ = 0;
    int completedLoops_ = 0;
    long long bornFrame_ = -1;           // the frame it was made in (its first step is the next)
};

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    // ---- Settings (chainable; take effect before the tween starts) --------------------------
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: for ever
    Tween& SetRealTime(bool realTime = true);                      // ignore the time scale
    Tween& SetRelative(bool relative = true);                      // end = start + end
    Tween& SetAutoKill(bool autoKill);                             // false: stays after completing
    Tween& SetLink(Component* target);                             // killed when it is destroyed
    Tween& SetLink(SceneObject* target);                           // ... or the object is
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // ---- Control ---------------------------------------------------------------------------
    void Play();                          // resume after Pause
    void Pause();
    void Restart();                       // from the start value again
    void Complete();                      // jump to the end (finite loops), callbacks included
    void Kill(bool complete = false);     // stop; with `complete`, jump to the end first

    // ---- Queries ---------------------------------------------------------------------------
    bool IsActive() const { return core_ && !core_->IsKilled(); }  // not killed
    bool IsPlaying() const { return IsActive() && !core_->IsPaused() && !core_->IsComplete(); }
    bool IsComplete() const { return core_ && core_->IsComplete(); }
    float Duration(bool includeLoops = true) const;  // infinity for infinite loops
    float Elapsed() const { return core_ ? static_cast<float>(core_->Elapsed()) : 0.0f; }
    int CompletedLoops() const { return core_ ? core_->CompletedLoops() : 0; }
    explicit operator bool() const { return IsActive(); }

    TweenCore* Core() const { return core_.get(); }
    const std::shared_ptr<TweenCore>& SharedCore() const { return core_; }

protected:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace quill
