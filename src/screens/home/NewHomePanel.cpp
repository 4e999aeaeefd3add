/*
 * Fills in and animates the new home screen and turns its start click into an escape round. Init
 * binds the shared parts through the HomeStart functions, starts the pulse and opens at most one
 * extra panel. The click goes through StartRound, possibly behind an ad, before the panel hides
 * itself and RunStart launches the round.
 */
#include "screens/home/NewHomePanel.h"

#include "common/Service.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiStreams.h"
#include "screens/home/EnhancePanel.h"
#include "screens/home/HomeStart.h"
#include "services/ABTestService.h"
#include "services/PlayerService.h"
#include "services/StageService.h"

namespace quill {

void NewHomePanel::Init(std::function<void()> startAction) {
    ShowShopHint(notiIcon_);
    BindNameField(inputName_);
    if (Text* stage = stageText_.Get()) {
        const bool shown = Service::ABTest().IsHomeStageText();
        stage->Owner()->SetActive(shown);
        if (shown) stage->SetText("STAGE " + std::to_string(Service::Player().CurrentStageNum()));
    }
    BindSkinButton(skinBtn_, *this);
    if (Button* start = startBtn_.Get()) {
        const Ref<NewHomePanel> self(this);
        ListenerStream(start, &Button::OnClick)
            .First()
            .Subscribe([self, startAction] {
                // Read at the click rather than in Init, so the event carries the order current at
                // that moment; 0 stands for no order.
                const int32_t orderId = Service::Stage().NowStageOrderEntity ? Service::Stage().NowStageOrderEntity->Id : 0;
                StartRound(HomeStartOptions{true, orderId}, [self, startAction] {
                    NewHomePanel* panel = self.Get();
                    // An ad may finish after the panel is destroyed, hence the weak check. The
                    // active test also makes a repeated callback harmless: the first one hides the
                    // panel, so startAction cannot run twice.
                    if (panel == nullptr || !panel->Owner()->ActiveSelf()) return;
                    panel->Owner()->SetActive(false);
                    RunStart(StartType::Escape, startAction);
                });
            })
            .AddTo(*this);
    }
    PulseStartText();
    // The enhancement flag wins when both flags are on.
    if (Service::ABTest().IsEnhance()) {
        if (EnhancePanel* enhance = enhancePanel_.Get()) {
            enhance->Owner()->SetActive(true);
            enhance->Init();
        }
    } else if (Service::ABTest().IsSelectSkill()) {
        if (HomeSkillPanel* skill = skillPanel_.Get()) {
            skill->Owner()->SetActive(true);
            skill->Init();
        }
    }
}

void NewHomePanel::PulseStartText() {
    Text* text = startText_.Get();
    if (text == nullptr) return;
    if (auto* group = text->Owner()->GetComponent<CanvasGroup>()) {
        const Ref<CanvasGroup> target(group);
        // Fade and scale share 0.6 seconds per leg, so they move in step: down to 0.3 opacity and
        // 0.9 size, then back, 1.2 seconds a cycle.
        fade_ = Tweens::To([target] { return target ? target->Alpha() : 1.0f; },
                   [target](float a) {
                       if (CanvasGroup* g = target.Get()) g->SetAlpha(a);
                   },
                   kStartTextAlpha, kStartTextSeconds);
        fade_.SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetLink(group);
    }
    pulse_ = Tweens::Scale(*text->GetTransform(), kStartTextScale, kStartTextSeconds);
    pulse_.SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void NewHomePanel::RemapReferences(const RefMap& map) {
    map.Remap(notiIcon_);
    map.Remap(startBtn_);
    map.Remap(skinBtn_);
    map.Remap(startText_);
    map.Remap(inputName_);
    map.Remap(enhancePanel_);
    map.Remap(skillPanel_);
    map.Remap(stageText_);
}

}  // namespace quill
