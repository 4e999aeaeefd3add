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
    void Init();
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
    const std::vector<Ref<Item>>& ActiveItems() const { return _activeItems; }   // field coins NPCs see
    const std::vector<Ref<Item>>& RespawningItems() const { return _respawningItems; }
    const std::vector<Ref<DirectItem>>& DirectItems() const { return _directItems; }
    const std::vector<Ref<DirectItem>>& OriginDirectItems() const { return _originDirectItems; }
    const std::vector<Ref<SceneObject>>& ChaseGetCoinObjs() const { return _chaseGetCoinObjs; }
    const std::vector<Ref<Transform>>& SpawnPoints() const { return _spawnPoints; }
    Transform* ItemRoot() const { return _itemRoot.Get(); }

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

    std::vector<Ref<Transform>> _spawnPoints;
    std::vector<Ref<Item>> _activeItems;
    std::vector<Ref<Item>> _respawningItems;
    Ref<Transform> _itemRoot;
    std::vector<ParkourGimmickEntity> _playerUnlockGimmickList;
    std::vector<Ref<DirectItem>> _directItems;
    std::vector<Ref<SceneObject>> _chaseGetCoinObjs;
    std::vector<Ref<DirectItem>> _originDirectItems;
    Ref<SceneObject> _sideGuards;
};

}  // namespace quill
