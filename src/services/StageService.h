#pragma once
// StageService: which stage-order record and course belong to a stage number, which season a
// stage number falls in, and the state the home screen, the round and the result flow hand to
// each other across reloads of the game scene. None of its fields is saved: a new instance (made
// at every caching of the master data) starts with zeros, false and nothing.
//
//   look-ups   GetStageOrderEntityByPlayerStageNum, GetUnlockStageEntityByOrder,
//              GetUnlockStageEntity, RandomUnlockStageEntity, IsStageOrderIsUnlockRandom
//   seasons    GetSeasonId, GetSeasonStageCount
//   hand-over  the public fields below; ResetNowStage after a clear
//
// Stage numbers past the last stage-order row ("beyond the table") reuse a random row: a copy of
// it with the stage number as its Id and the random-order values of the parameters. The master
// rows themselves are never changed, and the same stage number gives the same reused record for
// the life of the instance. Courses beyond the table come from the random mix.

#include <cstdint>
#include <map>
#include <optional>

#include "master/entities/ParkourBgEntity.h"
#include "master/entities/ParkourSeasonEntity.h"
#include "master/entities/ParkourStageEntity.h"
#include "master/entities/StageOrderEntity.h"

namespace quill {

class VelDataManagerModel;

enum class StartType { Chase = 0, Escape = 1 };
enum class LastPlayerType { None = 0, Chase = 1, Escape = 2 };
enum class LastResultType { Clear = 0, GameOver = 1 };
enum class StageStatus { Lock = 0, Active = 1, Clear = 2 };  // one stage cell of the season bar

class StageService {
public:
    // `master` holds the lists read here and must outlive the service. The player's stage number
    // and the parameters are read through the Service accessors when needed.
    explicit StageService(VelDataManagerModel& master);

    // ---- Hand-over state (written by the screens and the round) -----------------------------
    std::optional<ParkourStageEntity> NowParkourStageEntity;  // course chosen for the current stage; kept across game overs
    std::optional<ParkourSeasonEntity> NowParkourStageSeasonEntity;  // season whose colours the season bar shows
    std::optional<StageOrderEntity> NowStageOrderEntity;      // order record of the current stage
    int32_t NowSeasonId = 0;                                  // season of the current stage number
    int32_t CurrentSeasonLastStageNum = 0;                    // last stage number of that season
    int32_t GameOverCount = 0;                                // game overs since the last clear
    int32_t OverPreparationCount = 0;                         // stages beyond the table before the last one looked up
    bool IsBoostStart = false;                                // started with the boosted escape start
    quill::StartType StartType = quill::StartType::Chase;     // mode chosen for the round
    quill::LastPlayerType LastPlayerType = quill::LastPlayerType::None;  // role in the last finished round
    quill::LastResultType LastResultType = quill::LastResultType::Clear; // outcome of the last finished round
    bool IsPlayAgain = false;                                 // the clear popup's play-again button was used
    bool IsSkipStage = false;                                 // the skip-level video succeeded after a game over
    bool IsAfterClear = false;                                // a skill-gauge addition has just been made
    int32_t PreviousSkillCount = 0;                           // skill gauge before that addition

    // ---- Look-ups -------------------------------------------------------------------------------
    // NowParkourStageEntity = nothing, GameOverCount = 0.
    void ResetNowStage();
    // The order record of a stage number: the first row with that Id, else the reused record
    // (see above). nullptr only when the stage-order list is empty. The pointer stays valid for
    // the life of the service.
    const StageOrderEntity* GetStageOrderEntityByPlayerStageNum(int32_t currentStageNum);
    // The rows of the stage-order table (stage numbers past them reuse a random row).
    const std::vector<StageOrderEntity>& StageOrderRows() const;
    // The order record's course when the record is a row of the table and its course is released;
    // else a random course of the mix (nullptr when none qualifies).
    const ParkourStageEntity* GetUnlockStageEntityByOrder(const StageOrderEntity& order) const;
    // The first course with this Id that is released for this app version, else nullptr.
    const ParkourStageEntity* GetUnlockStageEntity(int32_t stageId) const;
    // A uniformly drawn released course of the random mix, else nullptr.
    const ParkourStageEntity* RandomUnlockStageEntity() const;
    // Whether the course joins the random mix: its first order row lies past the position
    // "random_release_mix_stage_order".
    bool IsStageOrderIsUnlockRandom(const ParkourStageEntity& stage) const;

    // ---- Seasons ----------------------------------------------------------------------------------
    // The season of a stage number: seasons are consecutive blocks of SeasonCount stage numbers;
    // past the table every truncate("random_season_progress_interval_count") stage numbers make
    // one more season after the last row's Id (all one season when that is 0).
    int32_t GetSeasonId(int32_t currentStageNum) const;
    // Stages in the season: its row's SeasonCount, else truncate("random_season_progress_interval_count")
    // (a season past the table).
    int32_t GetSeasonStageCount(int32_t seasonId) const;
    // The background record ("parkour_bg") of a stage order's BgId, or nullptr.
    const ParkourBgEntity* GetBgEntity(int32_t bgId) const;

private:
    bool IsTableRow(const StageOrderEntity& order) const;
    const StageOrderEntity& ReuseRandomRow(int32_t currentStageNum);

    VelDataManagerModel& master_;
    std::map<int32_t, StageOrderEntity> reusedOrders_;  // by stage number; node addresses are stable
};

}  // namespace quill
