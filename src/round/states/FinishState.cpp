/*
 * Gives a character its closing pose once the round is over. OnStart puts it on the ground first
 * and then starts the routine, so the turn, the animation and the win effect all use the settled
 * position. An NPC's part ends with the turn; the player's goes on to a wait and, after a win, the
 * effect.
 */
#include "round/states/FinishState.h"

#include "master/ParameterService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "round/CharacterAnimator.h"
#include "round/CharacterModel.h"
#include "round/GroundProbe.h"
#include "round/InGameUtility.h"
#include "round/CharacterTrigger.h"
#include "round/InGameInstance.h"
#include "round/InGameModel.h"
#include "common/Service.h"
#include "services/StageService.h"

namespace quill {

void FinishState::OnStart() {
    // A dead NPC keeps lying where it fell and the chaser that caught the player keeps its
    // catching pose; neither is moved or animated here.
    if (model_->IsDead || model_->IsCatchPlayer) return;
    SetFinishTransform();
    StartRoutine(*this, FinishAction());
}

void FinishState::SetFinishTransform() {
    // Down onto the ground under it, feet first: a character's position is its feet. Runners
    // too, not only jumpers, climbers, vaulters and catchers: one running off an edge in the
    // frames before it would jump is in the air as well.
    Vector3 position = myTransform_->Position();
    const std::optional<float> ground = GroundProbe::GroundBelow(position);
    // With no ground below, the character keeps its height.
    if (!ground) return;
    position.y = *ground;
    myTransform_->SetPosition(position);
}

std::string FinishState::GetNpcFinishStateStr(InGameStateType state) const {
    const bool playerStartedEscaping = Service::Stage().StartType == StartType::Escape;
    const bool escaper = model_->CurrentMoveType == CharacterMoveType::Escape;
    const bool playersSide = escaper == playerStartedEscaping;
    const bool won = state == InGameStateType::Win;
    // Equal flags mean a win. If the player started as an escaper and won, escapers play "Win" and
    // chasers "Lose"; if the player started as a chaser and lost, escapers have true and false
    // reversed on both counts and play "Win". The NPC's side is its present move type, and a
    // result other than Win counts as lost.
    return won == playersSide ? "Win" : "Lose";
}

Routine FinishState::FinishAction() {
    if (CharacterTrigger* trigger = model_->CharacterComponent.Trigger.Get()) trigger->SwitchTrigger(false);
    const InGameModel* round = InGameInstance::Model();
    // Without a round model the result is taken as a loss. It is read once, so the animation and
    // the later effect agree.
    const InGameStateType state = round != nullptr ? round->CurrentInGameState.Value() : InGameStateType::Lose;
    if (model_->IsPlayer) animator_->Play(state == InGameStateType::Win ? "Win" : "Lose");
    else animator_->Play(GetNpcFinishStateStr(state));
    Tweens::Rotate(*myTransform_, Vector3{0, -180, 0}, 0.5f);
    if (!model_->IsPlayer) co_return;

    const bool adBeforeResult = TruncateParam(Service::Param().GetParam("show_ad_before_result")) == 1;
    // The result follows an ad that was already shown before it, so there is no extra second to
    // wait in that case.
    co_await WaitForSeconds(adBeforeResult ? 0.0 : 1.0);
    if (state == InGameStateType::Win) MakeWinEffect();
}

void FinishState::MakeWinEffect() {
    const SceneObject* effect = InGameUtility::LoadTemplate("Prefabs/Effects/ClearEffect");
    if (effect == nullptr) return;
    const Vector3 position = myTransform_->Position();
    // Two copies of the same effect, one on each side of the player, each with its own tilt.
    World::Current().Instantiate(*effect, position + Vector3{0.8f, -0.2f, 0}, Quaternion::Euler(-110, 35, -60));
    World::Current().Instantiate(*effect, position + Vector3{-0.8f, 0.2f, 0}, Quaternion::Euler(-100, -65, 40));
}

}  // namespace quill
