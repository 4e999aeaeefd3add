/*
 * Runs the timed offer to play the round as the chaser in return for a rewarded video. Init arms a
 * countdown that Update drains, and the offer ends in one of two ways: Continue, by button or
 * timeout, keeps the start type, while OnVideoRewarded switches to the chase. Both finish in
 * RunNextAction, which runs the NextAction steps once per Init. The flags running_, continuing_,
 * goneOn_ and videoShown_ keep late clicks and ad callbacks from starting the round twice.
 */
#include "screens/ingame/ChasePopup.h"

#include <algorithm>

#include "common/Service.h"
#include "master/ParameterService.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "screens/UiBuild.h"
#include "screens/ingame/InGamePopups.h"
#include "services/ABTestService.h"
#include "services/PlayerService.h"
#include "services/StageService.h"
#include "round/CharacterPresenter.h"
#include "world/CharacterSpawner.h"

namespace quill {

void ChasePopup::Init() {
    const ParameterService& param = Service::Param();
    countTime_ = param.GetParam("chase_reward_appeal_count_time");
    waitTime_ = param.GetParam("chase_reward_appeal_wait_time");
    gaugeFrom_ = rewardBtnImg_ ? rewardBtnImg_->FillAmount() : 1.0f;
    elapsed_ = 0;
    videoSeconds_ = 0;
    running_ = true;
    continuing_ = goneOn_ = videoShown_ = false;
    const Ref<ChasePopup> self(this);
    // Init empties the list and puts hiding the popup first, so further steps must be added after
    // Init; they then run with the popup already hidden.
    NextAction.clear();
    NextAction.push_back([self] {
        ChasePopup* popup = self.Get();
        if (popup == nullptr) return;
        popup->running_ = false;
        popup->Owner()->SetActive(false);
    });
    if (Button* next = nextBtn_.Get()) {
        // Cleared first so that a repeated Init does not leave two handlers on a button.
        next->OnClick().RemoveAllListeners();
        next->OnClick().AddListener([self] {
            if (ChasePopup* popup = self.Get()) popup->Continue();
        });
    }
    if (Button* reward = rewardBtn_.Get()) {
        reward->OnClick().RemoveAllListeners();
        reward->OnClick().AddListener([self] {
            if (ChasePopup* popup = self.Get()) popup->AskForVideo();
        });
    }
}

void ChasePopup::Update() {
    if (!running_) return;
    if (videoShown_) {
        // The countdown waits while the offer's video is up, for a bounded time.
        videoSeconds_ += Time::UnscaledDeltaTime();
        const bool closed = !Service::Ad().MAXVideoAdInstace.IsShow;
        const double bound = Service::Param().GetParam("reward_video_ad_result_timeout");
        if (!closed && videoSeconds_ < bound) return;
        videoShown_ = false;
    }
    elapsed_ += Time::DeltaTime();
    if (Image* gauge = rewardBtnImg_.Get()) {
        // With a count of 5 and a wait of 2 seconds, the gauge is half its starting fill at 2.5 s,
        // empty at 5 s, and Continue runs at 7 s. A count of 0 empties it at once instead of
        // dividing by zero.
        const double share = countTime_ > 0 ? std::min(1.0, elapsed_ / countTime_) : 1.0;
        gauge->SetFillAmount(gaugeFrom_ * static_cast<float>(1.0 - share));
    }
    if (elapsed_ >= static_cast<double>(countTime_) + waitTime_) Continue();
}

void ChasePopup::Continue() {
    if (continuing_ || goneOn_) return;
    // Set before the ad is requested, so a second click or a reward arriving during the
    // interstitial is ignored.
    continuing_ = true;
    running_ = false;
    const Ref<ChasePopup> self(this);
    const auto next = [self] {
        if (ChasePopup* popup = self.Get()) popup->RunNextAction();
    };
    // The same flag and first-stage test as in StartRound, which leaves the ad to this popup when
    // the offer is due.
    if (Service::ABTest().IsShowInterstitialOnStart() && Service::Player().CurrentStageNum() != 1) {
        ShowRoundPopupInterstitial(InterstitialType::Start, next);
        return;
    }
    next();
}

void ChasePopup::RunNextAction() {
    if (goneOn_) return;
    goneOn_ = true;
    // Iterates over a copy, because a step may change NextAction, for instance by calling Init
    // again, which would invalidate the loop.
    const std::vector<std::function<void()>> steps = NextAction;
    for (const auto& step : steps)
        if (step) step();
}

void ChasePopup::AskForVideo() {
    if (continuing_ || goneOn_ || videoShown_) return;
    const Ref<ChasePopup> self(this);
    // The countdown pauses only once the third callback sets videoShown_, so it keeps running
    // while the video is still being requested and may end the offer first.
    Service::Ad().ShowRewardVideoAd(
        [self] {
            if (ChasePopup* popup = self.Get()) popup->OnVideoRewarded();
        },
        nullptr,
        [self] {
            Service::Analytics().SendRewardType(RewardType::ChaseMode);
            if (ChasePopup* popup = self.Get()) popup->videoShown_ = true;
        });
}

void ChasePopup::OnVideoRewarded() {
    if (continuing_ || goneOn_) return;  // too late: the round is under way as an escaper
    // The start type and the player's role must change before the next steps run, since those
    // steps carry the round on. This path goes straight to RunNextAction, so no interstitial
    // follows the video.
    Service::Stage().StartType = StartType::Chase;
    if (CharacterSpawner* spawner = CharacterSpawner::I()) spawner->ChangePlayerToChaseOnStart();
    RunNextAction();
}

void ChasePopup::RemapReferences(const RefMap& map) {
    map.Remap(nextBtn_);
    map.Remap(rewardBtn_);
    map.Remap(rewardBtnImg_);
}

// ---- The default look -----------------------------------------------------------------------

Ref<ChasePopup> BuildChasePopup(SceneObject& canvas) {
    constexpr Color kDim{0, 0, 0, 0.45f};
    constexpr Color kWindow{0.97f, 0.97f, 0.95f, 1};
    constexpr Color kReward{0.86f, 0.26f, 0.3f, 1};
    constexpr Color kNext{0.55f, 0.56f, 0.6f, 1};
    SceneObject* root = UiBuild::AddStretched(canvas, "ChasePopup")->Owner();
    UiBuild::AddImage(*root, kDim);
    SceneObject* window = UiBuild::AddPanel(*root, "Window", {540, 520}, {0, 40}, kWindow);
    UiBuild::AddLabel(*window, "Title", "PLAY AS THE CHASER?", {500, 60}, {0, 200}, 38)->SetBold(true);
    Text* text = UiBuild::AddLabel(*window, "Description", "Catch every runner before the time runs out.",
                                   {460, 90}, {0, 110}, 26);
    text->SetWrap(true);
    // The component sits on the root, so hiding its owner removes the dimmed backdrop together
    // with the window.
    auto* popup = root->AddComponent<ChasePopup>();
    UiBuild::ButtonParts reward = UiBuild::AddButton(*window, "RewardBtn", "Watch and chase", {320, 100}, {0, -20}, kReward);
    // The gauge: a bar under the button's label that empties as the offer runs out.
    SceneObject* gauge = UiBuild::AddPanel(*reward.button->Owner(), "Gauge", {300, 12}, {0, -38}, {1, 1, 1, 0.9f});
    Image* fill = gauge->GetComponent<Image>();
    fill->SetRaycastTarget(false);
    fill->SetType(ImageType::Filled);
    fill->SetFillMethod(FillMethod::Horizontal);
    fill->SetFillAmount(1);
    popup->rewardBtn_ = reward.button;
    // Despite its name the field holds the gauge bar, not the button's own image; Init reads its
    // fill as the starting level and Update drains it.
    popup->rewardBtnImg_ = fill;
    popup->nextBtn_ = UiBuild::AddButton(*window, "NextBtn", "No thanks", {240, 70}, {0, -170}, kNext).button;
    root->SetActive(false);
    return popup;
}

}  // namespace quill
