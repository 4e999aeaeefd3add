#pragma once
// IState: one state of a character's state machine, and the arguments every state is given.

#include "platform/core/Math.h"
#include "round/CharacterStateType.h"

namespace quill {

class CharacterModel;
class CharacterController;
class CharacterAnimator;
class CharacterRayCaster;

// What each state works with (copied into the state at Init).
struct StateArguments {
    CharacterModel* Model = nullptr;
    CharacterController* Controller = nullptr;
    CharacterAnimator* Animator = nullptr;
    CharacterRayCaster* RayCaster = nullptr;
};

class IState {
public:
    virtual ~IState() = default;
    virtual void Init(const StateArguments& arg, CharacterStateType type) = 0;  // once, at creation
    virtual void OnStart() = 0;                                                 // on entering the state
    virtual void OnUpdate(Vector2 dir) = 0;     // every frame of play while current, with the steering
    virtual void ChangeToChase() = 0;           // the character became a chaser: reload its values
};

}  // namespace quill
