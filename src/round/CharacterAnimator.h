#pragma once
// CharacterAnimator: the character's animator, found among its children, played by state
// name. Playing the state that is already current leaves it running, so states may ask for
// "Run" every frame without restarting it. Without an animator every call does nothing.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"

namespace quill {

class Animator;

class CharacterAnimator final : public Component {
    QUILL_COMPONENT(CharacterAnimator)
public:
    void Init();                                        // finds the animator among the children
    void Play(const std::string& state);                // at once, unless it is already playing
    void SetAnimationSpeed(float speed);                // the "Speed" parameter
    // Plays the state, waits one frame, then waits until layer 0 has finished it.
    Routine PlayAndWaitForAnimation(std::string state);

    Animator* Get() const;

private:
    Ref<Animator> animator_;
};

}  // namespace quill
