#pragma once
// AirborneState: what Jump and GimmickJump share — the ballistic flight (turning towards the
// steering direction, gravity on the vertical speed, straight down when a side guard is
// ahead) and the landing decided by the forward ray: on a wall's top, against a wall (climb)
// or on the ground.

#include "round/ObstacleType.h"
#include "round/states/BaseState.h"

namespace quill {

class AirborneState : public BaseState {
public:
    void Init(const StateArguments& arg, CharacterStateType type) override;

protected:
    // One frame of flight; `rate` multiplies the forward and vertical speed (speed-ups).
    void Fly(Vector2 dir, float rate);
    // Starts the flight: the character goes to the layer "Jumping".
    void TakeOff(float speed, float gravity, float power);
    // A side guard is straight ahead (a ray of length 1 along the forward direction).
    bool IsHitSideGuard() const;
    // Back to the character's own layer (and, for jump pads, the camera).
    virtual void EndAction();
    void ResetLayer();

    static constexpr float kOnTopTolerance = 0.05f;  // feet this far below a wall's top count as on it
    static constexpr float kHeldUpFraction = 0.1f;  // came down less than this share of the fall ...
    static constexpr int kHeldUpFramesToLand = 2;   // ... on this many frames running: landed

    float jumpingSpeed_ = 0;
    float jumpingGravity_ = 0;
    float rotateSpeed_ = 0;
    Vector3 verticalDir_;
    int jumpFrameCount_ = 0;
    int heldUpFrames_ = 0;

private:
    void BindRayHitEvent();
    // Ends the flight in a running state when the last `fall` (asked, > 0 going down) moved
    // the character down by only `fell`, on enough frames running.
    void LandWhenHeldUp(float fall, float fell);
    void Land(ObstacleType type);
};

// Plays one of "BigJump", "BigJump2", "BigJump3", drawn uniformly.
void PlayRandomBigJump(CharacterAnimator& animator);

}  // namespace quill
