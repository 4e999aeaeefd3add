#pragma once
// NormalState: running on the ground. Climbs when the forward ray starts seeing a wall and
// vaults when it starts seeing a low obstacle.

#include "round/states/RunningState.h"

namespace quill {

class NormalState final : public RunningState {
    QUILL_COMPONENT(NormalState)
protected:
    void BindRayHitEvent() override;
    void OnEnter() override;  // the player's jump-pad camera ends on landing
};

}  // namespace quill
