/*
 * Holds a character until a round signal arrives, then hands it to a running state chosen by its
 * height. OnStart picks the signal by role, and either stream ends in GoOn after its first match.
 * Without a round model nothing is subscribed and the character stays here.
 */
#include "round/states/ReadyState.h"

#include "platform/core/Transform.h"
#include "round/CharacterModel.h"
#include "round/InGameInstance.h"
#include "round/InGameModel.h"

namespace quill {

CharacterStateType RunningStateForHeight(float y) {
    return y < 0.5f ? CharacterStateType::Normal : CharacterStateType::HigherNormal;
}

void ReadyState::OnStart() {
    if (model_->CurrentMoveType == CharacterMoveType::Escape) SetEscapeStartStream();
    else SetChaseStartStream();
}

void ReadyState::SetEscapeStartStream() {
    InGameModel* round = InGameInstance::Model();
    if (round == nullptr) return;
    startStream_ = round->CurrentInGameState.SkipLatestValueOnSubscribe()
                       .Where([](InGameStateType state) { return state == InGameStateType::Play; })
                       .First()
                       .Subscribe([this](InGameStateType) { GoOn(); });
    startStream_.AddTo(*this);
}

void ReadyState::SetChaseStartStream() {
    InGameModel* round = InGameInstance::Model();
    if (round == nullptr) return;
    // Unlike the escape stream, this one keeps the value present at subscription, so a chaser
    // arriving when Readying is already false goes on at once.
    startStream_ = round->Readying.Where([](bool readying) { return !readying; })
                       .First()
                       .Subscribe([this](bool) { GoOn(); });
    startStream_.AddTo(*this);
}

void ReadyState::GoOn() { model_->SetState(RunningStateForHeight(myTransform_->Position().y)); }

}  // namespace quill
