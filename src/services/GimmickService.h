#pragma once
// GimmickService: the course gimmicks the player owns, and the two scheduled unlocks the gimmick
// screens show - the next gimmick and the one after it, each with the season in which it
// unlocks. A gimmick unlocks when the player's stage number enters its season (the clear flow's
// completion check) or early, after a rewarded video on a gimmick screen.
//
//   owned       CreatePlayerGimmick, GetPlayerGimmickListCount, IsPlayerUnlock,
//               GetPlayerUnlockGimmickList; GetSeasonGimmickList (what reaching a season brings)
//   schedule    InitNextGimmick, UnlockNextGimmick, UnlockAfterNextGimmick,
//               GetSortedLockGimmickList (the unlock order)
//   half time   GetHalfTimeGimmickEntity
//
// The season of a gimmick is the Id of the first season row naming it; a gimmick no season names
// is never scheduled. The schedule lives in the player record's memory-only fields, so every
// launch makes it anew. The current season (s below) is the stage service's NowSeasonId. A
// gimmick whose own season has already been reached when it is scheduled is promised for a later
// one: s + 1 or s + 2 at the first schedule, one season after the slot before it later on.

#include <cstdint>
#include <optional>
#include <vector>

#include "master/entities/ParkourGimmickEntity.h"

namespace quill {

class PlayerDataStore;
class VelDataManagerModel;

class GimmickService {
public:
    // Both must outlive the service.
    GimmickService(VelDataManagerModel& master, PlayerDataStore& players);

    // Set by the clear flow's completion check: the last clear reached the next gimmick's season
    // and unlocked it (the screens show the completion animation), and which gimmick that was.
    bool IsAutoComplete = false;
    std::optional<ParkourGimmickEntity> CompleteGimmickEntity;

    // ---- Owned gimmicks ---------------------------------------------------------------------
    // Records the gimmick as owned unless it already is, and saves the owned list.
    void CreatePlayerGimmick(int32_t gimmickId);
    int32_t GetPlayerGimmickListCount() const;
    bool IsPlayerUnlock(int32_t id) const;
    // Owned gimmicks released for this app version, by Id ascending.
    std::vector<const ParkourGimmickEntity*> GetPlayerUnlockGimmickList() const;
    // The gimmicks a player owns on reaching `season` by playing: the default ones and those
    // the seasons up to it bring (released ones only), by Id ascending. A round of a chosen
    // stage shows these, owned or not.
    std::vector<const ParkourGimmickEntity*> GetSeasonGimmickList(int32_t season) const;

    // ---- Schedule -------------------------------------------------------------------------------
    // Makes the schedule from scratch from the unlock order; saves the player record.
    void InitNextGimmick();
    // Takes the next gimmick, moves the after-next one up and schedules a new after-next; saves.
    void UnlockNextGimmick();
    // Takes the after-next gimmick and schedules a new one; the next one stays. Saves.
    void UnlockAfterNextGimmick();
    // The unlock order: released, scheduled-by-a-season gimmicks not yet owned, by season (stable).
    std::vector<const ParkourGimmickEntity*> GetSortedLockGimmickList() const;

    // The two scheduled unlocks as the player record holds them (zeros for an empty slot).
    struct Schedule {
        int32_t NextGimmickId = 0;
        int32_t NextGimmickSeasonId = 0;
        int32_t AfterNextGimmickId = 0;
        int32_t AfterNextGimmickSeasonId = 0;
    };
    Schedule GetSchedule() const;
    // The gimmick row with this Id (released or not), or nullptr.
    const ParkourGimmickEntity* GetGimmickEntity(int32_t id) const;

    // ---- Half time ------------------------------------------------------------------------------
    // The released gimmick with this Id, else a uniformly drawn released gimmick (owned or not),
    // else nullptr.
    const ParkourGimmickEntity* GetHalfTimeGimmickEntity(int32_t id) const;

private:
    std::optional<int32_t> SeasonOf(const ParkourGimmickEntity& gimmick) const;
    // The first gimmick of the unlock order that is neither `a` nor `b`.
    const ParkourGimmickEntity* FirstCandidate(int32_t a, int32_t b) const;
    // The gimmick's own season when it still lies ahead of the current one, else `fallback`.
    int32_t PromisedSeason(const ParkourGimmickEntity& gimmick, int32_t fallback) const;
    int32_t NowSeasonId() const;
    void SaveRecord();

    VelDataManagerModel& master_;
    PlayerDataStore& players_;
};

}  // namespace quill
