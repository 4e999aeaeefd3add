/*
 * Works out which stages belong to the season of a given order id, publishes that season to the
 * stage service and lays out its row of cells and arrows. SeasonProgress::Init derives the
 * season's first stage and stage count from the season table, or by extrapolation past its end.
 * GenerateCells then copies the templates, and each SeasonCell styles itself from its status.
 */
#include "screens/home/SeasonProgress.h"

#include "common/GlobalParameter.h"
#include "common/Service.h"
#include "common/VelUtil.h"
#include "master/MasterData.h"
#include "master/ParameterService.h"
#include "master/VelDataManagerModel.h"
#include "master/WordService.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "services/StageService.h"

namespace quill {

// ---- SeasonCell ---------------------------------------------------------------------------

void SeasonCell::Init(int index, StageStatus status, Color color) {
    Text* name = name_.Get();
    if (name != nullptr) {
        // The number is the place within the season, not the order id: the first cell reads
        // "Stage1" even if its order id is 61.
        name->SetText("Stage" + std::to_string(index + 1));
        name->SetColor(color);
    }
    switch (status) {
        case StageStatus::Lock:
            if (CanvasGroup* group = canvas_.Get()) group->SetAlpha(GlobalParameter::SeasonLockAlpha);
            break;
        case StageStatus::Active:
            // Replaces the season colour set above, so the current stage stands out.
            if (name != nullptr)
                name->SetColor(VelUtil::GetColorFromCode(Service::Word().GetWord("stage_progress_now_stage_text_color")));
            break;
        case StageStatus::Clear:
            if (SceneObject* check = check_.Get()) check->SetActive(true);
            break;
    }
}

void SeasonCell::RemapReferences(const RefMap& map) {
    map.Remap(name_);
    map.Remap(check_);
    map.Remap(canvas_);
}

// ---- SeasonProgress -----------------------------------------------------------------------

void SeasonProgress::Init(int32_t orderId) {
    StageService& stage = Service::Stage();
    const int32_t season = stage.GetSeasonId(orderId);
    if (Text* name = seasonName_.Get()) name->SetText("Season " + std::to_string(season));
    stage.NowSeasonId = season;
    const VelDataManagerModel* master = CurrentMasterData();
    // The season name and NowSeasonId are already written here, while the season entity and the
    // last stage number keep their earlier values.
    if (master == nullptr || master->ParkourSeasonList.empty()) return;  // no season table: no bar
    const std::vector<ParkourSeasonEntity>& seasons = master->ParkourSeasonList;

    int32_t first = 0;
    int32_t sum = 0;
    const ParkourSeasonEntity* row = nullptr;
    for (const ParkourSeasonEntity& s : seasons) {
        if (s.Id == season && row == nullptr) row = &s;
        sum += s.SeasonCount;
    }
    int count = 0;
    if (row != nullptr) {
        // Sums by Id, so the order of the rows does not matter. With counts 5 and 8, season 2 gets
        // first = 5 and covers stages 6 to 13.
        for (const ParkourSeasonEntity& s : seasons)
            if (s.Id < season) first += s.SeasonCount;
        count = row->SeasonCount;
    } else {
        // Beyond the table: the colours go round the rows, and every season has the interval.
        const int32_t rows = static_cast<int32_t>(seasons.size());
        // With 5 rows totalling 50 stages and an interval of 10, season 7 takes the colour of row
        // Id 7 % 5 + 1 = 3, and first = 50 + 10 * (7 - 5 - 1) = 60, so it covers stages 61 to 70.
        const int32_t colourId = season % rows + 1;
        for (const ParkourSeasonEntity& s : seasons)
            if (s.Id == colourId) row = &s;
        // Falls back to the last row when the Ids have a gap, so row is never null below.
        if (row == nullptr) row = &seasons.back();
        count = TruncateParam(Service::Param().GetParam("random_season_progress_interval_count"));
        first = sum + count * (season - rows - 1);
    }
    stage.NowParkourStageSeasonEntity = *row;
    stage.CurrentSeasonLastStageNum = first + count;
    const Color color = VelUtil::GetColorFromCode(row->SeasonColor);
    GenerateCells(count, first + 1, orderId, color);
    if (Image* bg = progressBg_.Get()) bg->SetColor(color);
    if (Image* bg = seasonNameBg_.Get()) bg->SetColor(color);
}

StageStatus SeasonProgress::GetStageStatus(int32_t stage, int32_t orderId) {
    if (stage < orderId) return StageStatus::Clear;
    return stage == orderId ? StageStatus::Active : StageStatus::Lock;
}

// Only adds objects and never clears old ones, so a second call appends another season after the
// first.
void SeasonProgress::GenerateCells(int count, int32_t nowSeasonFirstOrderId, int32_t orderId, Color color) {
    Transform* parent = transform_.Get();
    if (parent == nullptr || !cell_) return;
    for (int index = 0; index < count; ++index) {
        const StageStatus status = GetStageStatus(nowSeasonFirstOrderId + index, orderId);
        SceneObject* cell = World::Current().Instantiate(*cell_, parent);
        if (SeasonCell* c = cell->GetComponent<SeasonCell>()) c->Init(index, status, color);
        ++cells_;
        // No arrow follows the last cell: 5 stages give 5 cells and 4 arrows. An arrow is bright
        // only when the stage before it is cleared.
        if (index + 1 == count || !arrow_) continue;
        SceneObject* arrow = World::Current().Instantiate(*arrow_, parent);
        if (CanvasGroup* group = arrow->GetComponent<CanvasGroup>())
            group->SetAlpha(status == StageStatus::Clear ? GlobalParameter::SeasonUnlockAlpha : GlobalParameter::SeasonLockAlpha);
    }
}

// The cell and arrow templates are left out because they stand outside this object's hierarchy.
void SeasonProgress::RemapReferences(const RefMap& map) {
    map.Remap(transform_);
    map.Remap(seasonName_);
    map.Remap(progressBg_);
    map.Remap(seasonNameBg_);
}

}  // namespace quill
