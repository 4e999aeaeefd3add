/*
 * Publishes the current round's instance and resolves the presenter and model from it, giving null
 * at the first missing link.
 */
#include "round/InGameInstance.h"

#include "round/CharacterPresenter.h"
#include "round/InGameModel.h"
#include "round/InGamePresenter.h"

namespace quill {

void InGameInstance::Initialize(quill::InGamePresenter& presenter) {
    // The instance is filled before it replaces the old one, whose player reference is thereby
    // dropped.
    auto instance = std::make_shared<InGameInstance>();
    instance->InGamePresenter = &presenter;
    I = std::move(instance);
}

void InGameInstance::SetPlayerPresenter(CharacterPresenter& presenter) { PlayerPresenter = &presenter; }

InGamePresenter* InGameInstance::Presenter() { return I ? I->InGamePresenter.Get() : nullptr; }

InGameModel* InGameInstance::Model() {
    quill::InGamePresenter* presenter = Presenter();
    return presenter != nullptr ? presenter->Model.get() : nullptr;
}

}  // namespace quill
