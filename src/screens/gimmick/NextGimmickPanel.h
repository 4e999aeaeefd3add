#pragma once
// NextGimmickPanel: the gimmick popup's panel of the next gimmick — its icon and texts, the
// season it unlocks in, a progress bar toward that season, and an early unlock for a rewarded
// video. A gimmick completed by reaching its season is shown filling its bar to the end.
//
//   Init(gimmick, unlockSeasonNum, progressRate, perRate, isComplete, onComplete)
//       no gimmick, not complete   coming soon
//       no gimmick, complete       the completed gimmick (the last one) fills from 0.7 to 1,
//                                  then shows complete; no refresh follows
//       otherwise                  the gimmick (the completed one when complete) and its season;
//                                  the bar fills after 0.75 s over 0.7 s from the progress
//                                  before the last cleared stage to progressRate (complete: 0.7
//                                  to 1, then complete and onComplete)
//       the unlock button          rewarded video, then UnlockNextGimmick, complete, onComplete
//   DisplayComplete / DisplayComingSoon
//
// NextGimmickProgress computes the bar from the stage number and the seasons (below).

#include <cstdint>
#include <functional>

#include "platform/ui/Image.h"
#include "screens/gimmick/GimmickPanel.h"

namespace quill {

class NextGimmickPanel final : public GimmickPanel {
    QUILL_COMPONENT(NextGimmickPanel)
public:
    static constexpr float kCompleteStart = 0.7f;    // the bar of a completed gimmick starts here
    static constexpr float kFillDelay = 0.75f;
    static constexpr float kFillSeconds = 0.7f;

    Ref<SceneObject> progressBg_;
    Ref<Image> progressBar_;                         // a fill
    Ref<SceneObject> completeProgress_;              // the full bar of a completed gimmick

    void Init(const ParkourGimmickEntity* gimmickEntity, int32_t unlockSeasonNum, float progressRate, float perRate,
              bool isComplete, std::function<void()> onComplete);
    void DisplayComplete();
    void DisplayComingSoon();

    float BarFill() const { return progressBar_ ? progressBar_->FillAmount() : 0.0f; }
    void RemapReferences(const RefMap& map) override;

private:
    void FillBar(float from, float to, std::function<void()> then);
};

struct GimmickProgress {
    float perRate = 0;        // stages from the start of the current season to the unlock season
    float progressRate = 0;   // share of them already cleared
    float startFill = 0;      // the bar before the last cleared stage
};
// stageNum: the player's stage number; nowSeason: the current season; unlockSeason: the next
// gimmick's season; seasonStages: stages per season. An unlock season that is not ahead
// (perRate 0 or less) shows a full bar.
GimmickProgress NextGimmickProgress(int32_t stageNum, int32_t nowSeason, int32_t unlockSeason, int32_t seasonStages);

}  // namespace quill
