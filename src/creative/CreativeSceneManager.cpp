/*
 * Runs a recording scene from set-up to game over as a chain of timed tweens. Start readies the
 * round and characters and calls PlayOpening, which sets the actors' runs and a delayed call to
 * EndOpening going together. The runs and the tweens of EndOpening are timed to end at the same
 * moment. Callbacks hold Refs and check them when they fire, since an object may be gone by then.
 */
#include "creative/CreativeSceneManager.h"

#include "common/GlobalInGameTag.h"
#include "creative/CreativeNpc.h"
#include "creative/CreativePlayer.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tweens.h"
#include "round/CharacterAnimator.h"
#include "round/CharacterPresenter.h"
#include "round/InGameModel.h"
#include "round/InGamePresenter.h"

namespace quill {
namespace {

void SetRoundState(InGamePresenter* presenter, InGameStateType state) {
    if (presenter != nullptr && presenter->Model) presenter->Model->CurrentInGameState.SetValue(state);
}

// Play starts the runners and the chasers together: the opening is the chasers' count-down
// (they start once the round stops readying, which a round without a count-down never does).
void StartPlay(InGamePresenter* presenter) {
    if (presenter == nullptr || !presenter->Model) return;
    presenter->Model->CurrentInGameState.SetValue(InGameStateType::Play);
    presenter->Model->Readying.SetValue(false);
}

void PlayRun(Transform& actor) {
    if (auto* animator = actor.Owner()->GetComponent<CharacterAnimator>()) animator->Play("Run");
}

}  // namespace

void CreativeSceneManager::RemapReferences(const RefMap& map) {
    map.Remap(presenter_);
    map.Remap(openingPlayer_);
    map.Remap(openingDoctor_);
    map.Remap(openingNurse_);
    map.Remap(playingCam_);
    map.Remap(gameOverCam_);
    for (Ref<SceneObject>& light : openingLights_) map.Remap(light);
}

void CreativeSceneManager::Start() {
    if (InGamePresenter* presenter = presenter_.Get()) {
        // SetRoundState does nothing without a Model, so Ready takes hold only if the routine has
        // made one by the time StartRoutine returns.
        StartRoutine(*presenter, presenter->Init(std::nullopt));
        SetRoundState(presenter, InGameStateType::Ready);
    }
    SetPlayer();
    SetChaseNpc();
    PlayOpening();
}

void CreativeSceneManager::SetPlayer() {
    SceneObject* player = World::Current().FindWithTag(GlobalInGameTag::Player);
    if (player == nullptr) return;
    // CreativePlayer's Init replaces the tag this lookup uses, so it runs last, and a second
    // SetPlayer no longer finds the same object.
    if (auto* character = player->GetComponent<CharacterPresenter>()) character->Init(0, 0, "");
    if (auto* creative = player->GetComponent<CreativePlayer>()) creative->Init();
}

void CreativeSceneManager::SetChaseNpc() {
    for (SceneObject* chaser : World::Current().FindObjectsWithTag(GlobalInGameTag::NpcChase)) {
        auto* character = chaser->GetComponent<CharacterPresenter>();
        auto* npc = chaser->GetComponent<CreativeNpc>();
        // A chaser needs both components; with either missing it is left uninitialised.
        if (character == nullptr || npc == nullptr) continue;
        character->Init(0, npc->NpcId, "");
        npc->Init(*character);
    }
}

void CreativeSceneManager::PlayOpening() {
    const Ref<InGamePresenter> presenter = presenter_;
    for (const Ref<Transform>& actor : {openingPlayer_, openingDoctor_, openingNurse_}) {
        Transform* moved = actor.Get();
        if (moved == nullptr) continue;
        PlayRun(*moved);
        // The target is worked out from the start position: the recording scene's doctor starts at
        // z 16.2 and, with a distance of 8, stops at 8.2.
        Tween run = Tweens::MoveZ(*moved, moved->Position().z - openingDistance_, openingDuration_).SetEase(Ease::Linear);
        // Only the doctor's run carries the start of play, so this class needs a doctor to leave
        // Ready.
        if (moved == openingDoctor_.Get())
            run.OnComplete([presenter] { StartPlay(presenter.Get()); });
    }
    const Ref<CreativeSceneManager> self(this);
    // With a duration of 3 s this fires at 2.2 s, and the 0.8 s tweens of EndOpening then end at 3
    // s, together with the runs.
    Tweens::DelayedCall(openingDuration_ - TransitionDuration, [self] {
        if (CreativeSceneManager* scene = self.Get()) scene->EndOpening();
    }).SetLink(this);
}

void CreativeSceneManager::EndOpening() {
    // The opening camera stays active; the scene gives this one priority 20 against its 5, so
    // switching it on is enough to change the view.
    if (SceneObject* camera = playingCam_.Get()) camera->SetActive(true);
    for (const Ref<SceneObject>& light : openingLights_)
        if (SceneObject* lamp = light.Get()) lamp->SetActive(false);
    for (const Ref<Transform>& actor : {openingPlayer_, openingDoctor_, openingNurse_})
        if (Transform* moved = actor.Get()) Tweens::MoveY(*moved, 0, TransitionDuration).SetEase(Ease::Linear);
    if (Transform* doctor = openingDoctor_.Get())
        Tweens::Scale(*doctor, characterScale_, TransitionDuration).SetEase(Ease::Linear);
    const Ref<CreativeSceneManager> self(this);
    if (Transform* nurse = openingNurse_.Get()) {
        Tweens::Scale(*nurse, characterScale_, TransitionDuration).SetEase(Ease::Linear).OnComplete([self] {
            if (CreativeSceneManager* scene = self.Get()) scene->IsFinishOpening = true;
        });
    } else {
        // With no nurse there is no tween to wait for, so the flag is set at once, 0.8 s sooner.
        IsFinishOpening = true;
    }
}

void CreativeSceneManager::GameOver() {
    SetRoundState(presenter_.Get(), InGameStateType::Lose);
    if (SceneObject* camera = gameOverCam_.Get()) camera->SetActive(true);
}

}  // namespace quill
