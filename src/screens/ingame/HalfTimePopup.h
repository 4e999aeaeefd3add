#pragma once
// HalfTimePopup: the popup of the half-time break. The round opens it when the break begins
// (InGameView::ShowHalfTimePopup); it offers two gimmicks of the round's stage order, each for
// a rewarded video (HalfGimmickPanel), and a next button that goes on without one.
//
//   Init           the resume action, the next button, the two panels (SetGimmickUI)
//   SetGimmickUI   the two gimmicks of the order's HalfTimeGimmickIds ("a,b"; a part that is
//                  not a number counts as 1 for the left, 2 for the right panel)
//   Resume         the resume action: the popup and the half-time and gimmick-panel cameras
//                  off, the round resumes (InGamePresenter::SetHalfTime(false)) and one chaser
//                  joins it (CharacterSpawner::CreateNpcChaserOnHalfTime). It runs once per
//                  break; it answers whether it ran now.
//
// The next button shows an interstitial first when "show_ad_before_halftime" is 0, and
// resumes when the ad closes, at once when none is shown, or by the round's escape button when
// the ad never reports back (ShowRoundPopupInterstitial). A video that fails or is cancelled
// leaves the popup open: the next button still goes on.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace quill {

class HalfGimmickPanel;
class SceneObject;

class HalfTimePopup final : public Component {
    QUILL_COMPONENT(HalfTimePopup)
public:
    Ref<Button> nextBtn_;
    Ref<HalfGimmickPanel> leftGimmickPanel_;
    Ref<HalfGimmickPanel> rightGimmickPanel_;

    void Init();
    void SetGimmickUI();
    bool Resume();
    bool HasResumed() const { return resumed_; }

    void RemapReferences(const RefMap& map) override;

private:
    void GoOnWithoutGimmick();

    bool resumed_ = false;
    bool leaving_ = false;      // the next button was pressed
};

// The two gimmick ids of a stage order's HalfTimeGimmickIds: the first two comma-separated
// parts as whole numbers, 1 and 2 for a part that is missing or not a number.
std::pair<int32_t, int32_t> HalfTimeGimmickIds(const std::string& ids);

// The popup's default look under `canvas`, hidden.
Ref<HalfTimePopup> BuildHalfTimePopup(SceneObject& canvas);

}  // namespace quill
