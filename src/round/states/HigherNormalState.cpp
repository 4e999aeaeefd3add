/*
 * Watches the forward ray while a character runs on top of something and decides when it leaves
 * that run. One stream counts frames without an obstacle and leads to a jump, the other reacts to
 * a new wall and leads to a climb. Both subscriptions outlast the state's turn, so each checks
 * that this state is current.
 */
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
    // Skips the wall already stored when subscribing, so only a later change of wall is compared.
    rayCaster_->HitWallObj.SkipLatestValueOnSubscribe()
        .DistinctUntilChanged()
        .Subscribe([this](const Ref<SceneObject>&) {
            if (IsCurrentType()) CheckHigherWall();
        })
        .AddTo(*this);
}

void HigherNormalState::CountFramesWithoutObstacle() {
    if (rayCaster_->RayHittingObstacleType.Value() != ObstacleType::None) {
        rayFrameCount_ = 0;
        return;
    }
    rayFrameCount_ += 1;
    // A single empty frame is forgiven: empty, wall, empty counts 1, 0, 1 and nothing happens,
    // while two empty frames in a row reach 2 and jump.
    if (rayFrameCount_ <= 1) return;
    rayFrameCount_ = 0;
    model_->SetState(CharacterStateType::Jump);
}

void HigherNormalState::CheckHigherWall() {
    const SceneObject* previous = rayCaster_->PreviousHitWallObj.Get();
    const SceneObject* wall = rayCaster_->HitWallObj.Value().Get();
    if (previous == nullptr || wall == nullptr) return;
    // Compares the walls' local y positions, and an equal height doesn't start a climb. Both walls
    // must still exist, hence the null test above.
    if (wall->GetTransform()->LocalPosition().y > previous->GetTransform()->LocalPosition().y)
        model_->SetState(CharacterStateType::Climb);
}

}  // namespace quill
