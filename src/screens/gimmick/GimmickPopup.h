#pragma once
// GimmickPopup: after a result popup, the schedule of the course gimmicks — a panel for the next
// gimmick with its progress toward its season, and one for the gimmick after it. Each offers an
// early unlock for a rewarded video; a gimmick completed by reaching its season shows its
// completion, then both panels slide out and are rebuilt for the new schedule.
//
//   Init                   CreateAllGimmickPanel(GimmickService::IsAutoComplete, false)
//   Show                   the show animation; the next button fades in after
//                          "delay_show_no_thanks_btn" seconds (the stage flow ends the popup on
//                          its click)
//   CreateAllGimmickPanel  both panels from the player's schedule (the next one's bar from
//                          NextGimmickProgress); isRefresh places them 1000 to the right
//   the refreshes          RefreshNextPanel / RefreshAfterNextPanel start the slide routines
//                          (the touch guard blocks input while the panels move)
//
// The stage flow shows it as one of its result popups (InitResult, ShowResult, and the next
// button nextBtn_, on whose click the flow ends the step).
//
// The panels are made from "BuildIn/Prefabs/UI/NextGimmickPanel" and
// "BuildIn/Prefabs/UI/AfterNextGimmickPanel" (RegisterGimmickTemplates); the popup itself is the
// scene popup "Prefabs/InGame/GimmickPopup" (kGimmickPopupResource).

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "screens/flow/FlowPopups.h"

namespace quill {

class AssetRegistry;
class NextGimmickPanel;
class AfterNextGimmickPanel;
class SceneObject;
class Transform;

inline constexpr const char* kNextGimmickPanelResource = "Prefabs/UI/NextGimmickPanel";
inline constexpr const char* kAfterNextGimmickPanelResource = "Prefabs/UI/AfterNextGimmickPanel";

class GimmickPopup final : public ResultPopup {
    QUILL_COMPONENT(GimmickPopup)
public:
    static constexpr float kSlideSeconds = 0.75f;
    static constexpr float kOffstage = 1000;     // panels slide in from and out to this x

    Ref<SceneObject> touchGuardObj_;                 // nextBtn_ (ResultPopup) declines the offers
    Ref<Transform> nextPanelRoot_;
    Ref<Transform> afterNextPanelRoot_;

    void Init() override;
    void Show(Callback showCB = nullptr) override;
    // What the stage flow calls on its result popups: Init (the order is not needed), Show.
    void InitResult(const StageOrderEntity& /*order*/) override { Init(); }
    void ShowResult() override { Show(); }

    void CreateAllGimmickPanel(bool isComplete, bool isRefresh);
    void CreateAfterNextGimmickPanel(bool isRefresh, bool isComplete);
    void RefreshNextPanel();
    void RefreshAfterNextPanel();
    Routine RefreshNextPanelAnimation();
    Routine RefreshAfterNextPanelAnimation();

    NextGimmickPanel* NextPanel() const;
    AfterNextGimmickPanel* AfterNextPanel() const;
    bool IsTouchGuarded() const;

    void RemapReferences(const RefMap& map) override;

private:
    void SetTouchGuard(bool on);

    Ref<NextGimmickPanel> nextPanel_;
    Ref<AfterNextGimmickPanel> afterNextPanel_;
};

// The popup and its two panels, code-built, at their resource paths (replacing earlier ones).
void RegisterGimmickTemplates(AssetRegistry& registry);

}  // namespace quill
