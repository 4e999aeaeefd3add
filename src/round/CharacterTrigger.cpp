/*
 * Turns overlap between characters' trigger capsules into catches. Both sides get a capsule, but
 * the contact handlers return at once until a chaser's setup has set the bound flag. Entering
 * chooses the contact time needed and remembers the other character, staying accrues time and
 * makes the catch, and leaving clears the timer and the remembered character.
 */
#include "round/CharacterTrigger.h"

#include "master/ParameterService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "round/CharacterModel.h"
#include "round/InGameUtility.h"
#include "round/CharacterPresenter.h"
#include "round/InGameInstance.h"
#include "round/RunningRound.h"
#include "round/InGameModel.h"
#include "round/RoundLayers.h"
#include "services/ABTestService.h"
#include "common/Service.h"

namespace quill {
namespace {

bool IsRunning(CharacterStateType type) {
    return type == CharacterStateType::Normal || type == CharacterStateType::HigherNormal;
}

}  // namespace

void CharacterTrigger::Init(CharacterModel* model) {
    model_ = model;
    SetCollider();
    const bool chaser = model->CurrentMoveType == CharacterMoveType::Chase;
    SetSide(chaser ? "ChaseTrigger" : "EscapeTrigger");
    if (chaser) SetChase();
}

void CharacterTrigger::SetCollider() {
    CapsuleCollider* capsule = Owner()->AddComponent<CapsuleCollider>();
    capsule->SetRadius(Service::Param().GetParam("character_trigger_radius"));
    capsule->SetHeight(TriggerHeight);
    capsule->SetCenter(Vector3::Zero());
    capsule->SetTrigger(true);
    collider_ = capsule;
}

// The tag is what IsOtherEscaper compares on the other side, so changing it to "ChaseTrigger" also
// stops this character from counting as catchable.
void CharacterTrigger::SetSide(const char* name) {
    Owner()->SetLayer(RoundLayers::LayerOf(name));
    Owner()->SetTag(name);
}

void CharacterTrigger::SetChase() {
    // An existing body is kept, so calling this again does not add a second one.
    if (Owner()->GetComponent<Rigidbody>() == nullptr) {
        Rigidbody* body = Owner()->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetKinematic(true);  // carried by the character, never pushed
    }
    ChaseBind();
}

void CharacterTrigger::ChangeToChase() {
    SetSide("ChaseTrigger");
    SetChase();
}

void CharacterTrigger::SwitchTrigger(bool value) {
    if (CapsuleCollider* capsule = collider_.Get()) capsule->SetEnabled(value);
}

bool CharacterTrigger::IsOtherEscaper(const Collider& other) {
    return RunningRound::IsPlaying() && other.Tag() == "EscapeTrigger";
}

// Without a round or stage order the result is 0, and then the first running contact step with any
// elapsed time is enough for a catch.
float CharacterTrigger::GetPlayerEscapeTouchTime() {
    const InGameModel* round = InGameInstance::Model();
    return round != nullptr && round->StageOrderEntity ? round->StageOrderEntity->PlayerEscapeTouchTime : 0.0f;
}

void CharacterTrigger::OnTriggerEnter(Collider& other) {
    if (!isChaseBound_ || !IsOtherEscaper(other)) return;
    // The collider sits on the trigger child, so the presenter is looked up on its parent.
    SceneObject* parent = other.Object()->Parent();
    CharacterPresenter* presenter = parent != nullptr ? parent->GetComponent<CharacterPresenter>() : nullptr;
    if (presenter != nullptr) EnterAction(*presenter);
}

void CharacterTrigger::OnTriggerStay(Collider& other) {
    if (isChaseBound_ && IsOtherEscaper(other)) StayAction();
}

void CharacterTrigger::OnTriggerExit(Collider& other) {
    if (isChaseBound_ && IsOtherEscaper(other)) ExitAction();
}

void CharacterTrigger::EnterAction(CharacterPresenter& other) {
    otherPresenter_ = &other;
    if (model_->IsPlayer) {
        touchInterval_ = Service::Param().GetParam("player_chase_touch_time");
    } else if (other.Model->IsPlayer) {
        touchInterval_ = GetPlayerEscapeTouchTime();
    } else {
        touchInterval_ = Service::Param().GetParam("npc_touch_time");
    }
}

// The timer must exceed the interval, not just reach it: with 0.5 seconds needed and steps of 0.2,
// the sums are 0.2, 0.4 and 0.6, so the third running step is the first that can catch.
void CharacterTrigger::StayAction() {
    const InGameModel* round = InGameInstance::Model();
    // The half-time break freezes the timer without resetting it, so contact resumes from the time
    // already gathered.
    if (Service::ABTest().IsHalfTime() && round != nullptr && (round->IsHalfTime || round->IsHalfCountDown)) return;
    if (IsRunning(model_->CurrentStateType.Value())) triggerTimer_ += Time::DeltaTime();
    CharacterPresenter* other = otherPresenter_.Get();
    if (triggerTimer_ <= touchInterval_ || other == nullptr) return;
    // A full timer catches once the chaser runs again: a catch from a vault, jump or climb
    // would cancel the arc in the air and put the caught one beside it there.
    if (!IsRunning(model_->CurrentStateType.Value())) return;
    CharacterModel& escaper = *other->Model;
    // The escaper may have changed side or state since contact began, so both are checked at the
    // moment of the catch.
    if (escaper.CurrentMoveType != CharacterMoveType::Escape || !IsRunning(escaper.CurrentStateType.Value())) return;
    // These two fields are filled before the state changes, so code reacting to Catch can already
    // read them.
    if (escaper.IsPlayer) model_->IsCatchPlayer = true;
    model_->CatchCharacterTransformWhenCatch = escaper.CharacterComponent.CharaTransform;
    model_->SetState(CharacterStateType::Catch);
    escaper.SetCaught(*model_);
    triggerTimer_ = 0;
    if (model_->IsPlayer) InGameUtility::PlayMediumVibration();
}

void CharacterTrigger::ExitAction() {
    triggerTimer_ = 0;
    otherPresenter_ = nullptr;
}

}  // namespace quill
