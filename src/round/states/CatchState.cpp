/*
 * Plays a catch as one routine, started on entering the state. The routine poses the syringe,
 * switches the character's trigger off, may hide the other chasers and grant a coin reward, then
 * waits out the injection. After that wait an NPC catch undoes the pose, switches the trigger on
 * and goes back to the previous state, while a catch of the player simply ends there.
 */
#include "round/states/CatchState.h"

#include "master/ParameterService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reactive/FrameStreams.h"
#include "platform/reactive/Timers.h"
#include "round/CharacterAnimator.h"
#include "round/CharacterModel.h"
#include "round/CharacterTransform.h"
#include "round/CharacterTrigger.h"
#include "round/InGameInstance.h"
#include "round/InGamePresenter.h"
#include "round/InGameUtility.h"
#include "round/RoundWorld.h"
#include "services/ABTestService.h"
#include "common/Service.h"

namespace quill {

void CatchState::OnStart() { StartRoutine(*this, CatchAction()); }

void CatchState::SetSyringeTransform(Transform& syringe) {
    syringe.SetLocalPosition({-0.615f, 0.11f, 0.44f});
    syringe.SetLocalRotation(Quaternion::Euler(213, -30, 169));
}

SceneObject* CatchState::FindSyringe() {
    // The children are searched by name only while the stored reference is empty, so later catches
    // reuse the first find.
    if (SceneObject* found = syringeObj_.Get()) return found;
    for (SceneObject* child : InGameUtility::GetAllChild(*Owner())) {
        if (child->Name() != "Syringe") continue;
        syringeObj_ = child;
        return child;
    }
    return nullptr;
}

Routine CatchState::CatchAction() {
    SceneObject* syringe = FindSyringe();
    if (syringe == nullptr) co_return;  // stays in Catch: the model has no syringe
    Transform& syringeTransform = *syringe->GetTransform();
    // Read before the stabbing pose is applied, because these values are written back after an NPC
    // catch; read any later they would be the pose itself.
    const Vector3 restPosition = syringeTransform.LocalPosition();
    const Quaternion restRotation = syringeTransform.LocalRotation();
    SetSyringeTransform(syringeTransform);

    animator_->Play("Catch");
    CharacterTrigger* trigger = model_->CharacterComponent.Trigger.Get();
    if (trigger != nullptr) trigger->SwitchTrigger(false);

    if (model_->IsCatchPlayer && Service::Modes().IsDestroyAllDoctorWhenCatch) DestroyAllDoctors();
    if (model_->IsCatchPlayer) {
        // This wait comes on top of the injection wait below: with an injection_time of 2,
        // catching the player takes 3.5 seconds in all.
        animator_->SetAnimationSpeed(0.5f);
        co_await WaitForSeconds(1.5);
    }
    const ParameterService& param = Service::Param();
    if (Service::ABTest().IsChaseGetCoin() && model_->IsPlayer) {
        InGameInstance::Presenter()->IncreaseCoin(TruncateParam(param.GetParam("chase_get_coin_count")));
        Ref<CharacterTransform> from = model_->CharacterComponent.CharaTransform;
        Ref<CharacterTransform> to = model_->CatchCharacterTransformWhenCatch;
        // Both references are tested when the timer fires, since either character may be gone half
        // a second later. AddTo ties the timer to this component.
        Timer(0.5).Subscribe([from, to](auto) {
            if (from && to) RoundWorld::Current().ShowChaseReward(*from, *to);
        }).AddTo(*this);
    }
    co_await WaitForSeconds(param.GetParam("injection_time"));
    if (model_->IsCatchPlayer) co_return;

    syringeTransform.SetLocalPosition(restPosition);
    syringeTransform.SetLocalRotation(restRotation);
    if (trigger != nullptr) trigger->SwitchTrigger(true);
    model_->SetState(model_->PreviousStateType);
}

void CatchState::DestroyAllDoctors() {
    for (const CharacterTransform* chaserTransform : RoundWorld::Current().ChaserTransforms()) {
        SceneObject* chaser = chaserTransform != nullptr ? chaserTransform->Owner() : nullptr;
        // Leaves out its own character, so the one that made the catch stays visible. The test for
        // children must come before front(), which needs a non-empty list.
        if (chaser == nullptr || chaser == Owner() || chaser->Children().empty()) continue;
        chaser->Children().front()->SetActive(false);
    }
}

}  // namespace quill
