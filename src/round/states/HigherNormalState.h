#pragma once
// HigherNormalState: running on top of a wall or platform. Jumps once the forward ray has
// seen nothing on two frames in a row (the character ran off the edge) and climbs when the
// ray meets a different wall that stands higher than the last one.

#include "round/states/RunningState.h"

namespace quill {

class HigherNormalState final : public RunningState {
    QUILL_COMPONENT(HigherNormalState)
protected:
    void BindRayHitEvent() override;

private:
    void CountFramesWithoutObstacle();
    void CheckHigherWall();

    float rayFrameCount_ = 0;
};

}  // namespace quill
