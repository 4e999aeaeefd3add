/*
 * Answers skin questions by filtering the master skin list and checking it against the player's
 * owned records. The released-skin filter feeds both the sorted display list and the draw, and the
 * draw then drops the skins already owned. The draw records nothing, so a drawn skin stays a
 * candidate until CreatePlayerSkin is called for it. Returned pointers refer to elements of the
 * master list and last only as long as those elements stay in place.
 */
#include "services/SkinService.h"

#include <algorithm>
#include <cstdint>

#include "common/LinqExt.h"
#include "common/ProgramError.h"
#include "common/Service.h"
#include "common/VelUtil.h"
#include "master/ParameterService.h"
#include "master/VelDataManagerModel.h"
#include "services/OwnedRecords.h"
#include "storage/PlayerDataStore.h"

namespace quill {
namespace {

constexpr const char* kNoSkinList = "the skin service was used before the owned-skin list was loaded";
constexpr const char* kNoPlayerRow = "the skin service was used before the player row was loaded";

}  // namespace

SkinService::SkinService(VelDataManagerModel& master, PlayerDataStore& players)
    : master_(master), players_(players) {}

// ---- Master ---------------------------------------------------------------------------------

const SkinEntity* SkinService::GetSkinEntity(int32_t skinId) const {
    for (const SkinEntity& skin : master_.SkinList) {
        if (skin.Id == skinId) return &skin;
    }
    return nullptr;
}

std::vector<const SkinEntity*> SkinService::GetVersionUnlockSkinList(SkinType type) const {
    std::vector<const SkinEntity*> released;
    for (const SkinEntity& skin : master_.SkinList) {
        if (skin.SkinType == type && VelUtil::IsUnlock(skin)) released.push_back(&skin);
    }
    return released;
}

std::vector<const SkinEntity*> SkinService::GetSkinTypeList(SkinType type) const {
    std::vector<const SkinEntity*> skins = GetVersionUnlockSkinList(type);
    std::stable_sort(skins.begin(), skins.end(),
                     [](const SkinEntity* a, const SkinEntity* b) { return a->SortOrder < b->SortOrder; });
    return skins;
}

// ---- Owned ----------------------------------------------------------------------------------

bool SkinService::IsPlayerUnlock(int32_t id) const {
    return HasOwnedRecord(Loaded(players_.PlayerSkinList, kNoSkinList), &PlayerSkinEntity::SkinId, id);
}

void SkinService::CreatePlayerSkin(int32_t skinId) {
    // The save is passed as a callback so that the record helper decides when to run it.
    AddOwnedRecord(Loaded(players_.PlayerSkinList, kNoSkinList), &PlayerSkinEntity::SkinId, skinId,
                   [this] { players_.SavePlayerSkinData(); });
}

int32_t SkinService::GetPlayerSkinListCount() const {
    return static_cast<int32_t>(Loaded(players_.PlayerSkinList, kNoSkinList).Count());
}

// ---- Draw -----------------------------------------------------------------------------------

const SkinEntity* SkinService::GetGachaSkin(SkinType type) const {
    std::vector<const SkinEntity*> candidates = GetVersionUnlockSkinList(type);
    // Owned skins go first, so both the random and the ordered draw below see unowned ones only.
    std::erase_if(candidates, [this](const SkinEntity* skin) { return IsPlayerUnlock(skin->Id); });

    const ParameterService& param = Service::Param();
    if (IsParamExactlyOne(param.GetParam("is_random_release_skin_gacha")))
        return LinqExt::RandomAt(candidates).value_or(nullptr);

    const int64_t perStep = TruncateParam(param.GetParam("show_normal_skin_popup_by_gift_param"));
    const int64_t progress = Loaded(players_.PlayerEntity, kNoPlayerRow).Peek().PlayerNormalSkinParamCount;
    // With a step of 100 and progress of 250 the target is 1 + 2 = 3. The zero test also keeps the
    // division from failing.
    const int64_t target = 1 + (perStep == 0 ? 0 : progress / perStep);
    if (candidates.empty()) return nullptr;

    int64_t highest = INT64_MIN;
    for (const SkinEntity* skin : candidates) highest = std::max<int64_t>(highest, skin->ReleaseOrder);
    // With release orders 1, 2 and 5 and a target of 3, the search runs but finds no match, so the
    // random draw decides. With a target of 6 the search is skipped. On equal release orders the
    // first in master order wins.
    if (highest >= target) {
        for (const SkinEntity* skin : candidates) {
            if (skin->ReleaseOrder == target) return skin;
        }
    }
    return LinqExt::RandomAt(candidates).value_or(nullptr);
}

}  // namespace quill
