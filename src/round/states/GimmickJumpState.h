#pragma once
// GimmickJumpState: the launch of a jump pad. Flies like a jump (without the speed-up
// factor) and lands the same way; the player is filmed by the jump-pad camera meanwhile.

#include "round/states/AirborneState.h"

namespace quill {

class GimmickJumpState final : public AirborneState {
    QUILL_COMPONENT(GimmickJumpState)
public:
    void OnStart() override;
    void OnUpdate(Vector2 dir) override;

protected:
    void EndAction() override;

private:
    void StartJump();
};

}  // namespace quill
