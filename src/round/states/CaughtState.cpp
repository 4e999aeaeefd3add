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
    _view = view;
}

void CaughtState::OnStart() {
    if (_hasCaught) return;
    _hasCaught = true;
    StartRoutine(*this, CaughtAction());
}

float CaughtState::GetDownDistance() const {
    if (!_model->IsPlayer) return 0.65f;
    const SkinEntity* skin = Service::Skin().GetSkinEntity(Service::Player().PlayerSkinId());
    return skin != nullptr && skin->Name.find("Baby") != std::string::npos ? 0.3f : 0.65f;
}

Routine CaughtState::CaughtAction() {
    RoundWorld::Current().OnCaught(*_model);
    const Vector3 caughtPos = _myTransform->Position();
    SetCaughtTransform();
    Tweens::MoveY(*_myTransform, caughtPos.y - GetDownDistance(), 0.2f).SetEase(Ease::Linear);
    if (CharacterTrigger* trigger = _model->CharacterComponent.Trigger.Get()) trigger->SwitchTrigger(false);
    _animator->Play("Caught");

    const ParameterService& param = Service::Param();
    if (_model->IsPlayer) {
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
    const CharacterTransform* catcher = _model->CatchCharacterTransformWhenCaught.Get();
    if (catcher == nullptr) return;
    const Transform& catcherTransform = *catcher->Transform;
    _myTransform->SetPosition(catcherTransform.Position() + catcherTransform.Forward() * 0.8f);
    _myTransform->LookAt(catcherTransform);
}

void CaughtState::AfterInjectionAction(Vector3 caughtPos) {
    InGamePresenter* presenter = InGameInstance::Presenter();
    if (presenter == nullptr) return;
    if (_model->IsPlayer) {
        presenter->LoseActionByCaught();
        return;
    }
    _myTransform->SetPosition(caughtPos);
    _animator->Play("Death");
    CreateCaughtEffect();
    _model->IsDead = true;
    _controller->SetEnabled(false);
    if (LocatorHUD* locator = _model->CharacterComponent.LocatorHud.Get()) locator->SetEnabled(false);
    presenter->ReduceEscaperCount();
    if (presenter->Model->CurrentEscaperCount.Value() == 0) presenter->Model->Finish(GameFinishType::NoEscaper);
}

void CaughtState::CreateCaughtEffect() {
    const SceneObject* effect = InGameUtility::LoadTemplate("Prefabs/Effects/Catch");
    if (effect != nullptr) World::Current().Instantiate(*effect, GetTransform());
}

}  // namespace quill
