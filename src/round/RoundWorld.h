#pragma once
// RoundWorld: what the round asks of the stage world around it — the line-up, the cameras,
// NPC control, wall fading, the stage items, and the world's parts of every character (trail,
// see-through copies, item behaviour, coin magnet, near-miss commenter, NPC control record).
// The round defines this and calls it at fixed points; the stage world implements it
// (world/StageWorld) and installs it when the program starts. With none installed the round
// runs on its own: no line-up, no items, no camera switches, characters without world parts.
//
//   the round start   InitManagers / LineUp / ActivateSideGuards / SetStageItemActive
//   during the round  SetCameraActive / ShowTargetMarkers / ShowChaseReward / ChaserTransforms
//   the finish        DestroyAllItems
//   a character       AddPlayerParts / AddNpcParts / AddCharacterParts / BindCharacter / BindPlayer
//   its events        OnItemTouched / OnCaught / OnFinished
//
// Every call happens where the round did the same work itself before, so the order of
// subscriptions, components and random draws is the round's own.

#include <memory>
#include <vector>

#include "platform/routine/Routine.h"
#include "round/CharacterStateType.h"

namespace quill {

class CharacterModel;
class CharacterPresenter;
class CharacterTransform;
class Collider;
enum class RoundCamera;

struct RoundLineUp {
    int chasers = 0;
    int escapers = 0;
};

class RoundWorld {
public:
    virtual ~RoundWorld() = default;

    // The installed world (a world that does nothing when none is).
    static RoundWorld& Current();
    // Installs `world` for every later round (nullptr: none).
    static void Install(std::shared_ptr<RoundWorld> world);

    // ---- The round -------------------------------------------------------------------------
    // Spawner, cameras, NPC control and wall fading, each set up to its end, in this order.
    virtual Routine InitManagers();
    virtual RoundLineUp LineUp() const { return {}; }
    virtual void ActivateSideGuards(bool /*active*/) {}
    virtual void SetStageItemActive(bool /*playerEscapes*/) {}
    virtual void DestroyAllItems() {}
    virtual void SetCameraActive(RoundCamera /*camera*/, bool /*active*/) {}
    // The markers over the NPCs of the other side than the player's, shown or hidden.
    virtual void ShowTargetMarkers(CharacterMoveType /*playerType*/, bool /*show*/) {}
    // The chase reward's coins flying from the caught character to the catcher.
    virtual void ShowChaseReward(CharacterTransform& /*from*/, CharacterTransform& /*to*/) {}
    virtual std::vector<CharacterTransform*> ChaserTransforms() const { return {}; }

    // ---- A character being built (CharacterPresenter::Init) ----------------------------------
    virtual void AddPlayerParts(CharacterPresenter& /*player*/) {}
    virtual void AddNpcParts(CharacterPresenter& /*npc*/) {}
    virtual void AddCharacterParts(CharacterPresenter& /*character*/) {}
    virtual void BindCharacter(CharacterPresenter& /*character*/) {}
    virtual void BindPlayer(CharacterPresenter& /*player*/) {}

    // ---- A character's events --------------------------------------------------------------
    // The character touched a pick-up during play.
    virtual void OnItemTouched(CharacterPresenter& /*character*/, Collider& /*item*/) {}
    // The character was caught and turns chaser (NPC control re-targets).
    virtual void OnCaught(CharacterModel& /*caught*/) {}
    // The character entered its Finish state.
    virtual void OnFinished(CharacterModel& /*character*/) {}
};

}  // namespace quill
