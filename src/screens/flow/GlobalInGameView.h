#pragma once
// GlobalInGameView: the screens of the stage play flow — the classic or the new home panel, the
// round's on-screen controls, the result popups the flow activates (clear, game over, gimmick),
// the reward popups it creates through the popup manager, and the escape button of an
// interstitial that never reports back.
//
//   home        Init (orderId, startAction): the classic or the new home panel
//   popup steps ShowClearPopup / ShowGameOverPopup / ShowGimmickPopup / ShowNormalSkinPopup /
//               ShowItemPopup / ShowTreasurePopup: routines that end when the popup is done, or
//               at once when it is not due
//   the rest    ShowReviewPopup, DisableInGamePanel, SetInterstitialCancelEvent
//   record      OnPopupShown: the name of each popup as it opens (the round report lists them)
//
// The popups are reached only through the ResultPopup and RewardPopup bases (FlowPopups.h).

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "screens/Popup.h"
#include "screens/flow/FlowPopups.h"
#include "screens/home/HomePanel.h"
#include "screens/home/NewHomePanel.h"

namespace quill {

struct SkinEntity;
struct StageOrderEntity;

class GlobalInGameView final : public Component {
    QUILL_COMPONENT(GlobalInGameView)
public:
    static constexpr float kSlideSeconds = 0.7f;
    static constexpr float kSlideDistance = 1000;

    // ---- Parts (set by the scene) ------------------------------------------------------------
    Ref<ResultPopup> clearPopup_;
    Ref<ResultPopup> gameOverPopup_;
    Ref<ResultPopup> gimmickPopup_;
    Ref<HomePanel> homePanel_;
    Ref<NewHomePanel> newHomePanel_;
    Ref<SceneObject> inGamePanel_;              // root of the round's on-screen controls
    Ref<Button> interstitialEscapeButton_;      // leaves an interstitial that never reports back

    // ---- Home --------------------------------------------------------------------------------
    void Init(int32_t orderId, std::function<void()> startAction);

    // ---- Popup steps -------------------------------------------------------------------------
    Routine ShowClearPopup(StageOrderEntity order);
    Routine ShowGameOverPopup(StageOrderEntity order);
    Routine ShowGimmickPopup();
    Routine ShowNormalSkinPopup();
    Routine ShowItemPopup();
    Routine ShowTreasurePopup();

    void ShowReviewPopup();
    void DisableInGamePanel();
    // Makes `callback` the escape button's only click action.
    void SetInterstitialCancelEvent(std::function<void()> callback);
    void SetInterstitialEscapeButtonActive(bool active);

    std::function<void(const std::string& popup)> OnPopupShown;

    void RemapReferences(const RefMap& map) override;

private:
    using Done = std::shared_ptr<bool>;
    void Record(const std::string& popup) const;
    static ResultPopup* Activate(const Ref<ResultPopup>& popup);
    void SlideOutResultPopups();
    // Creates a managed reward popup; nullptr when the popup manager or the resource is missing.
    RewardPopup* CreateReward(Popup popup, const SkinEntity* skin, const char* name, const Done& done);
};

}  // namespace quill
