#pragma once
// SeasonProgress: the classic home screen's season bar — the season's name and one cell per
// stage of the season (cleared, current, locked) with arrows between them. Building it tells the
// stage service the season of the stage on show and the last stage of that season.
//
//   Init (orderId)     season, colours, cell count and first stage; writes NowSeasonId,
//                      NowParkourStageSeasonEntity, CurrentSeasonLastStageNum
//   GetStageStatus     Clear before the current stage, Active on it, Lock after it
//   SeasonCell         one stage: "Stage{n}", the season colour, the clear mark, the lock opacity

#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace quill {

enum class StageStatus;

class SeasonCell final : public Component {
    QUILL_COMPONENT(SeasonCell)
public:
    Ref<Text> name_;
    Ref<SceneObject> check_;
    Ref<CanvasGroup> canvas_;

    void Init(int index, StageStatus status, Color color);
    void RemapReferences(const RefMap& map) override;
};

class SeasonProgress final : public Component {
    QUILL_COMPONENT(SeasonProgress)
public:
    Ref<Transform> transform_;                    // parent of the cells
    std::shared_ptr<SceneObject> cell_;           // cell template (a SeasonCell)
    std::shared_ptr<SceneObject> arrow_;          // arrow template (an image)
    Ref<Text> seasonName_;
    Ref<Image> progressBg_;
    Ref<Image> seasonNameBg_;

    void Init(int32_t orderId);
    void GenerateCells(int count, int32_t nowSeasonFirstOrderId, int32_t orderId, Color color);
    static StageStatus GetStageStatus(int32_t stage, int32_t orderId);

    int CellCount() const { return cells_; }
    void RemapReferences(const RefMap& map) override;

private:
    int cells_ = 0;
};

}  // namespace quill
