/*
 * Decides whether a layer is still within one play of a remembered state, by comparing state hash
 * and time on each call.
 */
#include "platform/anim/WaitForAnimation.h"

namespace quill {

WaitForAnimation::WaitForAnimation(Animator* animator, int layerNo) {
    const int hash = animator != nullptr ? animator->GetCurrentAnimatorStateInfo(layerNo).fullPathHash : 0;
    Init(animator, layerNo, hash);
}

void WaitForAnimation::Init(Animator* animator, int layerNo, int stateHash) {
    m_animator = animator;
    m_layerNo = layerNo;
    m_lastStateHash = stateHash;
}

bool WaitForAnimation::KeepWaiting() const {
    const Animator* animator = m_animator.Get();
    if (animator == nullptr) return false;
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(m_layerNo);
    // A looping state also ends the wait after one play, as its time counts past 1.
    return info.fullPathHash == m_lastStateHash && info.normalizedTime < 1.0f;
}

}  // namespace quill
