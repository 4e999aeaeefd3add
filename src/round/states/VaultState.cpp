#include "round/states/VaultState.h"

#include "master/ParameterService.h"
#include "platform/core/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "round/CharacterAnimator.h"
#include "round/CharacterModel.h"
#include "round/CharacterMoveValues.h"
#include "round/CharacterRayCaster.h"
#include "round/GroundProbe.h"
#include "round/states/ReadyState.h"
#include "common/Service.h"

namespace quill {

void VaultState::Init(const StateArguments& arg, CharacterStateType type) {
    BaseState::Init(arg, type);
    SetDefaultParam();
    Bind();
}

void VaultState::Bind() {
    rayCaster_->RayHittingObstacleType.SkipLatestValueOnSubscribe()
        .DistinctUntilChanged()
        .Subscribe([this](ObstacleType type) {
            if (!IsCurrentType() || type != ObstacleType::Wall) return;
            vaultTween_.Kill();
            model_->SetState(CharacterStateType::Climb);
        })
        .AddTo(*this);
    // A jump pad or warp during the vault ends the arc.
    model_->CurrentStateType.SkipLatestValueOnSubscribe()
        .Subscribe([this](CharacterStateType type) {
            if (type != type_) vaultTween_.Kill();
        })
        .AddTo(*this);
}

void VaultState::SetDefaultParam() {
    const ParameterService& param = Service::Param();
    const bool chaser = model_->CurrentMoveType == CharacterMoveType::Chase;
    vaultDistance_ = param.GetParam(chaser ? "chase_vault_distance" : "escape_vault_distance");
    vaultTime_ = param.GetParam("vault_time");
}

void VaultState::ChangeParam(bool isSpeedUp) {
    animator_->SetAnimationSpeed(isSpeedUp ? speedUpRate_ : 1.0f);
    vaultTime_ = isSpeedUp ? CharacterMoveValues::DivideByRate(vaultTime_, speedUpRate_) : vaultTime_ * speedUpRate_;
}

void VaultState::OnStart() {
    SetDefaultParam();
    if (model_->IsSpeedUp.Value()) ChangeParam(true);
    animator_->Play("Vault");
    Move();
}

void VaultState::Move() {
    const Vector3 position = myTransform_->Position();
    const Vector3 forward = myTransform_->Forward();
    Vector3 target{position.x + forward.x * vaultDistance_, position.y, position.z + forward.z * vaultDistance_};
    // The arc comes down on what lies under its end, looked for from the arc's top: a vault
    // begun above the ground (from a jump held up on a box) would otherwise end in the air, and
    // one that ends over a second box inside it; a runner there has nothing to bring it down.
    if (const std::optional<float> ground = GroundProbe::GroundBelow(target, GroundProbe::kFootRadius, VaultHeight))
        target.y = *ground;
    vaultTween_ = Tweens::Jump(*myTransform_, target, VaultHeight, 1, vaultTime_)
                      .SetEase(Ease::Linear)
                      .OnComplete([this] { model_->SetState(RunningStateForHeight(myTransform_->Position().y)); });
}

void VaultState::ChangeToChase() {
    vaultDistance_ = Service::Param().GetParam("chase_vault_distance");
}

}  // namespace quill
