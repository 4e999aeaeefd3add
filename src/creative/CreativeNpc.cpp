/*
 * Drives a character of a recording scene that runs after the player. Init stores the references
 * and, for a doctor, adds the trigger that detects a catch. While the round is playing, Update
 * feeds a steering direction into the character's input; outside it, LateUpdate may turn the
 * character to face the player. A doctor's trigger touching the player leads to Catch, which sets
 * caught_ and so bars a second catch and any further turning.
 */
#include "creative/CreativeNpc.h"

#include "common/GlobalInGameTag.h"
#include "creative/CreativeColliders.h"
#include "creative/CreativePlayer.h"
#include "creative/CreativeSceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "round/CharacterAnimator.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/IInput.h"
#include "round/RunningRound.h"

namespace quill {

void CreativeNpc::RemapReferences(const RefMap& map) {
    map.Remap(syringeTransform_);
    map.Remap(presenter_);
    map.Remap(myTransform_);
    map.Remap(playerTransform_);
}

// Call this before the character is expected to act: with presenter_ unset, Update, LateUpdate and
// OnTriggerEnter return at once. If no object carries the player tag, playerTransform_ stays unset
// and the character has nobody to follow.
void CreativeNpc::Init(CharacterPresenter& presenter) {
    presenter_ = &presenter;
    myTransform_ = GetTransform();
    if (SceneObject* player = World::Current().FindWithTag(GlobalInGameTag::CreativePlayer))
        playerTransform_ = player->GetTransform();
    DisableChildCapsule(*Owner());
    // The trigger and its body serve only the catch, so other characters go without them.
    if (!IsDoctor) return;
    AddTriggerCapsule(*Owner(), kCatchRadius, kCatchHeight);
    auto* body = Owner()->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetKinematic(true);   // the character controller moves it, not the physics
}

Vector2 CreativeNpc::SteeringDirection() const {
    // Under manual control the stick replaces the chase. Normalizing drops how far the stick is
    // pushed and keeps only its direction.
    if (isControl) return Vector2{Input::GetAxis("HorizontalStick"), Input::GetAxis("VerticalStick")}.Normalized();
    const Transform* player = playerTransform_.Get();
    if (player == nullptr) return Vector2::Zero();
    const Vector3 d = player->Position() - GetTransform()->Position();
    // Height is left out, so the input gets a ground direction of length 1: a distance of (3, 5,
    // 4) becomes (0.6, 0.8).
    return Vector2{d.x, d.z}.Normalized();
}

void CreativeNpc::Update() {
    CharacterPresenter* presenter = presenter_.Get();
    if (presenter == nullptr || !presenter->Model || !RunningRound::IsPlaying()) return;
    if (IInput* input = presenter->Model->Input) input->SetDirection(SteeringDirection());
}

void CreativeNpc::LateUpdate() {
    const CreativeSceneManager* scene = CreativeSceneManager::I();
    const Transform* player = playerTransform_.Get();
    if (presenter_.Get() == nullptr || player == nullptr || scene == nullptr) return;
    // Facing the player is for the time after the opening when no round is playing. During play
    // the steering has charge of the character, and after a catch the pose must not be turned any
    // more.
    if (RunningRound::IsPlaying() || !scene->IsFinishOpening || caught_) return;
    GetTransform()->LookAt(player->Position() + Vector3{0, kLookHeight, 0});
}

void CreativeNpc::OnTriggerEnter(Collider& other) {
    if (!IsDoctor || caught_ || presenter_.Get() == nullptr) return;
    // Other colliders also enter the trigger, so the tag singles out the player; a touch before or
    // after play does not count.
    if (!other.Owner()->CompareTag(GlobalInGameTag::CreativePlayer) || !RunningRound::IsPlaying()) return;
    Catch(*other.Owner());
}

void CreativeNpc::Catch(SceneObject& player) {
    // Set before anything else, so that a trigger event raised by the steps below cannot start a
    // second catch.
    caught_ = true;
    if (CreativeSceneManager* scene = CreativeSceneManager::I()) scene->GameOver();
    if (auto* fallen = player.GetComponent<CreativePlayer>()) fallen->TookInjection(*GetTransform());
    if (auto* animator = Owner()->GetComponent<CharacterAnimator>()) animator->Play("Injection");
    if (Transform* syringe = syringeTransform_.Get()) {
        // Both tweens work in the syringe's local space and last equally long, so it reaches its
        // place and its angle together.
        Tweens::LocalMove(*syringe, kSyringeHold, kSyringeSeconds).SetEase(Ease::Linear);
        Tweens::LocalRotate(*syringe, kSyringeTurn, kSyringeSeconds).SetEase(Ease::Linear);
    }
    // The other chasers are removed so that the catching doctor is left with the player; it may
    // carry the same tag, hence the check against its own object.
    for (SceneObject* chaser : World::Current().FindObjectsWithTag(GlobalInGameTag::NpcChase))
        if (chaser != Owner()) World::Current().Destroy(chaser);
}

}  // namespace quill
