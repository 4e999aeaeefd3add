/*
 * Maps a stage number to its order record, its course and its season, using the master tables
 * first and the game parameters once a number lies beyond them. An order record found here is then
 * passed to GetUnlockStageEntityByOrder, which tells table rows from reused ones by Id. Reused
 * records are kept in a map, while the courses of the random mix are drawn anew at each call.
 */
#include "services/StageService.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/LinqExt.h"
#include "common/Service.h"
#include "common/VelUtil.h"
#include "master/ParameterService.h"
#include "master/VelDataManagerModel.h"
#include "services/PlayerService.h"

namespace quill {

StageService::StageService(VelDataManagerModel& master) : master_(master) {}

// Only these two fields are cleared; the order record, the season and the last result stay for the
// screens that follow.
void StageService::ResetNowStage() {
    NowParkourStageEntity.reset();
    GameOverCount = 0;
}

// ---- Stage order ------------------------------------------------------------------------------

const StageOrderEntity* StageService::GetStageOrderEntityByPlayerStageNum(int32_t currentStageNum) {
    const std::vector<StageOrderEntity>& orders = master_.StageOrderList;
    const auto row = std::find_if(orders.begin(), orders.end(),
                                  [&](const StageOrderEntity& order) { return order.Id == currentStageNum; });
    if (row != orders.end()) return &*row;
    if (orders.empty()) return nullptr;
    return &ReuseRandomRow(currentStageNum);
}

// A stage number beyond the table: a copy of a random row, keeping its course, time limit,
// line-up, key, background and half-time gimmicks, with the rewards of the random-order
// parameters. OverPreparationCount counts the stage numbers past the last row before this one,
// so "show_interval_ads_over_preparation_stage" = n shows the interstitial on every n-th stage
// beyond the table, starting with the first (never when it is 0: the remainder is then NaN).
const StageOrderEntity& StageService::ReuseRandomRow(int32_t currentStageNum) {
    // Without this map a second look-up of the same number would draw another row, and pointers
    // handed out earlier would have nothing lasting to point to.
    if (const auto known = reusedOrders_.find(currentStageNum); known != reusedOrders_.end()) return known->second;

    const std::vector<StageOrderEntity>& orders = master_.StageOrderList;
    int32_t lastTableId = 0;
    for (const StageOrderEntity& order : orders) lastTableId = std::max(lastTableId, order.Id);
    // With a last Id of 50, stage 51 gives 0 and stage 53 gives 2. A number missing inside the
    // table, such as 20, gives -31 and is clamped to 0.
    const int64_t pastTable = static_cast<int64_t>(currentStageNum) - lastTableId - 1;
    OverPreparationCount = static_cast<int32_t>(std::clamp<int64_t>(pastTable, 0, INT32_MAX));

    const ParameterService& param = Service::Param();
    // The caller has already returned for an empty list, so there is a row to dereference. The
    // copy keeps the master row unchanged.
    StageOrderEntity reused = *LinqExt::RandomAt(orders);
    reused.Id = currentStageNum;
    reused.Coin = TruncateParam(param.GetParam("random_order_coin"));
    reused.NormalSkinParameter = TruncateParam(param.GetParam("random_order_normal_skin_parameter"));
    reused.ItemParameter = TruncateParam(param.GetParam("random_order_item_parameter"));
    // With an interval of 2, counts 0, 2 and 4 leave no remainder and show the ad, while 1 and 3
    // do not.
    reused.IsShowAds = std::fmod(static_cast<float>(OverPreparationCount),
                                 param.GetParam("show_interval_ads_over_preparation_stage")) == 0.0f;
    reused.SkillParam = TruncateParam(param.GetParam("random_skill_param"));
    return reusedOrders_.emplace(currentStageNum, std::move(reused)).first->second;
}

const std::vector<StageOrderEntity>& StageService::StageOrderRows() const { return master_.StageOrderList; }

bool StageService::IsTableRow(const StageOrderEntity& order) const {
    return std::any_of(master_.StageOrderList.begin(), master_.StageOrderList.end(),
                       [&](const StageOrderEntity& row) { return row.Id == order.Id; });
}

// ---- Courses -----------------------------------------------------------------------------------

const ParkourStageEntity* StageService::GetUnlockStageEntityByOrder(const StageOrderEntity& order) const {
    // A reused record still carries the StageId of the row it was copied from, but its Id is not
    // in the table, so it skips that course and takes a random one.
    if (IsTableRow(order)) {
        if (const ParkourStageEntity* stage = GetUnlockStageEntity(order.StageId)) return stage;
    }
    return RandomUnlockStageEntity();
}

const ParkourStageEntity* StageService::GetUnlockStageEntity(int32_t stageId) const {
    for (const ParkourStageEntity& stage : master_.StageList) {
        if (stage.Id == stageId && VelUtil::IsUnlock(stage)) return &stage;
    }
    return nullptr;
}

const ParkourStageEntity* StageService::RandomUnlockStageEntity() const {
    std::vector<const ParkourStageEntity*> mix;
    for (const ParkourStageEntity& stage : master_.StageList) {
        if (IsStageOrderIsUnlockRandom(stage) && VelUtil::IsUnlock(stage)) mix.push_back(&stage);
    }
    return LinqExt::RandomAt(mix).value_or(nullptr);
}

bool StageService::IsStageOrderIsUnlockRandom(const ParkourStageEntity& stage) const {
    const std::vector<StageOrderEntity>& orders = master_.StageOrderList;
    const auto first = std::find_if(orders.begin(), orders.end(),
                                    [&](const StageOrderEntity& order) { return order.StageId == stage.Id; });
    if (first == orders.end()) return false;
    // Only the first row in list order that uses the course counts. With a parameter of 30, a
    // first row with Id 31 qualifies and one with Id 30 does not.
    return Service::Param().GetParam("random_release_mix_stage_order") < static_cast<float>(first->Id);
}

// ---- Seasons ------------------------------------------------------------------------------------

const ParkourBgEntity* StageService::GetBgEntity(int32_t bgId) const {
    for (const ParkourBgEntity& bg : master_.ParkourBgList)
        if (bg.Id == bgId) return &bg;
    return nullptr;
}

// Adds up the season lengths until they reach the stage number. With lengths 5 and 10, stage 5 is
// in the first season and stage 6 in the second.
int32_t StageService::GetSeasonId(int32_t currentStageNum) const {
    int64_t total = 0;
    for (const ParkourSeasonEntity& season : master_.ParkourSeasonList) {
        total += season.SeasonCount;
        if (total >= currentStageNum) return season.Id;
    }
    // Beyond the season table (or without one: the seasons then start after 0).
    const int64_t lastId = master_.ParkourSeasonList.empty() ? 0 : master_.ParkourSeasonList.back().Id;
    const int64_t perSeason = TruncateParam(Service::Param().GetParam("random_season_progress_interval_count"));
    // With 15 stages in the table, a last Id of 2 and 10 stages per season, stage 16 gives (16 -
    // 15 - 1) / 10 = 0 and so season 3, and stage 26 gives 1 and so season 4.
    const int64_t seasonsPast = perSeason == 0 ? 0 : (currentStageNum - total - 1) / perSeason;
    return static_cast<int32_t>(std::clamp<int64_t>(lastId + seasonsPast + 1, INT32_MIN, INT32_MAX));
}

int32_t StageService::GetSeasonStageCount(int32_t seasonId) const {
    for (const ParkourSeasonEntity& season : master_.ParkourSeasonList)
        if (season.Id == seasonId) return season.SeasonCount;
    return TruncateParam(Service::Param().GetParam("random_season_progress_interval_count"));
}

}  // namespace quill
