/*
 * Connects a round to the scene it is played in: the round's calls are handed to the scene's
 * managers, and the world's parts are hung on characters as they are built. The managers are
 * looked up afresh on each call, and one the scene lacks is passed over quietly. The parts added
 * by AddCharacterParts sit on the character's own object, where the bindings and events below find
 * them again through GetComponent. The class keeps no state of its own; what lasts lives in the
 * managers, in the character's model, or in subscriptions tied to its presenter.
 */
#include "world/StageWorld.h"

#include "master/ParameterService.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/reactive/FrameStreams.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/CharacterTransform.h"
#include "round/InGameUtility.h"
#include "round/LocatorHUD.h"
#include "round/RoundCameras.h"
#include "round/RunningRound.h"
#include "services/ABTestService.h"
#include "common/Service.h"
#include "world/CameraManager.h"
#include "world/CharacterInvisibleModifier.h"
#include "world/CharacterItemBehaviour.h"
#include "world/CharacterMagnetTrigger.h"
#include "world/CharacterSpawner.h"
#include "world/CharacterTrailModifier.h"
#include "world/Item.h"
#include "world/NpcElement.h"
#include "world/NpcInputManager.h"
#include "world/PlayerCommenter.h"
#include "world/StageItemManager.h"
#include "world/WallFadeManager.h"
#include "common/GlobalTagName.h"

