#pragma once
// RunningState: what Normal (on the ground) and HigherNormal (on top of walls and platforms)
// share — turning towards the steering direction and running forward at the character's
// speed, rolling after a landing, standing still when allowed to, speed-ups, and ending the
// round for the player once it is finishing. The two states differ in how they react to the
// forward ray (BindRayHitEvent).

#include "platform/routine/Routine.h"
#include "round/states/BaseState.h"

namespace quill {

class RunningState : public BaseState {
public:
    void Init(const StateArguments& arg, CharacterStateType type) override;
    void OnStart() override;
    void OnUpdate(Vector2 dir) override;
    void ChangeToChase() override;

protected:
    // The state's reactions to the forward ray, subscribed once at Init.
    virtual void BindRayHitEvent() = 0;
    // Runs on entry, after the finish check and before the values are set.
    virtual void OnEnter() {}

    void SetDefaultParam();
    void ChangeParam(bool isSpeedUp);
    void Bind();
    void Animate();
    void Move(Vector2 dir);
    Routine Roll();
    bool IsStop(Vector2 dir) const;

    float moveSpeed_ = 0;
    float rotateSpeed_ = 0;
    bool isRolling_ = false;
};

// True when a stick direction counts as given (squared length at least 1e-10).
bool HasDirection(Vector2 dir);
// Turns `transform` towards `heading` by at most `maxRadians`, keeping it upright.
void TurnTowards(Transform& transform, Vector3 heading, float maxRadians);

}  // namespace quill
