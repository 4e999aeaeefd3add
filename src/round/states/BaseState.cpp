/*
 * Stores what a character state works with and gives derived states helpers for their frame and
 * stream code. Init has to run before the helpers, since they use the model and transform it sets.
 * The speed-up rate is read once there and kept for the life of the state.
 */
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
    type_ = type;
    model_ = arg.Model;
    controller_ = arg.Controller;
    animator_ = arg.Animator;
    rayCaster_ = arg.RayCaster;
    myTransform_ = GetTransform();
    speedUpRate_ = Service::Param().GetParam("speed_up_rate");
}

void BaseState::ClampRotation() { myTransform_->SetRotation(Quaternion::Yaw(myTransform_->Rotation().EulerY())); }

// Lets a subscription that stays alive while another state is current ignore what arrives in the
// meantime.
bool BaseState::IsCurrentType() const {
    return RunningRound::IsPlaying() && model_->CurrentStateType.Value() == type_;
}

// On true the model has already been moved to Finish, so the caller should do no more work for its
// own state that frame.
bool BaseState::CheckFinish() {
    const InGameModel* round = InGameInstance::Model();
    if (round == nullptr || !round->IsFinishing()) return false;
    InGameInstance::Presenter()->FinishAction();
    model_->SetState(CharacterStateType::Finish);
    RoundWorld::Current().OnFinished(*model_);
    return true;
}

}  // namespace quill
