/*
 * Works out how far the player has come toward the next gimmick's season and drives the panel that
 * shows it. Init chooses between coming soon, a completed gimmick and one still ahead, then starts
 * a single bar fill. The end of a completion fill or a watched video leads to DisplayComplete.
 * Both can come after the panel is gone, so their callbacks hold a Ref and test it before touching
 * the panel.
 */
#include "screens/gimmick/NextGimmickPanel.h"

#include <cmath>

#include "common/Service.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "services/GimmickService.h"

namespace quill {

// Example: stage 13, 10 stages per season, season 2 now and unlock in season 4. Cleared in this
// season is 12 mod 10 = 2, perRate is 10 * 2 = 20, progressRate 0.1 and startFill 0.05.
GimmickProgress NextGimmickProgress(int32_t stageNum, int32_t nowSeason, int32_t unlockSeason, int32_t seasonStages) {
    GimmickProgress progress;
    const float n = static_cast<float>(seasonStages);
    const float cleared = n != 0 ? std::fmod(static_cast<float>(stageNum - 1), n) : 0.0f;
    progress.perRate = n * static_cast<float>(unlockSeason - nowSeason);
    // Must come before the divisions below; it also catches zero stages per season, where perRate
    // is 0.
    if (progress.perRate <= 0) {
        progress.progressRate = progress.startFill = 1;
        return progress;
    }
    progress.progressRate = cleared / progress.perRate;
    progress.startFill = progress.progressRate - 1 / progress.perRate;
    return progress;
}

void NextGimmickPanel::Init(const ParkourGimmickEntity* gimmickEntity, int32_t unlockSeasonNum, float progressRate,
                            float perRate, bool isComplete, std::function<void()> onComplete) {
    GimmickService& gimmicks = Service::Gimmick();
    const ParkourGimmickEntity* completed = gimmicks.CompleteGimmickEntity ? &*gimmicks.CompleteGimmickEntity : nullptr;
    SetShown(comingSoonText_.Get(), false);
    SetShown(completeButton_.Get(), false);
    // Coming soon needs both: no next gimmick and no completed one to present.
    if (gimmickEntity == nullptr && (!isComplete || completed == nullptr)) {
        DisplayComingSoon();
        return;
    }
    const Ref<NextGimmickPanel> self(this);
    if (gimmickEntity == nullptr) {
        // The completed gimmick was the last one: it fills up, and nothing comes after it.
        ShowGimmick(*completed, true);
        SetShown(seasonText_.Get(), false);
        SetShown(unlockButton_.Get(), false);
        FillBar(kCompleteStart, 1, [self] {
            if (NextGimmickPanel* panel = self.Get()) panel->DisplayComplete();
            Service::Gimmick().IsAutoComplete = false;
        });
        return;
    }
    ShowGimmick(isComplete && completed != nullptr ? *completed : *gimmickEntity, true);
    SetSeasonText(unlockSeasonNum);
    if (isComplete) {
        SetShown(unlockButton_.Get(), false);
        FillBar(kCompleteStart, 1, [self, onComplete] {
            NextGimmickPanel* panel = self.Get();
            if (panel == nullptr) return;
            panel->DisplayComplete();
            // Cleared before onComplete, so whatever that rebuilds no longer finds a completion
            // pending.
            Service::Gimmick().IsAutoComplete = false;
            if (onComplete) onComplete();
        });
        return;
    }
    // Replays the step of the last cleared stage: with a rate of 0.1 and perRate 20 the bar runs
    // from 0.05 to 0.1.
    FillBar(progressRate - 1 / perRate, progressRate, nullptr);
    SetShown(unlockButton_.Get(), true);
    BindUnlockVideo(RewardType::NextGimmick, [self, onComplete] {
        // The unlock does not depend on the panel, so the reward is granted even if the popup has
        // closed during the video.
        Service::Gimmick().UnlockNextGimmick();
        if (NextGimmickPanel* panel = self.Get()) panel->DisplayComplete();
        if (onComplete) onComplete();
    });
}

void NextGimmickPanel::FillBar(float from, float to, std::function<void()> then) {
    Image* bar = progressBar_.Get();
    // Without a bar the follow-up still runs, at once, so the completion is not lost.
    if (bar == nullptr) {
        if (then) then();
        return;
    }
    // Set before the tween so that the bar already stands at its start value during the delay.
    bar->SetFillAmount(from);
    Tween fill = Tweens::Fill(*bar, to, kFillSeconds).SetDelay(kFillDelay).SetEase(Ease::Linear);
    if (then) fill.OnComplete(std::move(then));
}

void NextGimmickPanel::DisplayComplete() {
    SetShown(progressBar_.Get(), false);
    SetShown(unlockButton_.Get(), false);
    SetShown(seasonText_.Get(), false);
    if (SceneObject* full = completeProgress_.Get()) full->SetActive(true);
    SetShown(completeButton_.Get(), true);
}

void NextGimmickPanel::DisplayComingSoon() {
    // The fill and the full bar are children of this back and vanish with it.
    if (SceneObject* bg = progressBg_.Get()) bg->SetActive(false);
    SetShown(gimmickName_.Get(), false);
    SetShown(gimmickDesc_.Get(), false);
    SetShown(progressBar_.Get(), false);
    SetShown(unlockButton_.Get(), false);
    SetShown(seasonText_.Get(), false);
    SetShown(comingSoonText_.Get(), true);
}

void NextGimmickPanel::RemapReferences(const RefMap& map) {
    // The base remaps the shared parts; a new Ref field of this class needs its own line below.
    GimmickPanel::RemapReferences(map);
    map.Remap(progressBg_);
    map.Remap(progressBar_);
    map.Remap(completeProgress_);
}

}  // namespace quill
