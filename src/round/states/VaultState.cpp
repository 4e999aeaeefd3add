#include "round/states/VaultState.h"

#include "master/ParameterService.h"
#include "platform/core/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "round/CharacterAnimator.h"
#include "round/CharacterModel.h"
#include "round/CharacterMoveValues.h"
#include "round/CharacterRayCaster.h"
#include "common/Service.h"

namespace quill {

void VaultState::Init(const StateArguments& arg, CharacterStateType type) {
    BaseState::Init(arg, type);
    SetDefaultParam();
    Bind();
}

void VaultState::Bind() {
    _rayCaster->RayHittingObstacleType.SkipLatestValueOnSubscribe()
        .DistinctUntilChanged()
        .Subscribe([this](ObstacleType type) {
            if (!IsCurrentType() || type != ObstacleType::Wall) return;
            _vaultTween.Kill();
            _model->SetState(CharacterStateType::Climb);
        })
        .AddTo(*this);
    // A jump pad or warp during the vault ends the arc.
    _model->CurrentStateType.SkipLatestValueOnSubscribe()
        .Subscribe([this](CharacterStateType type) {
            if (type != _type) _vaultTween.Kill();
        })
        .AddTo(*this);
}

void VaultState::SetDefaultParam() {
    const ParameterService& param = Service::Param();
    const bool chaser = _model->CurrentMoveType == CharacterMoveType::Chase;
    _vaultDistance = param.GetParam(chaser ? "chase_vault_distance" : "escape_vault_distance");
    _vaultTime = param.GetParam("vault_time");
}

void VaultState::ChangeParam(bool isSpeedUp) {
    _animator->SetAnimationSpeed(isSpeedUp ? _speedUpRate : 1.0f);
    _vaultTime = isSpeedUp ? CharacterMoveValues::DivideByRate(_vaultTime, _speedUpRate) : _vaultTime * _speedUpRate;
}

void VaultState::OnStart() {
    SetDefaultParam();
    if (_model->IsSpeedUp.Value()) ChangeParam(true);
    _animator->Play("Vault");
    Move();
}

void VaultState::Move() {
    const Vector3 position = _myTransform->Position();
    const Vector3 forward = _myTransform->Forward();
    const Vector3 target{position.x + forward.x * _vaultDistance, position.y, position.z + forward.z * _vaultDistance};
    _vaultTween = Tweens::Jump(*_myTransform, target, VaultHeight, 1, _vaultTime)
                      .SetEase(Ease::Linear)
                      .OnComplete([this] { _model->SetState(CharacterStateType::Normal); });
}

void VaultState::ChangeToChase() {
    _vaultDistance = Service::Param().GetParam("chase_vault_distance");
}

}  // namespace quill
