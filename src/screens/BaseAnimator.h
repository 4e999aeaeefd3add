#pragma once
// BaseAnimator: the base of popups and animated screen objects. It finds the object's
// animator when the object wakes, plays states by name and waits for them to end.
//
//   creation     Awake: take the animator (none: the object cannot play) and run AutoRoutine
//   playing      Play(state, callback) / Play(state, layer, callback): the state from its start,
//                then callback once it has ended on layer 0
//   jumping      SkipAnimation (to the end of a state) / ResetAnimation (current state from 0.5)
//   reading      GetCurrentNameHash: the full-path hash of layer 0's state
//
// An object without an animator plays nothing: Play's routine ends at its first step and the
// callback never runs (popups need their "Show" and "Hide" states to finish).

#include <functional>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace quill {

class BaseAnimator : public Component {
public:
    using Callback = std::function<void()>;

    Callback AfterEvent;                                   // after the first animation ends

    // ---- Creation set-up -------------------------------------------------------------------
    void Awake() override;

    // ---- Playing ---------------------------------------------------------------------------
    void Play(const std::string& stateName, Callback callback = nullptr);
    void Play(const std::string& stateName, const std::string& layerName, Callback callback);
    Routine PlayRoutine(std::string stateName, Callback callback);
    Routine PlayRoutine(std::string stateName, std::string layerName, Callback callback);
    // Waits a frame, then until layer 0's state has ended, then runs AfterEvent.
    Routine AutoRoutine();

    // ---- Jumping and reading ---------------------------------------------------------------
    void SkipAnimation(const std::string& stateName);      // to normalised time 1 on layer 0
    void ResetAnimation();                                 // current state of layer 0 from 0.5
    int GetCurrentNameHash() const;                        // 0 without an animator

    Animator* GetAnimator() const { return animator_.Get(); }
    void RemapReferences(const RefMap& map) override { map.Remap(animator_); }

private:
    Routine WaitForEnd(Ref<Animator> animator);

    Ref<Animator> animator_;
};

}  // namespace quill
