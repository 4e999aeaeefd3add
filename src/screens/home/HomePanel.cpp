/*
 * Prepares the home screen for a stage and binds its ways into a round: escape, boosted escape and
 * chase. The boost goes through a rewarded video, the other two through StartRound, and the round
 * begins in their callbacks. Several of these can be pending at once, so each callback first
 * checks that the panel is still active. Leave deactivates it, and so the first start to finish
 * shuts out the rest.
 */
#include "screens/home/HomePanel.h"

#include "common/Service.h"
#include "master/ParameterService.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiStreams.h"
#include "screens/home/HomeStart.h"
#include "screens/home/SeasonProgress.h"
#include "services/ABTestService.h"
#include "services/PlayerService.h"
#include "services/StageService.h"

namespace quill {
namespace {

int ParamInt(const char* key) { return TruncateParam(Service::Param().GetParam(key)); }

}  // namespace

// The start action is copied into each button's handler, since it is not known here which one will
// be used.
void HomePanel::Init(int32_t orderId, std::function<void()> startAction) {
    orderId_ = orderId;
    if (Text* text = stageText_.Get()) text->SetText("STAGE" + std::to_string(orderId));
    ShowShopHint(notiIcon_);
    BindNameField(inputName_);
    BindSkinButton(newSkinBtn_, *this);
    StartPulse();
    BindStart(escapeStartBtn_, StartType::Escape, startAction);

    // The boosted start: a rewarded video, then an escape start with the boost (no interstitial
    // and no start event on this path).
    if (Button* boost = superEscapeBtn_.Get()) {
        const Ref<HomePanel> self(this);
        // No First() here, unlike in BindStart: a player whose video gave no reward can click
        // again.
        ListenerStream(boost, &Button::OnClick)
            .Subscribe([self, startAction] {
                Service::Ad().ShowRewardVideoAd(
                    [self, startAction] {
                        HomePanel* panel = self.Get();
                        if (panel == nullptr || !panel->Owner()->ActiveSelf()) return;
                        // The start type and the boost flag are set before startAction, so the
                        // round it starts can read them.
                        Service::Stage().StartType = StartType::Escape;
                        Service::Stage().IsBoostStart = true;
                        panel->Leave();
                        if (startAction) startAction();
                    },
                    nullptr, [] { Service::Analytics().SendRewardType(RewardType::Boost); });
            })
            .AddTo(*this);
    }

    bool open = true;
    // Chase opens once the stages of the seasons before its own are done. With 10 stages per
    // season and unlock season 3 the limit is 10 * 2 = 20: stage 20 is still locked, stage 21 is
    // open. When the test does not lock chase, it is open from the start.
    if (Service::ABTest().IsLockChase())
        open = Service::Player().CurrentStageNum() >
               ParamInt("random_season_progress_interval_count") * (ParamInt("chase_unlock_season") - 1);
    ActivateChaseBtn(open, startAction);
    if (SeasonProgress* progress = seasonProgress_.Get()) progress->Init(orderId);
}

void HomePanel::ActivateChaseBtn(bool isActive, std::function<void()> startAction) {
    // The start and lock buttons get opposite states, so one of the two is shown; the start
    // handler is bound just in the open case.
    if (Button* chase = chaseStartBtn_.Get()) chase->Owner()->SetActive(isActive);
    if (Button* lock = chaseLockBtn_.Get()) lock->Owner()->SetActive(!isActive);
    if (isActive) {
        BindStart(chaseStartBtn_, StartType::Chase, std::move(startAction));
        return;
    }
    if (Text* text = chaseUnlockSeasonText_.Get())
        text->SetText("Unlock For Season" + std::to_string(ParamInt("chase_unlock_season")));
}

void HomePanel::BindStart(const Ref<Button>& button, StartType type, std::function<void()> startAction) {
    Button* start = button.Get();
    if (start == nullptr) return;
    const Ref<HomePanel> self(this);
    // First() lets a single click through, so an impatient second tap cannot call StartRound again
    // while the first is still under way.
    ListenerStream(start, &Button::OnClick)
        .First()
        .Subscribe([self, type, startAction] {
            HomePanel* panel = self.Get();
            if (panel == nullptr) return;
            // The round does not start at the click but when StartRound calls back, hence the
            // second look at the panel inside.
            StartRound(HomeStartOptions{false, panel->orderId_}, [self, type, startAction] {
                HomePanel* p = self.Get();
                if (p == nullptr || !p->Owner()->ActiveSelf()) return;  // started another way meanwhile
                // Before RunStart, so that the panel is already inactive when the round begins and
                // any other pending callback gives up.
                p->Leave();
                RunStart(type, startAction);
            });
        })
        .AddTo(*this);
}

void HomePanel::StartPulse() {
    Button* boost = superEscapeBtn_.Get();
    if (boost == nullptr) return;
    Transform& transform = *boost->GetTransform();
    // The target is relative to the scale the button has now, so a button laid out at another size
    // pulses in proportion.
    boostBtnAnimSequence_ = Tweens::Scale(transform, transform.LocalScale() * kPulseScale, kPulseSeconds);
    // Loops without end, back and forth, so it runs until Leave kills it.
    boostBtnAnimSequence_.SetLoops(-1, LoopType::Yoyo);
}

void HomePanel::Leave() {
    // Deactivating the panel is not relied on to stop the endless pulse; it is killed explicitly
    // first.
    boostBtnAnimSequence_.Kill();
    Owner()->SetActive(false);
}

// Covers the references to scene parts; the order id and the pulse are set by Init and need no
// remapping.
void HomePanel::RemapReferences(const RefMap& map) {
    map.Remap(stageText_);
    map.Remap(notiIcon_);
    map.Remap(inputName_);
    map.Remap(superEscapeBtn_);
    map.Remap(chaseStartBtn_);
    map.Remap(chaseLockBtn_);
    map.Remap(chaseUnlockSeasonText_);
    map.Remap(escapeStartBtn_);
    map.Remap(seasonProgress_);
    map.Remap(newSkinBtn_);
}

}  // namespace quill
