/*
 * Forwards play and speed requests to an Animator that Init looks up once and stores; until Init
 * has found one, the calls return without effect.
 */
#include "round/CharacterAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/anim/WaitForAnimation.h"
#include "platform/core/SceneObject.h"

namespace quill {

void CharacterAnimator::Init() { animator_ = Owner()->GetComponentInChildren<Animator>(true); }

Animator* CharacterAnimator::Get() const { return animator_.Get(); }

void CharacterAnimator::Play(const std::string& state) {
    Animator* animator = animator_.Get();
    if (animator == nullptr) return;
    if (animator->GetCurrentAnimatorStateInfo(0).IsName(state)) return;
    animator->Play(state);
}

void CharacterAnimator::SetAnimationSpeed(float speed) {
    if (Animator* animator = animator_.Get()) animator->SetFloat("Speed", speed);
}

// Takes the name by value so the coroutine keeps its own copy across suspensions. Unlike Play, it
// does not check whether the state is already current.
Routine CharacterAnimator::PlayAndWaitForAnimation(std::string state) {
    Animator* animator = animator_.Get();
    if (animator == nullptr) co_return;
    animator->Play(state);
    co_await NextFrame();
    co_await WaitWhile(WaitForAnimation(animator, 0));
}

}  // namespace quill
