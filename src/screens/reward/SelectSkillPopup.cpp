/*
 * Drives a gauge that leads to a slot-machine choice of skill icons. SkillPanel::Init fills the
 * gauge, and a completed fill starts OpenChoiceLater, which activates the popup and calls its
 * Init. There one SpinIcon routine per position runs beside a single StopIcons routine; they share
 * stopped_, which ends each spin, and skillNumList_, which holds the final icons. When the last
 * icon has stopped, armed_ lets Choose accept one tap, close the popup and start the level-up on
 * the player.
 */
#include "screens/reward/SelectSkillPopup.h"

#include <algorithm>
#include <string>

#include "common/GlobalInGameTag.h"
#include "common/ResourcesData.h"
#include "common/Service.h"
#include "common/VelResource.h"
#include "master/ParameterService.h"
#include "monetization/AdService.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "services/PlayerService.h"
#include "services/StageService.h"

namespace quill {
namespace {

constexpr float kEffectBelow = 0.8f;
constexpr float kEffectPitch = -90.0f;

size_t At(IconPosition pos) { return static_cast<size_t>(pos); }

}  // namespace

// ---- SelectSkillPopup --------------------------------------------------------------------------

void SelectSkillPopup::Init() {
    Service::Ad().AutoAdStream.Dispose();
    // With -1 as the last icon, the first draw for a position is accepted whatever it is.
    iconIndex_ = {-1, -1, -1};
    stopped_ = {false, false, false};
    armed_ = false;
    const Ref<SelectSkillPopup> self(this);
    if (Button* no = noThanksBtn_.Get()) {
        no->Owner()->SetActive(false);
        // Clearing first keeps a repeated Init from stacking handlers; listeners added elsewhere
        // are dropped as well.
        no->OnClick().RemoveAllListeners();
        no->OnClick().AddListener([self] {
            if (SelectSkillPopup* popup = self.Get()) popup->Owner()->SetActive(false);
        });
    }
    for (const Ref<Button>& button : buttons_) {
        if (Button* b = button.Get()) {
            b->OnClick().RemoveAllListeners();
            // The buttons can be tapped while the icons spin; Choose ignores that until armed_ is
            // set. It is not told which button was tapped.
            b->OnClick().AddListener([self] {
                if (SelectSkillPopup* popup = self.Get()) popup->Choose();
            });
        }
    }
    // Must come before SetSkillNumList, which could never collect three different picks from fewer
    // icons. armed_ stays false here, so tapping an icon does nothing.
    if (SkillCount() < 3) {                      // nothing to choose from
        for (int pos = 0; pos < 3; ++pos) stopped_[static_cast<size_t>(pos)] = true;
        if (Button* no = noThanksBtn_.Get()) no->Owner()->SetActive(true);
        return;
    }
    for (IconPosition pos : {IconPosition::Left, IconPosition::Center, IconPosition::Right}) {
        ShowIcon(pos, GetNextNum(pos));
        StartRoutine(*this, SpinIcon(pos));
    }
    // The picks must be ready before StopIcons runs, as it reads them by position.
    SetSkillNumList();
    StartRoutine(*this, StopIcons());
}

int SelectSkillPopup::GetNextNum(IconPosition pos) {
    const int count = SkillCount();
    // With a single icon the redraw below would never find a different one and would loop forever.
    if (count <= 1) return 0;
    const int last = iconIndex_[At(pos)];
    int next = Random::Range(0, count);
    while (next == last) next = Random::Range(0, count);
    return next;
}

void SelectSkillPopup::ShowIcon(IconPosition pos, int index) {
    iconIndex_[At(pos)] = index;
    Image* icon = icons_[At(pos)].Get();
    if (icon == nullptr) return;
    const size_t i = static_cast<size_t>(index);
    // The two lists may differ in length, and SkillCount takes the longer. With 2 sprites and 5
    // colours, index 3 sets only the colour and leaves the sprite as it was.
    if (i < iconSprites_.size() && iconSprites_[i]) icon->SetSprite(iconSprites_[i]);
    if (i < iconColors_.size()) icon->SetColor(iconColors_[i]);
}

Routine SelectSkillPopup::SpinIcon(IconPosition pos) {
    while (!stopped_[At(pos)]) {
        co_await WaitForSeconds(kSpinStepSeconds);
        // StopIcons may have stopped this position during the wait; without a second check the
        // spin would overwrite the final icon.
        if (stopped_[At(pos)]) break;
        ShowIcon(pos, GetNextNum(pos));
    }
}

// Draws until three different numbers are held: draws of 4, 4, 0 and 2 give 4, 0, 2.
void SelectSkillPopup::SetSkillNumList() {
    skillNumList_.clear();
    while (skillNumList_.size() < 3) {
        const int pick = Random::Range(0, SkillCount());
        if (std::find(skillNumList_.begin(), skillNumList_.end(), pick) == skillNumList_.end()) skillNumList_.push_back(pick);
    }
}

Routine SelectSkillPopup::StopIcons() {
    float waited = 0;
    for (IconPosition pos : {IconPosition::Left, IconPosition::Center, IconPosition::Right}) {
        const float at = kFirstStopSeconds + kStopIntervalSeconds * static_cast<float>(At(pos));
        // The stop times count from the start, so only the difference is waited: 1.5 s, then 0.5 s
        // and 0.5 s.
        co_await WaitForSeconds(at - waited);
        waited = at;
        // Set before the final icon is shown, so that the spin routine cannot draw over it
        // afterwards.
        stopped_[At(pos)] = true;
        ShowIcon(pos, skillNumList_[At(pos)]);
        if (Button* button = buttons_[At(pos)].Get()) SetScaleAnimation(*button->GetTransform());
    }
    SetBtnEvents();
}

void SelectSkillPopup::SetScaleAnimation(Transform& target) {
    // The current scale is taken as the resting one, so a pulse should not start on a target that
    // is still pulsing.
    const Vector3 former = target.LocalScale();
    Sequence pulse = Tweens::NewSequence();
    pulse.Append(Tweens::Scale(target, former * kPulseScale, kPulseUpSeconds));
    pulse.Append(Tweens::Scale(target, former, kPulseDownSeconds));
}

void SelectSkillPopup::SetBtnEvents() {
    if (Button* no = noThanksBtn_.Get()) no->Owner()->SetActive(true);
    armed_ = true;
}

void SelectSkillPopup::Choose() {
    if (!armed_) return;
    // Disarmed first, so a further tap cannot play the effect again before the next round.
    armed_ = false;
    Owner()->SetActive(false);
    MakeLevelupEffect();
}

void SelectSkillPopup::MakeLevelupEffect() {
    SceneObject* player = FindWithTag(GlobalInGameTag::Player);
    if (player == nullptr) return;
    Animator* animator = player->GetComponentInChildren<Animator>();
    // The animator and the effect are independent: if either is missing, the other still plays.
    if (animator != nullptr) animator->Play("Idle");
    const SceneObject* effect = VelResource::LoadTemplate(std::string(ResourcesData::Effect) + "/LevelupEffect");
    if (effect != nullptr) {
        const Vector3 at = player->GetTransform()->Position() - Vector3{0, kEffectBelow, 0};
        World::Current().Instantiate(*effect, at, Quaternion::Euler({kEffectPitch, 0, 0}));
    }
    // The popup is inactive now, so the state one frame later is played by a timed call
    // linked to the player's animator.
    if (animator != nullptr) {
        const Ref<Animator> next(animator);
        Tweens::DelayedCall(0.0f, [next] {
            if (Animator* a = next.Get()) a->Play("Levelup");
        }).SetLink(animator);
    }
}

void SelectSkillPopup::RemapReferences(const RefMap& map) {
    map.Remap(noThanksBtn_);
    for (Ref<Button>& button : buttons_) map.Remap(button);
    for (Ref<Image>& icon : icons_) map.Remap(icon);
}

// ---- SkillPanel --------------------------------------------------------------------------------

void SkillPanel::Init() {
    const int32_t n = TruncateParam(Service::Param().GetParam("skill_need_param_count"));
    const int32_t g = Service::Player().SkillParamCount();
    // A need of 0 or less gives an empty gauge instead of a division by zero. With n = 5, a count
    // of 4 gives 0.8.
    const auto share = [n](int32_t count) { return n > 0 ? static_cast<float>(count) / static_cast<float>(n) : 0.0f; };
    Image* progress = progress_.Get();
    StageService& stage = Service::Stage();
    if (!stage.IsAfterClear) {
        if (progress != nullptr) progress->SetFillAmount(share(g));
        return;
    }
    // Clears the flag in the service itself, so a later Init shows the gauge without the
    // animation.
    stage.IsAfterClear = false;
    const bool complete = g == 0;
    if (SceneObject* guard = touchGuard_.Get()) guard->SetActive(complete);
    if (progress == nullptr) return;
    progress->SetFillAmount(share(stage.PreviousSkillCount));
    const Ref<SkillPanel> self(this);
    // On a wrap the count is 0, and share(0) would run the gauge backwards; the target is
    // therefore 1. With n = 5 and a former count of 4 it runs from 0.8 to 1.
    fill_ = Tweens::Fill(*progress, complete ? 1.0f : share(g), kFillSeconds).SetEase(Ease::Linear);
    if (complete) {
        fill_.OnComplete([self] {
            if (SkillPanel* panel = self.Get()) StartRoutine(*panel, panel->OpenChoiceLater());
        });
    }
}

Routine SkillPanel::OpenChoiceLater() {
    co_await WaitForSeconds(kOpenDelaySeconds);
    if (SelectSkillPopup* popup = selectSkillPopup_.Get()) {
        popup->Owner()->SetActive(true);
        popup->Init();
    }
    // Lowered even when there is no popup to open, so input does not stay blocked.
    if (SceneObject* guard = touchGuard_.Get()) guard->SetActive(false);
}

void SkillPanel::RemapReferences(const RefMap& map) {
    map.Remap(progress_);
    map.Remap(selectSkillPopup_);
    map.Remap(touchGuard_);
}

}  // namespace quill
