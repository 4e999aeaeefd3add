#pragma once
// CatchState: the catcher stabs with its syringe. After a catch of an NPC it returns to the
// state it was in; the chaser that caught the player keeps its pose to the end.

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "round/states/BaseState.h"

namespace quill {

class SceneObject;

class CatchState final : public BaseState {
    QUILL_COMPONENT(CatchState)
public:
    void OnStart() override;

    // The syringe's stabbing pose.
    static void SetSyringeTransform(Transform& syringe);

private:
    Routine CatchAction();
    void DestroyAllDoctors();  // hides the models of every other chaser NPC
    SceneObject* FindSyringe();

    Ref<SceneObject> syringeObj_;
};

}  // namespace quill
