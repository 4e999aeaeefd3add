/*
 * Looks up the script's step for the play time so far on each frame and holds or lifts the finger
 * to match; roundTime_ advances only in the Play state.
 */
#include "bot/ScriptedPlayer.h"

#include "platform/core/Time.h"
#include "round/InGameInstance.h"
#include "round/InGameModel.h"

namespace quill {

void ScriptedPlayer::Update() {
    InGameModel* round = InGameInstance::Model();
    if (round == nullptr || !script) return;
    offers_.Look();
    const InGameStateType state = round->CurrentInGameState.Value();
    if (state == InGameStateType::Win || state == InGameStateType::Lose || round->IsFinishing()) {
        finger_.Lift();
        return;
    }
    if (state != InGameStateType::Play) return;
    // Looked up before the clock advances, so a step at 0 holds from the first frame of play.
    const InputStep* step = script->At(roundTime_);
    roundTime_ += Time::DeltaTime();
    if (step == nullptr || step->release) {
        finger_.Lift();
        return;
    }
    finger_.Drag(step->direction);
}

void ScriptedPlayer::OnDisable() { finger_.Lift(); }

}  // namespace quill