namespace quill {
namespace {

// Goes from the model to the object that carries its CharacterTransform and asks that object for
// the part. Gives null when the transform is gone or the part was not added, so callers test the
// result on each event instead of keeping a pointer.
template <class Part>
Part* PartOf(const CharacterModel& model) {
    const CharacterTransform* transform = model.CharacterComponent.CharaTransform.Get();
    return transform != nullptr ? transform->Owner()->GetComponent<Part>() : nullptr;
}

// Maps a round camera to the scene object to switch on or off. GimmickPanelCam already refers to
// an object, while the others refer to a VirtualCamera whose owner is needed. An unset reference
// gives null, which SetCameraActive ignores.
SceneObject* CameraObject(CameraManager& cameras, RoundCamera camera) {
    const auto owner = [](const Ref<VirtualCamera>& cam) { return cam ? cam->Owner() : nullptr; };
    switch (camera) {
        case RoundCamera::StartWait: return owner(cameras.StartWaitCam);
        case RoundCamera::Playing: return owner(cameras.PlayingCam);
        case RoundCamera::GimmickJump: return owner(cameras.GimmickJumpCam);
        case RoundCamera::Finish: return owner(cameras.FinishCam);
        case RoundCamera::Lose: return owner(cameras.LoseCam);
        case RoundCamera::HalfTime: return owner(cameras.HalfTimeCam);
        case RoundCamera::GimmickPanel: return cameras.GimmickPanelCam.Get();
    }
    return nullptr;
}

// The colour is set even when the markers are being hidden. Elements without a locator are passed
// over.
void ShowMarkers(const std::vector<std::shared_ptr<NpcElement>>& npcs, Color color, bool show) {
    for (const auto& element : npcs) {
        LocatorHUD* locator = element->LocatorHud();
        if (locator == nullptr) continue;
        locator->SetColorToAll(color);
        locator->SetEnabled(show);
    }
}

// Every round of every program plays in the stage world.
[[maybe_unused]] const bool installed = [] {
    // Runs as a side effect of initialising the bool, whose value nobody reads. Its order against
    // static objects of other source files is not fixed by the language.
    RoundWorld::Install(std::make_shared<StageWorld>());
    return true;
}();

}  // namespace

// ---- The round ------------------------------------------------------------------------------

Routine StageWorld::InitManagers() {
    // Each manager is awaited before the next one starts. Wall fading comes last because its Init
    // looks up the player's object and the main camera just once, so both must exist by then.
    if (CharacterSpawner* spawner = CharacterSpawner::I()) co_await spawner->Init();
    if (CameraManager* cameras = CameraManager::I()) co_await cameras->Init(Service::Param());
    if (NpcInputManager* npcs = NpcInputManager::I()) co_await npcs->Init();
    // Play is passed as a function, so the state is asked anew at each use rather than frozen at
    // set-up.
    if (WallFadeManager* fading = WallFadeManager::I())
        co_await fading->Init(Service::Param(), [] { return RunningRound::IsPlaying(); });
}

// Without a spawner the line-up is a value-initialised one.
RoundLineUp StageWorld::LineUp() const {
    const CharacterSpawner* spawner = CharacterSpawner::I();
    if (spawner == nullptr) return {};
    return {spawner->ChaseCount, spawner->EscapeCount};
}

void StageWorld::ActivateSideGuards(bool active) {
    if (StageItemManager* items = StageItemManager::I()) items->ActivateSideGuards(active);
}

void StageWorld::SetStageItemActive(bool playerEscapes) {
    if (StageItemManager* items = StageItemManager::I()) items->SetStageItemActive(playerEscapes);
}

void StageWorld::DestroyAllItems() {
    if (StageItemManager* items = StageItemManager::I()) items->DestroyAllItems();
}

void StageWorld::SetCameraActive(RoundCamera camera, bool active) {
    CameraManager* cameras = CameraManager::I();
    if (cameras == nullptr) return;
    if (SceneObject* object = CameraObject(*cameras, camera)) object->SetActive(active);
}

// Marks the side opposing the player. With an escaping player and show true, the chasers' markers
// go on in red and the escapers' go off; with show false both go off. Both lists are set on every
// call, so markers left from the player's former side are cleared.
void StageWorld::ShowTargetMarkers(CharacterMoveType playerType, bool show) {
    NpcInputManager* npcs = NpcInputManager::I();
    if (npcs == nullptr) return;
    ShowMarkers(npcs->ChaserNpcElementList(), LocatorHUD::Red, show && playerType == CharacterMoveType::Escape);
    ShowMarkers(npcs->EscapeNpcElementList(), LocatorHUD::Blue, show && playerType == CharacterMoveType::Chase);
}

void StageWorld::ShowChaseReward(CharacterTransform& from, CharacterTransform& to) {
    if (StageItemManager* items = StageItemManager::I()) items->AnimateChaseGetCoin(*from.Transform, *to.Transform);
}

// The pointers are borrowed from the NPC elements and follow the order of their list.
std::vector<CharacterTransform*> StageWorld::ChaserTransforms() const {
    std::vector<CharacterTransform*> chasers;
    if (const NpcInputManager* npcs = NpcInputManager::I())
        for (const auto& element : npcs->ChaserNpcElementList()) chasers.push_back(element->MyTransform());
    return chasers;
}

// ---- A character being built ----------------------------------------------------------------

void StageWorld::AddPlayerParts(CharacterPresenter& player) {
    const SceneObject* original = InGameUtility::LoadTemplateFromRoot("Characters/MagnetTrigger");
    if (original == nullptr) return;
    SceneObject* copy = World::Current().Instantiate(*original, player.GetTransform());
    // Resets the pose so that the magnet sits exactly on the player, whatever offset or turn the
    // template was saved with. The scale is left alone.
    copy->GetTransform()->SetLocalPosition(Vector3::Zero());
    copy->GetTransform()->SetLocalRotation(Quaternion::Identity());
    if (CharacterMagnetTrigger* magnet = copy->GetComponent<CharacterMagnetTrigger>()) magnet->Init(player.Model.get());
}

void StageWorld::AddNpcParts(CharacterPresenter& npc) {
    // The record is built on the model and then held by that same model; NpcElementOf gets it
    // back.
    npc.Model->NpcControl = std::make_shared<NpcElement>(*npc.Model);
}

void StageWorld::AddCharacterParts(CharacterPresenter& character) {
    SceneObject& owner = *character.Owner();
    owner.AddComponent<CharacterTrailModifier>()->Init();
    owner.AddComponent<CharacterInvisibleModifier>()->Init();
    if (const SceneObject* original = InGameUtility::LoadTemplate("Prefabs/Effects/Invisible")) {
        Transform& at = *character.GetTransform();
        // Position comes from the character but rotation from the template, so the effect does not
        // take on the way the character faces at this moment.
        SceneObject* copy = World::Current().Instantiate(*original, at.Position(), original->GetTransform()->Rotation(), &at);
        copy->SetActive(false);
        character.Model->CharacterComponent.InvisibleEffect = copy;
    }
    owner.AddComponent<CharacterItemBehaviour>()->Init(character.Model.get());
}

// Both bindings skip the value present at subscription and react only to later changes during
// play; a change outside play is dropped, not delivered afterwards. CharaTransform must be set
// before this is called, since it is used here without a test. The lambdas hold the model by
// reference, so AddTo ties them to the character's presenter.
void StageWorld::BindCharacter(CharacterPresenter& character) {
    CharacterModel& model = *character.Model;
    model.IsSpeedUp.SkipLatestValueOnSubscribe()
        .Where([](bool) { return RunningRound::IsPlaying(); })
        .Subscribe([&model](bool on) {
            if (CharacterTrailModifier* trail = PartOf<CharacterTrailModifier>(model)) trail->SetTrailActive(on);
        })
        .AddTo(character);
    model.CharacterComponent.CharaTransform->IsInvisible.SkipLatestValueOnSubscribe()
        .Where([](bool) { return RunningRound::IsPlaying(); })
        .Subscribe([&model](bool on) {
            if (CharacterInvisibleModifier* invisible = PartOf<CharacterInvisibleModifier>(model))
                invisible->SetInvisibleActive(on);
        })
        .AddTo(character);
}

void StageWorld::BindPlayer(CharacterPresenter& player) {
    // In the half-time variant of the A/B test the player gets no commenter and no per-frame
    // search.
    if (Service::ABTest().IsHalfTime()) return;
    // Shared so that the subscription's lambda keeps the commenter alive after this method
    // returns.
    auto commenter = std::make_shared<PlayerCommenter>();
    commenter->Init(*player.GetTransform());
    CharacterModel& model = *player.Model;
    EveryUpdate()
        .Where([](long long) { return RunningRound::IsPlaying(); })
        .Subscribe([&model, commenter](long long) {
            CharacterTransform* self = model.CharacterComponent.CharaTransform.Get();
            if (self == nullptr) return;
            // The order matters: the nearest chaser is looked for first, then read from the
            // player's transform and handed over, so that the distance check works with this
            // frame's result.
            NpcInputManager::CheckNearestChaserTransform(*self);
            commenter->SetNearestCharaTransform(self->NearestCharaTransform.Get());
            commenter->CheckNearestCharaDistance();
        })
        .AddTo(player);
}

// ---- A character's events -------------------------------------------------------------------

void StageWorld::OnItemTouched(CharacterPresenter& character, Collider& item) {
    // Colliders with neither tag are ignored, so other triggers in the course never reach the item
    // behaviour.
    if (!item.Object()->CompareTag(GlobalTagName::Item) && !item.Object()->CompareTag(GlobalTagName::Warp)) return;
    CharacterItemBehaviour* behaviour = character.Owner()->GetComponent<CharacterItemBehaviour>();
    if (behaviour == nullptr) return;
    // The direct item is tried first and ends the choice, so one touch sets off at most one
    // action.
    if (DirectItem* direct = item.Object()->GetComponent<DirectItem>()) behaviour->GetDirectItemAction(*direct);
    else if (Item* field = item.Object()->GetComponent<Item>()) behaviour->GetItemAction(*field);
}

void StageWorld::OnCaught(CharacterModel& caught) {
    if (NpcInputManager* npcs = NpcInputManager::I()) npcs->ChangeToChaseById(caught.IsPlayer, caught.CharacterID);
}

void StageWorld::OnFinished(CharacterModel& character) {
    // The binding in BindCharacter ignores changes once play has stopped, so the see-through look
    // is ended directly here.
    if (CharacterInvisibleModifier* invisible = PartOf<CharacterInvisibleModifier>(character))
        invisible->SetInvisibleActive(false);
}

// The cast also gives an empty pointer when the model holds a control record of another type.
std::shared_ptr<NpcElement> NpcElementOf(const CharacterModel& model) {
    return std::dynamic_pointer_cast<NpcElement>(model.NpcControl);
}

}  // namespace quill
