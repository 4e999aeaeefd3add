/*
 * Answers from the round's current instance, model and player presenter on each call and stores
 * nothing, so an answer holds only for the moment it is asked.
 */
#include "world/StageRound.h"

#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/InGameInstance.h"
#include "round/InGameModel.h"

namespace quill::StageRound {

bool IsPlaying() { return InGameInstance::IsPlaying(); }

bool IsFinishTriggered() {
    const InGameModel* model = InGameInstance::Model();
    return model != nullptr && model->FinishTrigger;
}

bool IsPlayerEscaping() {
    const InGameInstance* instance = InGameInstance::I.get();
    const CharacterPresenter* player = instance != nullptr ? instance->PlayerPresenter.Get() : nullptr;
    // Only a player model that exists can turn the answer to false.
    if (player == nullptr || !player->Model) return true;
    return player->Model->CurrentMoveType == CharacterMoveType::Escape;
}

}  // namespace quill::StageRound
