/*
 * Plays animator states by name and reports their end through callbacks, using coroutines. Each
 * Play overload starts a PlayRoutine, which restarts the state, hands over to WaitForEnd and then
 * runs the callback. Awake has to find the animator first, since the other methods do nothing
 * useful without it.
 */
#include "screens/BaseAnimator.h"

#include "platform/anim/WaitForAnimation.h"
#include "platform/core/SceneObject.h"

namespace quill {

void BaseAnimator::Awake() {
    Animator* animator = Owner()->GetComponent<Animator>();
    if (animator == nullptr) return;
    animator_ = animator;
    StartRoutine(*this, AutoRoutine());
}

void BaseAnimator::Play(const std::string& stateName, Callback callback) {
    StartRoutine(*this, PlayRoutine(stateName, std::move(callback)));
}

void BaseAnimator::Play(const std::string& stateName, const std::string& layerName, Callback callback) {
    StartRoutine(*this, PlayRoutine(stateName, layerName, std::move(callback)));
}

Routine BaseAnimator::WaitForEnd(Ref<Animator> animator) {
    // The frame's delay gives a state that was just requested time to become current before the
    // wait on layer 0 is set up.
    co_await NextFrame();
    // A named wait: temporaries of a co_await expression are not safe with every compiler the
    // game is built with (GCC 12 destroys some of them twice).
    WaitForCondition playing = WaitWhile(WaitForAnimation(animator.Get(), 0));
    co_await playing;
}

// The name and callback are taken by value because the coroutine can outlast the caller's
// arguments.
Routine BaseAnimator::PlayRoutine(std::string stateName, Callback callback) {
    const Ref<Animator> animator = animator_;
    if (!animator) co_return;
    animator->Play(stateName, 0, Animator::kFromStart);
    co_await WaitForEnd(animator);
    if (callback) callback();
}

Routine BaseAnimator::PlayRoutine(std::string stateName, std::string layerName, Callback callback) {
    const Ref<Animator> animator = animator_;
    if (!animator) co_return;
    animator->Play(stateName, layerName, Animator::kFromStart);
    co_await WaitForEnd(animator);  // layer 0 all the same
    if (callback) callback();
}

Routine BaseAnimator::AutoRoutine() {
    co_await WaitForEnd(animator_);
    if (AfterEvent) AfterEvent();
}

void BaseAnimator::SkipAnimation(const std::string& stateName) {
    if (Animator* animator = animator_.Get()) animator->Play(stateName, 0, 1.0f);
}

void BaseAnimator::ResetAnimation() {
    Animator* animator = animator_.Get();
    if (animator == nullptr) return;
    // Replays whatever state is current by its hash, so no name is needed, and starts it halfway
    // through.
    animator->Play(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, 0, 0.5f);
}

int BaseAnimator::GetCurrentNameHash() const {
    const Animator* animator = animator_.Get();
    return animator != nullptr ? animator->GetCurrentAnimatorStateInfo(0).fullPathHash : 0;
}

}  // namespace quill
