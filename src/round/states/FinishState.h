#pragma once
// FinishState: the round is over. Every remaining character turns to the finish camera and
// plays its win or lose animation; a character that finishes in the air is first put down
// on the ground below it. Nothing leaves this state.

#include <string>

#include "platform/routine/Routine.h"
#include "round/InGameStateType.h"
#include "round/states/BaseState.h"

namespace quill {

class FinishState final : public BaseState {
    QUILL_COMPONENT(FinishState)
public:
    void OnStart() override;
    void OnUpdate(Vector2 dir) override {}

    // The animation an NPC plays for the round's result: the side the player started on
    // shares the player's result, the other side the opposite.
    std::string GetNpcFinishStateStr(InGameStateType state) const;

private:
    void SetFinishTransform();
    Routine FinishAction();
    void MakeWinEffect();
};

}  // namespace quill
