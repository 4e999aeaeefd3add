#include "round/states/HigherNormalState.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reactive/FrameStreams.h"
#include "platform/reactive/Timers.h"
#include "round/CharacterModel.h"
#include "round/CharacterRayCaster.h"

namespace quill {

void HigherNormalState::BindRayHitEvent() {
    EveryUpdate()
        .Where([this](auto) { return IsCurrentType(); })
        .Subscribe([this](auto) { CountFramesWithoutObstacle(); })
        .AddTo(*this);
    _rayCaster->HitWallObj.SkipLatestValueOnSubscribe()
        .DistinctUntilChanged()
        .Subscribe([this](const Ref<SceneObject>&) {
            if (IsCurrentType()) CheckHigherWall();
        })
        .AddTo(*this);
}

void HigherNormalState::CountFramesWithoutObstacle() {
    if (_rayCaster->RayHittingObstacleType.Value() != ObstacleType::None) {
        _rayFrameCount = 0;
        return;
    }
    _rayFrameCount += 1;
    if (_rayFrameCount <= 1) return;
    _rayFrameCount = 0;
    _model->SetState(CharacterStateType::Jump);
}

void HigherNormalState::CheckHigherWall() {
    const SceneObject* previous = _rayCaster->PreviousHitWallObj.Get();
    const SceneObject* wall = _rayCaster->HitWallObj.Value().Get();
    if (previous == nullptr || wall == nullptr) return;
    if (wall->GetTransform()->LocalPosition().y > previous->GetTransform()->LocalPosition().y)
        _model->SetState(CharacterStateType::Climb);
}

}  // namespace quill
