/*
 * Takes a caught character through one routine: report the catch, place the body in front of its
 * catcher, sink it to the ground, wait, then settle the outcome. The wait depends on who was
 * caught and on whether an ad comes before the result. AfterInjectionAction then splits the paths:
 * the player's loss goes to the presenter, while an NPC is marked dead and taken off the escaper
 * count. The place of the catch is carried through the whole routine because the body is moved
 * away from it in between.
 */
#include "round/states/CaughtState.h"

#include "master/ParameterService.h"
#include "monetization/AdService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "round/CharacterAnimator.h"
#include "round/CharacterModel.h"
#include "round/GroundProbe.h"
#include "round/InGameUtility.h"
#include "round/RoundWorld.h"
#include "round/CharacterTransform.h"
#include "round/CharacterTrigger.h"
#include "round/CharacterView.h"
#include "round/InGameInstance.h"
#include "round/InGameModel.h"
#include "round/InGamePresenter.h"
#include "round/RoundCameras.h"
#include "services/PlayerService.h"
#include "common/Service.h"
#include "services/SkinService.h"
#include "round/LocatorHUD.h"

namespace quill {

void CaughtState::Init(const StateArguments& arg, CharacterStateType type, CharacterView* view) {
    BaseState::Init(arg, type);
    view_ = view;
}

void CaughtState::OnStart() {
    // The flag is set before the routine starts and is not cleared here, so entering the state
    // again does nothing.
    if (hasCaught_) return;
    hasCaught_ = true;
    StartRoutine(*this, CaughtAction());
}

float CaughtState::GetDownDistance() const {
    if (!model_->IsPlayer) return 0.65f;
    const SkinEntity* skin = Service::Skin().GetSkinEntity(Service::Player().PlayerSkinId());
    // A skin that can't be found gets the ordinary depth of 0.65; the null test also guards the
    // name lookup.
    return skin != nullptr && skin->Name.find("Baby") != std::string::npos ? 0.3f : 0.65f;
}

Routine CaughtState::CaughtAction() {
    RoundWorld::Current().OnCaught(*model_);
    // Where it was caught and where it is held, each on the ground under it: put beside its
    // catcher, it may hang past an edge the catcher stands at, and a body must not lie in the air.
    const Vector3 caughtPos = OnTheGround(myTransform_->Position());
    // Moves the body, so caughtPos has to be taken before this call and the floor measured after
    // it, at the new place.
    SetCaughtTransform();
    const float floor = OnTheGround(myTransform_->Position()).y;
    // With the ground at height 2, an NPC sinks to 2 - 0.65 = 1.35 within 0.2 seconds.
    Tweens::MoveY(*myTransform_, floor - GetDownDistance(), 0.2f).SetEase(Ease::Linear);
    if (CharacterTrigger* trigger = model_->CharacterComponent.Trigger.Get()) trigger->SwitchTrigger(false);
    animator_->Play("Caught");

    const ParameterService& param = Service::Param();
    if (model_->IsPlayer) {
        RoundCameras::SetActive(RoundCamera::Lose, true);
        if (InGameModel* round = InGameInstance::Model()) round->IsCaughtPlayer = true;
        if (TruncateParam(param.GetParam("show_ad_before_result")) == 1) {
            Service::Ad().HasShowGameOverAd = true;
            InGameInstance::Presenter()->ShowGameOverBeforeAd();
            co_await WaitForSeconds(0.01);  // game time: held until the interstitial is gone
        } else {
            Service::Ad().HasShowGameOverAd = false;
            co_await WaitForSeconds(param.GetParam("injection_time"));
        }
    } else {
        co_await WaitForSeconds(param.GetParam("injection_time"));
    }
    AfterInjectionAction(caughtPos);
}

void CaughtState::SetCaughtTransform() {
    const CharacterTransform* catcher = model_->CatchCharacterTransformWhenCaught.Get();
    // Without a catcher the character stays where it is, and the rest of the sequence still runs.
    if (catcher == nullptr) return;
    const Transform& catcherTransform = *catcher->Transform;
    // The body lands 0.8 in front of the catcher, turned to face it: a catcher at the origin
    // looking along +z gets it at z = 0.8.
    myTransform_->SetPosition(catcherTransform.Position() + catcherTransform.Forward() * 0.8f);
    myTransform_->LookAt(catcherTransform);
}

Vector3 CaughtState::OnTheGround(Vector3 position) {
    if (const std::optional<float> ground = GroundProbe::GroundBelow(position)) position.y = *ground;
    return position;
}

void CaughtState::AfterInjectionAction(Vector3 caughtPos) {
    InGamePresenter* presenter = InGameInstance::Presenter();
    // The presenter is fetched after the wait, and by then it may be gone; the outcome is then
    // dropped.
    if (presenter == nullptr) return;
    if (model_->IsPlayer) {
        presenter->LoseActionByCaught();
        return;
    }
    // Undoes both the shift to the catcher and the sinking, so the death animation plays on the
    // ground at the place of the catch.
    myTransform_->SetPosition(caughtPos);
    animator_->Play("Death");
    CreateCaughtEffect();
    // Set before the round can be finished below: FinishState::OnStart returns at once for a dead
    // character, which keeps it lying there instead of playing a result animation.
    model_->IsDead = true;
    controller_->SetEnabled(false);
    if (LocatorHUD* locator = model_->CharacterComponent.LocatorHud.Get()) locator->SetEnabled(false);
    presenter->ReduceEscaperCount();
    // The count is read after the reduction, so the catch that brings it from 1 to 0 is the one
    // that ends the round.
    if (presenter->Model->CurrentEscaperCount.Value() == 0) presenter->Model->Finish(GameFinishType::NoEscaper);
}

void CaughtState::CreateCaughtEffect() {
    const SceneObject* effect = InGameUtility::LoadTemplate("Prefabs/Effects/Catch");
    if (effect != nullptr) World::Current().Instantiate(*effect, GetTransform());
}

}  // namespace quill
