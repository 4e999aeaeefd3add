/*
 * Keeps two upcoming unlock slots in the player record and fills them from an unlock order
 * computed afresh on each use. That order is the master's gimmick and season rows minus what the
 * owned list holds, so recording a gimmick as owned also removes it from later picks. Both unlock
 * calls therefore record ownership first, then search for a candidate, then save the record.
 * InitNextGimmick has to fill the slots before those calls have anything to take.
 */
#include "services/GimmickService.h"

#include <algorithm>
#include <vector>

#include "common/LinqExt.h"
#include "common/ProgramError.h"
#include "common/Service.h"
#include "common/VelUtil.h"
#include "master/VelDataManagerModel.h"
#include "services/OwnedRecords.h"
#include "services/StageService.h"
#include "storage/PlayerDataStore.h"

namespace quill {
namespace {

constexpr const char* kNoGimmickList = "the gimmick service was used before the gimmick list was loaded";
constexpr const char* kNoPlayerRow = "the gimmick service was used before the player row was loaded";

}  // namespace

GimmickService::GimmickService(VelDataManagerModel& master, PlayerDataStore& players)
    : master_(master), players_(players) {}

int32_t GimmickService::NowSeasonId() const { return Service::Stage().NowSeasonId; }

void GimmickService::SaveRecord() { players_.SavePlayerEntity(); }

std::optional<int32_t> GimmickService::SeasonOf(const ParkourGimmickEntity& gimmick) const {
    for (const ParkourSeasonEntity& season : master_.ParkourSeasonList) {
        // Row order decides, not the smallest Id: if rows 7 and 4, in that order, name the
        // gimmick, its season is 7.
        if (season.GimmickId == gimmick.Id) return season.Id;
    }
    return std::nullopt;
}

int32_t GimmickService::PromisedSeason(const ParkourGimmickEntity& gimmick, int32_t fallback) const {
    const int32_t own = SeasonOf(gimmick).value_or(0);
    // Strictly ahead: with current season 4, an own season of 6 is kept, while 4 or 3 gives way to
    // the fallback.
    return NowSeasonId() < own ? own : fallback;
}

// ---- Owned gimmicks -------------------------------------------------------------------------

void GimmickService::CreatePlayerGimmick(int32_t gimmickId) {
    AddOwnedRecord(Loaded(players_.PlayerGimmickList, kNoGimmickList), &PlayerGimmickEntity::GimmickId,
                   gimmickId, [this] { players_.SavePlayerGimmickData(); });
}

// Counts every record with no look at release state, so it can exceed the length of
// GetPlayerUnlockGimmickList.
int32_t GimmickService::GetPlayerGimmickListCount() const {
    return static_cast<int32_t>(Loaded(players_.PlayerGimmickList, kNoGimmickList).Count());
}

// Unlocked here means owned. VelUtil::IsUnlock is a separate test on the master row.
bool GimmickService::IsPlayerUnlock(int32_t id) const {
    return HasOwnedRecord(Loaded(players_.PlayerGimmickList, kNoGimmickList), &PlayerGimmickEntity::GimmickId, id);
}

std::vector<const ParkourGimmickEntity*> GimmickService::GetPlayerUnlockGimmickList() const {
    std::vector<const ParkourGimmickEntity*> owned;
    for (const ParkourGimmickEntity& gimmick : master_.ParkourGimmickList) {
        // Keeps one entry per Id when the master repeats one. Only accepted rows are searched, so
        // the first row that passes all the tests wins.
        const bool firstWithId = std::none_of(owned.begin(), owned.end(),
                                              [&](const ParkourGimmickEntity* g) { return g->Id == gimmick.Id; });
        if (firstWithId && IsPlayerUnlock(gimmick.Id) && VelUtil::IsUnlock(gimmick)) owned.push_back(&gimmick);
    }
    std::stable_sort(owned.begin(), owned.end(),
                     [](const ParkourGimmickEntity* a, const ParkourGimmickEntity* b) { return a->Id < b->Id; });
    return owned;
}

std::vector<const ParkourGimmickEntity*> GimmickService::GetSeasonGimmickList(int32_t season) const {
    std::vector<const ParkourGimmickEntity*> owned;
    for (const ParkourGimmickEntity& gimmick : master_.ParkourGimmickList) {
        const std::optional<int32_t> its = SeasonOf(gimmick);
        // A default gimmick counts as reached even without a season row. For season 5, gimmicks of
        // seasons 3 and 5 are in and one of season 6 is out.
        const bool reached = gimmick.IsDefault || (its && *its <= season);
        const bool firstWithId = std::none_of(owned.begin(), owned.end(),
                                              [&](const ParkourGimmickEntity* g) { return g->Id == gimmick.Id; });
        if (reached && firstWithId && VelUtil::IsUnlock(gimmick)) owned.push_back(&gimmick);
    }
    std::stable_sort(owned.begin(), owned.end(),
                     [](const ParkourGimmickEntity* a, const ParkourGimmickEntity* b) { return a->Id < b->Id; });
    return owned;
}

// ---- Schedule ---------------------------------------------------------------------------------

std::vector<const ParkourGimmickEntity*> GimmickService::GetSortedLockGimmickList() const {
    struct Scheduled {
        const ParkourGimmickEntity* gimmick;
        int32_t season;
    };
    std::vector<Scheduled> order;
    for (const ParkourGimmickEntity& gimmick : master_.ParkourGimmickList) {
        if (IsPlayerUnlock(gimmick.Id)) continue;
        const std::optional<int32_t> season = SeasonOf(gimmick);
        if (!season || !VelUtil::IsUnlock(gimmick)) continue;
        order.push_back({&gimmick, *season});
    }
    // Gimmicks of equal season keep their master row order, so the same data gives the same slots.
    std::stable_sort(order.begin(), order.end(), [](const Scheduled& a, const Scheduled& b) { return a.season < b.season; });
    std::vector<const ParkourGimmickEntity*> gimmicks;
    gimmicks.reserve(order.size());
    for (const Scheduled& entry : order) gimmicks.push_back(entry.gimmick);
    return gimmicks;
}

const ParkourGimmickEntity* GimmickService::FirstCandidate(int32_t a, int32_t b) const {
    for (const ParkourGimmickEntity* gimmick : GetSortedLockGimmickList()) {
        if (gimmick->Id != a && gimmick->Id != b) return gimmick;
    }
    return nullptr;
}

void GimmickService::InitNextGimmick() {
    const std::vector<const ParkourGimmickEntity*> order = GetSortedLockGimmickList();
    PlayerEntity& player = Loaded(players_.PlayerEntity, kNoPlayerRow).Value();
    const int32_t now = NowSeasonId();
    player.NextGimmickId = order.empty() ? 0 : order[0]->Id;
    // With current season 3 and own seasons 2 and 7 in the order, the first gimmick is promised
    // for 3 + 1 = 4 and the second keeps 7, which still lies ahead.
    player.NextGimmickSeasonId = order.empty() ? 0 : PromisedSeason(*order[0], now + 1);
    player.AfterNextGimmickId = order.size() < 2 ? 0 : order[1]->Id;
    player.AfterNextGimmickSeasonId = order.size() < 2 ? 0 : PromisedSeason(*order[1], now + 2);
    SaveRecord();
}

void GimmickService::UnlockNextGimmick() {
    PlayerEntity& player = Loaded(players_.PlayerEntity, kNoPlayerRow).Value();
    // An empty slot (0) names no gimmick: nothing is recorded as owned for it.
    if (player.NextGimmickId != 0) CreatePlayerGimmick(player.NextGimmickId);
    // From here the taken gimmick is in neither slot, so only its ownership record keeps
    // FirstCandidate from choosing it again. Recording it after the search could bring it back as
    // the after-next one.
    player.NextGimmickId = player.AfterNextGimmickId;
    player.NextGimmickSeasonId = player.AfterNextGimmickSeasonId;
    const ParkourGimmickEntity* candidate = FirstCandidate(player.NextGimmickId, player.AfterNextGimmickId);
    player.AfterNextGimmickId = candidate ? candidate->Id : 0;
    // Counts on from the slot just moved up: if that one is promised for 6 and the candidate's own
    // season has passed, the candidate gets 7.
    player.AfterNextGimmickSeasonId = candidate ? PromisedSeason(*candidate, player.NextGimmickSeasonId + 1) : 0;
    SaveRecord();
}

void GimmickService::UnlockAfterNextGimmick() {
    PlayerEntity& player = Loaded(players_.PlayerEntity, kNoPlayerRow).Value();
    if (player.AfterNextGimmickId != 0) CreatePlayerGimmick(player.AfterNextGimmickId);
    const ParkourGimmickEntity* candidate = FirstCandidate(player.NextGimmickId, player.AfterNextGimmickId);
    // The fallback reads this slot's old season before the assignment replaces it: a slot at 6
    // hands 7 to a candidate whose own season has passed.
    player.AfterNextGimmickSeasonId =
        candidate ? PromisedSeason(*candidate, player.AfterNextGimmickSeasonId + 1) : 0;
    player.AfterNextGimmickId = candidate ? candidate->Id : 0;
    SaveRecord();
}

// ---- Half time --------------------------------------------------------------------------------

const ParkourGimmickEntity* GimmickService::GetGimmickEntity(int32_t id) const {
    for (const ParkourGimmickEntity& gimmick : master_.ParkourGimmickList)
        if (gimmick.Id == id) return &gimmick;
    return nullptr;
}

const ParkourGimmickEntity* GimmickService::GetHalfTimeGimmickEntity(int32_t id) const {
    std::vector<const ParkourGimmickEntity*> released;
    for (const ParkourGimmickEntity& gimmick : master_.ParkourGimmickList) {
        if (!VelUtil::IsUnlock(gimmick)) continue;
        if (gimmick.Id == id) return &gimmick;
        released.push_back(&gimmick);
    }
    // Reached for an unknown id and also for one whose row is not released. With no released
    // gimmick there is nothing to draw, and the result is nullptr.
    return LinqExt::RandomAt(released).value_or(nullptr);
}

GimmickService::Schedule GimmickService::GetSchedule() const {
    const PlayerEntity& player = Loaded(players_.PlayerEntity, kNoPlayerRow).Value();
    return {player.NextGimmickId, player.NextGimmickSeasonId, player.AfterNextGimmickId, player.AfterNextGimmickSeasonId};
}

}  // namespace quill
