#pragma once
// CaughtState: an escaper goes down. A caught NPC is out of the round once the injection is
// over; a caught player loses the round. The sequence runs at most once per character.

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "round/states/BaseState.h"

namespace quill {

class CharacterView;

class CaughtState final : public BaseState {
    QUILL_COMPONENT(CaughtState)
public:
    using BaseState::Init;  // the plain set-up stays callable beside the one that also takes the view
    void Init(const StateArguments& arg, CharacterStateType type, CharacterView* view);
    void OnStart() override;

    // How far the character sinks: 0.65, or 0.3 for a player in a "Baby" skin.
    float GetDownDistance() const;

private:
    Routine CaughtAction();
    void AfterInjectionAction(Vector3 caughtPos);
    void SetCaughtTransform();
    // `position` put down on the ground under it (unchanged when there is none).
    static Vector3 OnTheGround(Vector3 position);
    void CreateCaughtEffect();

    Ref<CharacterView> view_;
    bool hasCaught_ = false;
};

}  // namespace quill
