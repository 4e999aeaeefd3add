#pragma once
// JumpState: a jump off an edge, over a gap or off a wall. Small or big by where it starts;
// lands by the forward ray (see AirborneState).

#include "round/states/AirborneState.h"

namespace quill {

class JumpState final : public AirborneState {
    QUILL_COMPONENT(JumpState)
public:
    void OnStart() override;
    void OnUpdate(Vector2 dir) override;
    void ChangeToChase() override;

private:
    void SetDefaultParam();
    void StartBigJump();
    void StartSmallJump();
    bool CheckSmallWall() const;   // the last wall hit is thin
    bool CheckWallExists() const;  // a wall lies ahead and below the take-off point
};

}  // namespace quill
