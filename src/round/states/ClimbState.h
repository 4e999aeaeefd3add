#pragma once
// ClimbState: meeting a wall. A wall at least one unit above the character is climbed: the
// character is put flat against the side it came from, moves straight up, may kick off
// backwards into a jump once it has climbed high enough, and hops onto the top at the end.
// A lower wall is hopped onto at once.

#include "platform/tween/Tween.h"
#include "round/states/BaseState.h"

namespace quill {

class SceneObject;

// The side of the wall the character climbs.
enum class ClimbDirectionType {
    Front = 0,  // on the wall's -z side, facing +z
    Back = 1,   // on the +z side, facing -z
    Left = 2,   // on the -x side, facing +x
    Right = 3,  // on the +x side, facing -x
};

class ClimbState final : public BaseState {
    QUILL_COMPONENT(ClimbState)
public:
    enum class ClimbType { Climb = 0, Landing = 1 };
    static constexpr float LandingHeight = 0.5f;  // the hop starts this far below the top

    void Init(const StateArguments& arg, CharacterStateType type) override;
    void OnStart() override;
    void OnUpdate(Vector2 dir) override;
    void ChangeToChase() override;

    // The side of `wall` the character at `position` is on (course yaw `stageAngle`).
    static ClimbDirectionType GetClimbDirection(const Transform& wall, Vector3 position, float stageAngle);
    // The course yaw truncated to whole degrees is 90 or 270: x and z extents swap roles.
    static bool IsRotateStage(float stageAngle);

private:
    void SetDefaultParam();
    void ChangeParam(bool isSpeedUp);
    void Bind();
    void ClimbMove();
    void SetLandingMove();
    void CheckJump(Vector2 dir);
    ClimbType GetClimbType(float wallHeight) const;
    void SetCharaTransform(ClimbDirectionType side, const Transform& wall, Vector3 hit);

    float climbHeight_ = 0;
    bool hasLanding_ = false;
    Vector3 startDir_;
    float climbDistance_ = 0;
    float climbSpeed_ = 0;
    float landingDuration_ = 0;
    float stageAngle_ = 0;
    ClimbType climbType_ = ClimbType::Climb;
    ClimbDirectionType climbDirectionType_ = ClimbDirectionType::Front;
    Tween landingTween_;
};

}  // namespace quill
