#pragma once
// WaitForAnimation: a routine wait condition that holds while an animator layer still plays
// the state it played when the condition was made and that state has not reached its end
// (normalised time below 1). In a routine: co_await WaitForAnimation(animator, 0); elsewhere
// KeepWaiting() (or calling the object) says whether to keep waiting.
//
// An animator that is destroyed while waited on ends the wait, so a routine never hangs on a
// vanished object. An animator without a controller plays nothing (hash 0, time 0): the wait
// never ends, as the popups that need a controller expect.

#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace quill {

class WaitForAnimation {
public:
    WaitForAnimation() = default;
    // Remembers the state playing on `layerNo` now.
    WaitForAnimation(Animator* animator, int layerNo);
    // Sets the three fields directly.
    void Init(Animator* animator, int layerNo, int stateHash);

    bool KeepWaiting() const;
    bool operator()() const { return KeepWaiting(); }
    WaitForCondition operator co_await() const { return WaitWhile(*this); }

    int LastStateHash() const { return m_lastStateHash; }
    int LayerNo() const { return m_layerNo; }

private:
    Ref<Animator> m_animator;
    int m_lastStateHash = 0;
    int m_layerNo = 0;
};

}  // namespace quill
