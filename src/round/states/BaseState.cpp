#include "round/states/BaseState.h"

#include "master/ParameterService.h"
#include "platform/core/SceneObject.h"
#include "round/CharacterModel.h"
#include "round/InGameInstance.h"
#include "round/InGameModel.h"
#include "round/InGamePresenter.h"
#include "app/Service.h"
#include "world/CharacterInvisibleModifier.h"

namespace quill {

void BaseState::Init(const StateArguments& arg, CharacterStateType type) {
    _type = type;
    _model = arg.Model;
    _controller = arg.Controller;
    _animator = arg.Animator;
    _rayCaster = arg.RayCaster;
    _myTransform = GetTransform();
    _speedUpRate = Service::Param().GetParam("speed_up_rate");
}

void BaseState::ClampRotation() {
    const Vector3 euler = _myTransform->EulerAngles();
    _myTransform->SetEulerAngles({0, euler.y, 0});
}

bool BaseState::IsCurrentType() const {
    return InGameInstance::IsPlaying() && _model->CurrentStateType.Value() == _type;
}

bool BaseState::CheckFinish() {
    const InGameModel* round = InGameInstance::Model();
    if (round == nullptr || !round->FinishTrigger) return false;
    InGameInstance::Presenter()->FinishAction();
    _model->SetState(CharacterStateType::Finish);
    if (CharacterInvisibleModifier* invisible = _model->CharacterComponent.InvisibleModifier.Get())
        invisible->SetInvisibleActive(false);
    return true;
}

}  // namespace quill
