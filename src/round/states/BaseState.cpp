#include "round/states/BaseState.h"

#include "master/ParameterService.h"
#include "platform/core/SceneObject.h"
#include "round/CharacterModel.h"
#include "round/InGameInstance.h"
#include "round/RoundWorld.h"
#include "round/RunningRound.h"
#include "round/InGameModel.h"
#include "round/InGamePresenter.h"
#include "common/Service.h"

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
    return RunningRound::IsPlaying() && _model->CurrentStateType.Value() == _type;
}

bool BaseState::CheckFinish() {
    const InGameModel* round = InGameInstance::Model();
    if (round == nullptr || !round->IsFinishing()) return false;
    InGameInstance::Presenter()->FinishAction();
    _model->SetState(CharacterStateType::Finish);
    RoundWorld::Current().OnFinished(*_model);
    return true;
}

}  // namespace quill
