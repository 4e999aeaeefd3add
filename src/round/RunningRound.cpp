/*
 * Answers questions about the current round and passes reports to it, looking the round up afresh
 * on each call instead of holding on to it.
 */
#include "round/RunningRound.h"

#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/InGameInstance.h"
#include "round/InGameModel.h"
#include "round/InGamePresenter.h"

namespace quill::RunningRound {

bool IsPlaying() {
    const InGameModel* model = InGameInstance::Model();
    return model != nullptr && model->IsPlaying();
}

bool IsFinishing() {
    const InGameModel* model = InGameInstance::Model();
    return model != nullptr && model->IsFinishing();
}

bool IsPlayerEscaping() {
    // Three things can be missing here: the instance, its player presenter, or that presenter's
    // model; each leads to the answer true.
    const InGameInstance* instance = InGameInstance::I.get();
    const CharacterPresenter* player = instance != nullptr ? instance->PlayerPresenter.Get() : nullptr;
    if (player == nullptr || !player->Model) return true;
    return player->Model->CurrentMoveType == CharacterMoveType::Escape;
}

void AddPlayerCoin() {
    if (InGamePresenter* round = InGameInstance::Presenter()) round->AddCoin();
}

void ShowComment(const std::string& comment) {
    if (InGamePresenter* round = InGameInstance::Presenter()) round->ShowComment(comment);
}

}  // namespace quill::RunningRound
