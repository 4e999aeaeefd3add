#pragma once
// StageItemManager: the pick-ups of a course. Field coins stand at randomly chosen item spawn
// points and are replaced elsewhere once collected, so their number stays constant; at most one
// key per round; the direct items the designer placed (gimmicks only once the player owns
// them); at half time one gimmick type at the half-time points; the display coins of the
// chase reward; and the course's side guards.
//
//   set-up       Init: spawn points, field coins, the key, direct items, display coins, guards
//   the round    ActivateSideGuards / SetStageItemActive / DestroyAllItems
//   collecting   RespawnItem (a used field coin is replaced after a delay)
//   half time    ActivateHalfTimeGimmick
//   catching     AnimateChaseGetCoin (display coins hop from the caught one to the player)
//
// Only escapers use items; when the player chases, items show their inactive look.

#include <string>
#include <vector>

#include "common/SceneSingleton.h"
#include "master/entities/ParkourGimmickEntity.h"
#include "platform/core/Ref.h"
#include "world/Item.h"

namespace quill {

class SceneObject;
class Transform;

class StageItemManager : public SceneSingleton<StageItemManager> {
    QUILL_COMPONENT(StageItemManager)
public:
    static constexpr const char* IndoorMarkerName = "IndoorMarker";  // marks an indoor course
    static constexpr int RespawnTries = 20;        // counted draws before an occupied point is taken
    static constexpr int HalfTimeWarpPoints = 6;   // half-time warps stand at the first points only
    static constexpr float ChaseGetCoinScale = 0.8f;

    void Awake() override;                         // makes sure the item templates are served

    // ---- Set-up ----------------------------------------------------------------------------
    // Sets up the items with the gimmicks the player owns.
    void Init();
    // The same with these gimmicks unlocked instead (a chosen stage shows its season's).
    void Init(const std::vector<const ParkourGimmickEntity*>& unlockedGimmicks);
    // Shows or hides the course's side guards (the object "SideGuards"), if it has them.
    void ActivateSideGuards(bool isActive);

    // ---- The round -------------------------------------------------------------------------
    // Gives every item its active (player escapes) or inactive look.
    void SetStageItemActive(bool value);
    // A used field coin: removed and replaced at another point after the respawn interval.
    // Anything that is not an active field coin is ignored.
    void RespawnItem(Item& item);
    // Direct items of one gimmick type ("Jump", "Warp", ...) at the half-time points.
    void ActivateHalfTimeGimmick(const std::string& typeName);
    // The display coins hop from the caught character to the player.
    void AnimateChaseGetCoin(Transform& playerTrn, Transform& catchTrn);
    // Destroys the field coins and every warp.
    void DestroyAllItems();

    // ---- Reading ---------------------------------------------------------------------------
    const std::vector<Ref<Item>>& ActiveItems() const { return activeItems_; }   // field coins NPCs see
    const std::vector<Ref<Item>>& RespawningItems() const { return respawningItems_; }
    const std::vector<Ref<DirectItem>>& DirectItems() const { return directItems_; }
    const std::vector<Ref<DirectItem>>& OriginDirectItems() const { return originDirectItems_; }
    const std::vector<Ref<SceneObject>>& ChaseGetCoinObjs() const { return chaseGetCoinObjs_; }
    const std::vector<Ref<Transform>>& SpawnPoints() const { return spawnPoints_; }
    Transform* ItemRoot() const { return itemRoot_.Get(); }

    void RemapReferences(const RefMap& map) override;

private:
    void SpawnItems();
    Item* Spawn(int id, ItemType type, bool isRespawn);
    void SpawnKey();
    void SpawnDirectItems();
    void SpawnChaseGetCoins();
    bool KeepsDirectItem(const DirectItem& item) const;
    int ChooseRespawnIndex() const;
    void FindSideGuards();

    std::vector<Ref<Transform>> spawnPoints_;
    std::vector<Ref<Item>> activeItems_;
    std::vector<Ref<Item>> respawningItems_;
    Ref<Transform> itemRoot_;
    std::vector<ParkourGimmickEntity> playerUnlockGimmickList_;
    std::vector<Ref<DirectItem>> directItems_;
    std::vector<Ref<SceneObject>> chaseGetCoinObjs_;
    std::vector<Ref<DirectItem>> originDirectItems_;
    Ref<SceneObject> sideGuards_;
};

}  // namespace quill
