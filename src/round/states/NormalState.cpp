/*
 * Connects ground running to the forward ray, so a newly seen wall or low obstacle switches the
 * character to a climb or a vault.
 */
#include "round/states/NormalState.h"

#include "round/CharacterModel.h"
#include "round/CharacterRayCaster.h"
#include "round/RoundCameras.h"

namespace quill {

void NormalState::BindRayHitEvent() {
    rayCaster_->RayHittingObstacleType.SkipLatestValueOnSubscribe()
        .DistinctUntilChanged()
        .Subscribe([this](ObstacleType type) {
            // The subscription lasts beyond this state, so changes seen while another state is
            // current are ignored.
            if (!IsCurrentType()) return;
            if (type == ObstacleType::Wall) model_->SetState(CharacterStateType::Climb);
            else if (type == ObstacleType::Vault) model_->SetState(CharacterStateType::Vault);
        })
        .AddTo(*this);
}

void NormalState::OnEnter() {
    if (model_->IsPlayer) RoundCameras::SetActive(RoundCamera::GimmickJump, false);
}

}  // namespace quill
