#pragma once
// StageWorld: the stage world as the round sees it (RoundWorld) — the spawner's line-up, the
// cameras, NPC control, wall fading and the stage items of the scene, and the world's parts of
// every character: the trail and see-through copies, the item behaviour, the player's coin
// magnet and near-miss commenter, an NPC's control record. Installed for every round when the
// program starts (a static initialiser of this file, which every program links whole).
//
//   NpcElementOf(model)   the NPC control record of a character (empty for the player)

#include <memory>

#include "round/RoundWorld.h"

namespace quill {

class NpcElement;

class StageWorld final : public RoundWorld {
public:
    Routine InitManagers() override;
    RoundLineUp LineUp() const override;
    void ActivateSideGuards(bool active) override;
    void SetStageItemActive(bool playerEscapes) override;
    void DestroyAllItems() override;
    void SetCameraActive(RoundCamera camera, bool active) override;
    void ShowTargetMarkers(CharacterMoveType playerType, bool show) override;
    void ShowChaseReward(CharacterTransform& from, CharacterTransform& to) override;
    std::vector<CharacterTransform*> ChaserTransforms() const override;

    void AddPlayerParts(CharacterPresenter& player) override;
    void AddNpcParts(CharacterPresenter& npc) override;
    void AddCharacterParts(CharacterPresenter& character) override;
    void BindCharacter(CharacterPresenter& character) override;
    void BindPlayer(CharacterPresenter& player) override;

    void OnItemTouched(CharacterPresenter& character, Collider& item) override;
    void OnCaught(CharacterModel& caught) override;
    void OnFinished(CharacterModel& character) override;
};

std::shared_ptr<NpcElement> NpcElementOf(const CharacterModel& model);

}  // namespace quill
