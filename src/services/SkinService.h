#pragma once
// SkinService: which skins exist and are released for this app version, which ones the player
// owns, which skin the next draw of a kind hands out, and the recording of newly owned skins. It
// keeps no state of its own: it works on the master skin list and the owned-skin records.
//
//   master      GetSkinEntity, GetSkinTypeList (display order), GetVersionUnlockSkinList
//   owned       IsPlayerUnlock, CreatePlayerSkin, GetPlayerSkinListCount
//   draw        GetGachaSkin: the skin the next draw hands out (grants nothing)
//
// The sequential draw hands out skins by ReleaseOrder: the target order is
// 1 + PlayerNormalSkinParamCount / truncate("show_normal_skin_popup_by_gift_param") (1 when that
// is 0), for item skins too. When no unowned released skin has the target order the draw is
// uniformly random among them; with "is_random_release_skin_gacha" = 1 it is always random.

#include <cstdint>
#include <vector>

#include "master/entities/SkinEntity.h"
#include "master/entities/SkinType.h"

namespace quill {

class PlayerDataStore;
class VelDataManagerModel;

class SkinService {
public:
    // Both must outlive the service.
    SkinService(VelDataManagerModel& master, PlayerDataStore& players);

    // ---- Master -------------------------------------------------------------------------------
    // The first master skin with this Id, or nullptr.
    const SkinEntity* GetSkinEntity(int32_t skinId) const;
    // Released skins of the kind, by SortOrder ascending (equal values keep master order).
    std::vector<const SkinEntity*> GetSkinTypeList(SkinType type) const;
    // Released skins of the kind, in master order.
    std::vector<const SkinEntity*> GetVersionUnlockSkinList(SkinType type) const;

    // ---- Owned --------------------------------------------------------------------------------
    bool IsPlayerUnlock(int32_t id) const;
    // Records the skin as owned unless it already is, and saves the owned skins.
    void CreatePlayerSkin(int32_t skinId);
    int32_t GetPlayerSkinListCount() const;

    // ---- Draw ---------------------------------------------------------------------------------
    // The skin the next draw of the kind hands out; nullptr once every released skin of the kind
    // is owned.
    const SkinEntity* GetGachaSkin(SkinType type) const;

private:
    VelDataManagerModel& master_;
    PlayerDataStore& players_;
};

}  // namespace quill
