#include "round/states/NormalState.h"

#include "round/CharacterModel.h"
#include "round/CharacterRayCaster.h"
#include "round/RoundCameras.h"

namespace quill {

void NormalState::BindRayHitEvent() {
    _rayCaster->RayHittingObstacleType.SkipLatestValueOnSubscribe()
        .DistinctUntilChanged()
        .Subscribe([this](ObstacleType type) {
            if (!IsCurrentType()) return;
            if (type == ObstacleType::Wall) _model->SetState(CharacterStateType::Climb);
            else if (type == ObstacleType::Vault) _model->SetState(CharacterStateType::Vault);
        })
        .AddTo(*this);
}

void NormalState::OnEnter() {
    if (_model->IsPlayer) RoundCameras::SetActive(RoundCamera::GimmickJump, false);
}

}  // namespace quill
