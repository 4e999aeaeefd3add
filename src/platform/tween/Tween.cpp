/*
 * Turns elapsed time into values and callbacks. Advance adds up frame time and calls Goto, which
 * works out the loop and the position in it, renders that position and fires the callbacks passed;
 * a sequence calls Goto on its children directly. Callbacks may kill the tween, so killed_ is
 * tested again before play goes on to the next loop or to completion. The handle's methods forward
 * to the shared core and do nothing on an empty handle.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/SceneObject.h"

namespace quill {
namespace {

// Frame times are floats; a loop that ends within this of a frame boundary ends on that frame.
constexpr double kEpsilon = 1e-6;

}  // namespace

// ---- TweenCore -----------------------------------------------------------------------------

double TweenCore::FullDuration() const {
    if (InfiniteLoops()) return std::numeric_limits<double>::infinity();
    // With delay 0.5, duration 2 and 3 loops this gives 6.5. A loop count of 0 counts as one.
    return delay + static_cast<double>(duration) * std::max(1, loops);
}

void TweenCore::SetLink(Component* target) {
    link_.Reset(target);
    // Kept apart from the reference, so that a tween without a link can be told from one whose
    // target is gone.
    linked_ = target != nullptr;
}

float TweenCore::LoopEndPosition(int loopIndex) const { return Backwards(loopIndex) ? 0.0f : duration; }

void TweenCore::Goto(double time) {
    if (killed_) return;
    // The manager does not step tweens inside a sequence, so their lost targets are noticed here,
    // before anything is written.
    if (TargetLost()) {
        Kill();
        return;
    }
    time = std::max(0.0, time);
    if (time + kEpsilon < delay) {
        // Back inside the delay (a sequence rewinding): show the start value again.
        if (startedUp_) Rewind();
        return;
    }
    if (!startedUp_) {
        startedUp_ = true;
        // The start value is captured before onStart runs. startedUp_ stays set, so a rewind or
        // restart does not capture it again.
        Startup();
        Fire(onStart);
        if (killed_) return;
        BeginLoop(0);
    }

    const bool infinite = InfiniteLoops();
    const int total = infinite ? std::numeric_limits<int>::max() : std::max(1, loops);
    const double played = time - delay;

    if (duration <= 0) {
        // Nothing to spend time on: the end of the last loop at once (one loop when infinite).
        if (complete_) return;
        Render(LoopEndPosition(infinite ? 0 : total - 1));
        completedLoops_ = infinite ? 1 : total;
        Fire(onUpdate);
        Fire(onStepComplete);
        if (!killed_) Finish();
        return;
    }

    const double rawLoops = std::floor((played + kEpsilon) / duration);
    // Capped while still a double, since casting a value too large for int is undefined. With 0.35
    // s played of 0.1 s loops, reached is 3.
    const int reached = static_cast<int>(std::min(rawLoops, static_cast<double>(total)));
    if (reached < completedLoops_ || (complete_ && reached < total)) {
        completedLoops_ = reached;  // moved backwards (a yoyo sequence on its way back)
        complete_ = false;
    } else if (complete_) {
        return;
    }
    while (completedLoops_ < reached) {
        const int finishing = completedLoops_;
        Render(LoopEndPosition(finishing));
        ++completedLoops_;
        if (!infinite && completedLoops_ >= total) {
            // The last loop returns from here without the render below, which would show the start
            // of a loop that does not exist.
            Fire(onUpdate);
            Fire(onStepComplete);
            if (!killed_) Finish();
            return;
        }
        Fire(onStepComplete);
        if (killed_) return;
        BeginLoop(completedLoops_);
        if (killed_) return;
    }
    // The tolerance above can count a loop early: 0.9999995 s of a 1 s loop gives reached 1 and a
    // slightly negative rest, which is held at 0.
    const double local = std::clamp(played - static_cast<double>(reached) * duration, 0.0, double(duration));
    const float position = static_cast<float>(Backwards(reached) ? duration - local : local);
    Render(position);
    Fire(onUpdate);
}

void TweenCore::Finish() {
    // Set before the callback, so a Restart from onComplete can clear it and Advance then does not
    // kill the tween. Auto-kill is left to Advance and Complete, so a sequence can play a finished
    // child again.
    complete_ = true;
    Fire(onComplete);
}

void TweenCore::Advance(double delta) {
    if (killed_ || paused_ || complete_) return;
    elapsed_ += delta;
    Goto(elapsed_);
    if (complete_ && autoKill && !killed_) Kill();
}

void TweenCore::Complete() {
    if (killed_ || inSequence_ || InfiniteLoops() || complete_) return;
    elapsed_ = FullDuration();
    Goto(elapsed_);
    if (complete_ && autoKill && !killed_) Kill();
}

void TweenCore::Restart() {
    if (killed_ || inSequence_) return;
    Rewind();
    elapsed_ = 0;
    paused_ = false;
}

void TweenCore::Rewind() {
    if (startedUp_ && !TargetLost()) Render(0);
    completedLoops_ = 0;
    complete_ = false;
    BeginLoop(0);
}

void TweenCore::Kill() {
    if (killed_) return;
    // Set first, so a second Kill from inside OnKilled or onKill returns at once.
    killed_ = true;
    OnKilled();
    // Moved out because Discard empties the callbacks. It runs last, when the tween already counts
    // as killed.
    const auto callback = std::move(onKill);
    Discard();
    if (callback) callback();
}

void TweenCore::Discard() {
    if (!killed_) {
        killed_ = true;
        OnKilled();
    }
    // Callbacks often capture handles of their own tween: drop them to break the cycle.
    onStart = nullptr;
    onUpdate = nullptr;
    onStepComplete = nullptr;
    onComplete = nullptr;
    onKill = nullptr;
}

// ---- Tween handle --------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        core_->loops = loops < 0 ? TweenCore::kInfiniteLoops : std::max(1, loops);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    if (core_) core_->realTime = realTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (core_) core_->relative = relative;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetLink(Component* target) {
    if (core_) core_->SetLink(target);
    return *this;
}

Tween& Tween::SetLink(SceneObject* target) {
    // An object is linked through its transform; null removes the link.
    return SetLink(target != nullptr ? static_cast<Component*>(target->GetTransform()) : nullptr);
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (core_) core_->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (core_) core_->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (core_) core_->onKill = std::move(callback);
    return *this;
}

void Tween::Play() {
    if (core_) core_->SetPaused(false);
}

void Tween::Pause() {
    if (core_) core_->SetPaused(true);
}

void Tween::Restart() {
    if (core_) core_->Restart();
}

void Tween::Complete() {
    if (core_) core_->Complete();
}

void Tween::Kill(bool complete) {
    if (!core_) return;
    // With auto-kill on, Complete may already have killed the tween, and the Kill below then does
    // nothing. Endless tweens and children of a sequence are killed without the jump.
    if (complete) core_->Complete();
    core_->Kill();
}

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0.0f;
    if (!includeLoops) return core_->duration;
    if (core_->InfiniteLoops()) return std::numeric_limits<float>::infinity();
    // The delay is left out, unlike in FullDuration: delay 1, duration 2 and 3 loops give 6 here
    // and 7 there.
    return core_->duration * static_cast<float>(std::max(1, core_->loops));
}

}  // namespace quill
