#pragma once
// BaseState: the base of every character state. Keeps the state's arguments, keeps the
// character upright, tells whether it is the current state during play, and ends the round
// for the player once the round is finishing.

#include "platform/core/Component.h"
#include "round/states/IState.h"

namespace quill {

class Transform;

class BaseState : public Component, public IState {
public:
    void Init(const StateArguments& arg, CharacterStateType type) override;
    void OnStart() override {}
    void OnUpdate(Vector2 dir) override { ClampRotation(); }
    void ChangeToChase() override {}

protected:
    // Keeps only the yaw of the character's rotation.
    void ClampRotation();
    // The round is in Play and this is the character's current state.
    bool IsCurrentType() const;
    // When the round is finishing: ends it, enters Finish and drops invisibility; true then.
    bool CheckFinish();

    CharacterStateType type_ = CharacterStateType::Ready;
    CharacterModel* model_ = nullptr;
    CharacterController* controller_ = nullptr;
    CharacterAnimator* animator_ = nullptr;
    CharacterRayCaster* rayCaster_ = nullptr;
    Transform* myTransform_ = nullptr;
    float speedUpRate_ = 1;
};

}  // namespace quill
