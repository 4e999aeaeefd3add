/*
 * Runs the popups around a stage as coroutine steps. A step ends at once when its popup is not due
 * or cannot be obtained; otherwise it wires the buttons, shows the popup and waits. A shared bool
 * carries the end of the step: click handlers or the popup's hide event set it, and WaitDone
 * suspends until it is true. Result popups already sit in the scene and are switched on, while
 * reward popups come from the popup manager through CreateReward and end by hiding. Handlers can
 * outlive a step, so they hold the flag by shared_ptr and reward popups by Ref.
 */
#include "screens/flow/GlobalInGameView.h"

#include <memory>

#include "common/GlobalSoundName.h"
#include "common/Service.h"
#include "common/VelAudioManager.h"
#include "common/VelVibrateManager.h"
#include "master/ParameterService.h"
#include "master/entities/SkinEntity.h"
#include "master/entities/StageOrderEntity.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "screens/VelPopupManager.h"
#include "screens/flow/FlowPopups.h"
#include "screens/home/HomePanel.h"
#include "screens/home/NewHomePanel.h"
#include "services/ABTestService.h"
#include "services/GimmickService.h"
#include "services/PlayerService.h"
#include "services/ReviewService.h"
#include "services/SkinService.h"
#include "services/StageService.h"
#include "world/CameraManager.h"

namespace quill {
namespace {

// Parameters used as a gauge step or compared with 1 go through here, because % and == need a
// whole number.
int ParamInt(const char* key) { return TruncateParam(Service::Param().GetParam(key)); }

void VibrateMedium() {
    if (VelVibrateManager* vibrate = VelVibrateManager::I()) vibrate->PlayVibrate(VibrateType::Medium);
}

// Adds to the button's listeners without replacing them, and accepts an empty Ref. The action
// stays with the button after the calling routine has moved on, so it must not capture the
// routine's locals by reference.
void OnClick(const Ref<Button>& button, std::function<void()> action) {
    if (Button* b = button.Get()) b->OnClick().AddListener(std::move(action));
}

// The gauge shows its popup when it is a whole multiple of the step (with a step of 0: only
// while the gauge is 0).
bool IsGaugeDue(int32_t gauge, int step) { return step != 0 ? gauge % step == 0 : gauge == 0; }

// Takes the flag by value so that the coroutine frame shares its ownership; a reference could
// dangle while the routine is suspended. The wait object is a named local so that it too lives in
// the frame until the routine resumes.
Routine WaitDone(std::shared_ptr<bool> done) {
    WaitForCondition wait = WaitUntil([done] { return *done; });
    co_await wait;
}

// The dimmed backdrop of a popup ("Bg"), if it has one.
SceneObject* Backdrop(SceneObject& popup) {
    Transform* bg = popup.GetTransform()->Find("Bg");
    return bg != nullptr ? bg->Owner() : nullptr;
}

}  // namespace

// ---- Home ---------------------------------------------------------------------------------

void GlobalInGameView::Init(int32_t orderId, std::function<void()> startAction) {
    // The round's controls come up with the round (its view's Init).
    if (SceneObject* panel = inGamePanel_.Get()) panel->SetActive(false);
    if (VelAudioManager* audio = AudioManager::I()) audio->PlayBgm(GlobalBGMName::Home);
    // Just one home panel is initialised and receives startAction, which is moved into it. The
    // return below keeps the classic branch from falling into the other one with an emptied
    // action.
    if (!Service::ABTest().IsNewHomeUI()) {
        if (NewHomePanel* panel = newHomePanel_.Get()) panel->Owner()->SetActive(false);
        if (HomePanel* panel = homePanel_.Get()) {
            panel->Owner()->SetActive(true);
            panel->Init(orderId, std::move(startAction));
        }
        return;
    }
    if (HomePanel* panel = homePanel_.Get()) panel->Owner()->SetActive(false);
    if (NewHomePanel* panel = newHomePanel_.Get()) {
        panel->Owner()->SetActive(true);
        panel->Init(std::move(startAction));
    }
}

// ---- Result popups ------------------------------------------------------------------------

ResultPopup* GlobalInGameView::Activate(const Ref<ResultPopup>& popup) {
    // A null result tells the calling step to end without waiting, since no button could ever set
    // its flag.
    ResultPopup* shown = popup.Get();
    if (shown != nullptr) shown->Owner()->SetActive(true);
    return shown;
}

// The order is taken by value because the routine stays suspended until a click, and by then a
// caller's object may be gone; the copy lives in the coroutine frame.
Routine GlobalInGameView::ShowClearPopup(StageOrderEntity order) {
    ResultPopup* popup = Activate(clearPopup_);
    if (popup == nullptr) co_return;
    Record("ClearPopup");
    const Done done = std::make_shared<bool>(false);
    popup->InitResult(order);
    if (Service::ABTest().IsNewResultUI()) {
        OnClick(popup->newNextBtn_, [done] { *done = true; });
        OnClick(popup->newPlayAgainBtn_, [done, orderId = order.Id] {
            // Next or an earlier click may already have ended the step. Without this check a
            // second click would step the stage number down again.
            if (*done) return;
            // The cleared stage is played again; what the clear credited stays credited.
            Service::Player().DecreaseCurrentStageNum();
            Service::Analytics().SendPlayAgain(orderId);
            Service::Stage().IsPlayAgain = true;
            *done = true;
        });
    } else {
        OnClick(popup->nextBtn_, [done] { *done = true; });
    }
    popup->ShowResult();
    if (VelPopupManager* popups = VelPopupManager::I()) {
        popups->ShowWallet();
        popups->ShowKey(Service::Player().Key());
    }
    co_await WaitDone(done);
}

Routine GlobalInGameView::ShowGameOverPopup(StageOrderEntity order) {
    ResultPopup* popup = Activate(gameOverPopup_);
    if (popup == nullptr) co_return;
    Record("GameOverPopup");
    const Done done = std::make_shared<bool>(false);
    popup->InitResult(order);
    if (Service::ABTest().IsNewResultUI()) {
        OnClick(popup->newPlayAgainBtn_, [done] { *done = true; });
        // A failed or skipped video leaves the popup open.
        OnClick(popup->newSkipLevelBtn_, [done] {
            VibrateMedium();
            Service::Ad().ShowRewardVideoAd([done] {
                // The reward can arrive after Play Again has already ended the step; the stage
                // must then not be skipped as well.
                if (*done) return;
                Service::Stage().IsSkipStage = true;
                Service::Player().InCreaseCurrentStageNum();
                *done = true;
            });
        });
    } else {
        OnClick(popup->nextBtn_, [done] { *done = true; });
    }
    popup->ShowResult();
    co_await WaitDone(done);
}

void GlobalInGameView::SlideOutResultPopups() {
    // Inactive popups are passed over, so after a clear only the clear popup moves, and after a
    // failure only the game over popup.
    for (const Ref<ResultPopup>& shown : {clearPopup_, gameOverPopup_}) {
        ResultPopup* popup = shown.Get();
        if (popup == nullptr || !popup->Owner()->ActiveSelf()) continue;
        SceneObject* object = popup->Owner();
        // The popup that slides in brings a backdrop that stays still; this one's would slide away
        // with it and leave an undimmed band between the two.
        SceneObject* backdrop = Backdrop(*object);
        if (backdrop != nullptr) backdrop->SetActive(false);
        // The target is an absolute local x of -1000, not an offset from where the popup stands.
        Tween slide = Tweens::LocalMoveX(*object->GetTransform(), -kSlideDistance, kSlideSeconds);
        slide.SetLink(object);
        const Ref<SceneObject> target(object);
        const Ref<SceneObject> dim(backdrop);
        // Once off the screen the popup is switched off, and only then does its backdrop come back
        // on, so the backdrop is ready for the next showing without being seen now. Both are held
        // by Ref because either may be destroyed during the 0.7 seconds.
        slide.OnComplete([target, dim] {
            if (SceneObject* o = target.Get()) o->SetActive(false);
            if (SceneObject* d = dim.Get()) d->SetActive(true);
        });
    }
}

Routine GlobalInGameView::ShowGimmickPopup() {
    const ABTestService& flags = Service::ABTest();
    if (flags.IsHalfTime() || flags.IsNewHomeUI()) co_return;
    // With no next gimmick (id 0) the popup is still due if a gimmick has just completed by
    // itself, because the completed state has to be shown.
    if (Service::Player().NextGimmickId() == 0 && !Service::Gimmick().IsAutoComplete) co_return;
    ResultPopup* popup = gimmickPopup_.Get();
    if (popup == nullptr) co_return;
    Record("GimmickPopup");
    if (CameraManager* cameras = CameraManager::I())
        if (SceneObject* cam = cameras->GimmickPanelCam.Get()) cam->SetActive(true);
    // The old popup starts to leave in the same frame as the new one starts to enter, over the
    // same distance and time, so the two travel together.
    SlideOutResultPopups();
    Transform& transform = *popup->GetTransform();
    // The resting place is read before the shift because it is the slide's target. With home.x 0
    // the popup starts at 1000 and ends at 0; its backdrop starts at local -1000, so halfway they
    // are at 500 and -500 and the backdrop still stands at 0 on the canvas.
    const Vector3 home = transform.LocalPosition();
    transform.SetLocalPosition({home.x + kSlideDistance, home.y, home.z});
    popup->Owner()->SetActive(true);
    Tweens::LocalMoveX(transform, home.x, kSlideSeconds).SetLink(popup->Owner());
    // Its backdrop moves against it by the same amount with the same ease, so it stays on the
    // screen while the window slides in.
    if (SceneObject* backdrop = Backdrop(*popup->Owner())) {
        Transform& bg = *backdrop->GetTransform();
        const Vector3 bgHome = bg.LocalPosition();
        bg.SetLocalPosition({bgHome.x - kSlideDistance, bgHome.y, bgHome.z});
        Tweens::LocalMoveX(bg, bgHome.x, kSlideSeconds).SetLink(backdrop);
    }

    const Done done = std::make_shared<bool>(false);
    // No stage order belongs to this popup, so the shared ResultPopup interface gets a default
    // record.
    popup->InitResult(StageOrderEntity{});
    OnClick(popup->nextBtn_, [done] { *done = true; });
    popup->ShowResult();
    co_await WaitDone(done);
}

// ---- Reward popups ------------------------------------------------------------------------

RewardPopup* GlobalInGameView::CreateReward(Popup id, const SkinEntity* skin, const char* name, const Done& done) {
    // On a null return nothing has been recorded and nothing will ever set `done`, so the caller
    // must leave without waiting. `skin` may itself be null: the treasure step passes it on
    // unchecked.
    VelPopupManager* popups = VelPopupManager::I();
    RewardPopup* popup = popups != nullptr ? popups->Create<RewardPopup>(id) : nullptr;
    if (popup == nullptr) return nullptr;
    Record(name);
    // Closed or granted, the step ends once the popup has hidden.
    popup->OnHide().Subscribe([done](auto) { *done = true; }).AddTo(*this);
    popup->InitReward(skin);
    popup->Show();
    return popup;
}

namespace {

// The grant of a skin or item popup: recorded as owned and equipped, then the reveal, then the
// popup hides (which ends the step).
void Grant(RewardPopup& popup, const SkinEntity& skin, bool isItem, Button* used) {
    // Ownership and equipment are set before the reveal starts, so the grant does not depend on
    // the animation reaching its end.
    Service::Skin().CreatePlayerSkin(skin.Id);
    if (isItem)
        Service::Player().SetPlayerItemId(skin.Id);
    else
        Service::Player().SetPlayerSkinId(skin.Id);
    // The used button and the close button go away for the length of the reveal, so that the
    // player can neither claim twice nor close the popup early.
    if (used != nullptr) used->Owner()->SetActive(false);
    if (Button* close = popup.closeBtn_.Get()) close->Owner()->SetActive(false);
    const Ref<RewardPopup> self(&popup);
    popup.ShowAnimation([self] {
        if (RewardPopup* p = self.Get()) p->Hide();
    });
}

}  // namespace

Routine GlobalInGameView::ShowNormalSkinPopup() {
    const SkinEntity* skin = Service::Skin().GetGachaSkin(SkinType::Normal);
    if (skin == nullptr) co_return;
    // With a step of 5, a gauge of 10 is due and 12 is not. A gauge of 0 is due whatever the step
    // is.
    if (!IsGaugeDue(Service::Player().PlayerNormalSkinParamCount(), ParamInt("show_normal_skin_popup_by_gift_param")))
        co_return;
    const Done done = std::make_shared<bool>(false);
    RewardPopup* popup = CreateReward(Popup::NormalSkinPopup, skin, "NormalSkinPopup", done);
    if (popup == nullptr) co_return;
    // The handlers below may run much later, after a whole video, so they carry their own copy of
    // the skin and do not rely on the service's pointer staying valid.
    const SkinEntity granted = *skin;
    const Ref<RewardPopup> self(popup);
    // The first skin after the two defaults may be free.
    if (ParamInt("is_give_first_skin") == 1 && Service::Skin().GetPlayerSkinListCount() == 2 && popup->freeGetBtn_) {
        // With the video and close buttons hidden, the free button is the one left of the three,
        // and it grants without a video.
        for (const Ref<Button>& hidden : {popup->getBtn_, popup->closeBtn_})
            if (Button* b = hidden.Get()) b->Owner()->SetActive(false);
        popup->freeGetBtn_->Owner()->SetActive(true);
        OnClick(popup->freeGetBtn_, [self, granted] {
            if (RewardPopup* p = self.Get()) Grant(*p, granted, false, p->freeGetBtn_.Get());
        });
    } else {
        OnClick(popup->getBtn_, [self, granted] {
            // The grant sits in the reward callback, so a click alone gives nothing and the popup
            // stays open until a video pays out or the player closes it.
            Service::Ad().ShowRewardVideoAd(
                [self, granted] {
                    if (RewardPopup* p = self.Get()) Grant(*p, granted, false, p->getBtn_.Get());
                },
                nullptr, [] { Service::Analytics().SendRewardType(RewardType::PopupSkin); });
            VibrateMedium();
        });
    }
    co_await WaitDone(done);
}

Routine GlobalInGameView::ShowItemPopup() {
    const SkinEntity* skin = Service::Skin().GetGachaSkin(SkinType::Item);
    if (skin == nullptr) co_return;
    // Items run on their own gauge and step, independent of the normal-skin gauge, so both popups
    // can be due after the same round.
    if (!IsGaugeDue(Service::Player().PlayerLaserParamCount(), ParamInt("show_item_popup_by_item_param"))) co_return;
    const Done done = std::make_shared<bool>(false);
    RewardPopup* popup = CreateReward(Popup::ItemPopup, skin, "ItemPopup", done);
    if (popup == nullptr) co_return;
    const SkinEntity granted = *skin;
    const Ref<RewardPopup> self(popup);
    OnClick(popup->getBtn_, [self, granted] {
        VibrateMedium();
        Service::Ad().ShowRewardVideoAd(
            [self, granted] {
                if (RewardPopup* p = self.Get()) Grant(*p, granted, true, p->getBtn_.Get());
            },
            nullptr, [] { Service::Analytics().SendRewardType(RewardType::PopupItem); });
    });
    co_await WaitDone(done);
}

Routine GlobalInGameView::ShowTreasurePopup() {
    if (Service::Player().Key() < 3) co_return;
    // One whole step of the normal-skin gift sequence: the box offers the next skin.
    Service::Player().AddToPlayerNormalSkinParamCount(ParamInt("show_normal_skin_popup_by_gift_param"));
    if (VelPopupManager* popups = VelPopupManager::I()) popups->HideKey();
    const SkinEntity* skin = Service::Skin().GetGachaSkin(SkinType::Normal);
    const Done done = std::make_shared<bool>(false);
    RewardPopup* popup = CreateReward(Popup::SelectBoxPopup, skin, "SelectBoxPopup", done);
    // The keys are cleared after the popup has been set up, and also when it could not be created,
    // so the same keys do not trigger the step again. They go to 0 and are not reduced by 3: a
    // player with 4 keys keeps none.
    Service::Player().SetKey(0);
    if (popup == nullptr) co_return;
    co_await WaitDone(done);
}

// ---- The rest -----------------------------------------------------------------------------

void GlobalInGameView::ShowReviewPopup() {
    ReviewService& review = Service::Review();
    if (!review.ShouldShowReview()) return;
    review.SetEnabledReview(false);
    review.SetEnabledFirstReview(false);
}

void GlobalInGameView::DisableInGamePanel() {
    if (SceneObject* panel = inGamePanel_.Get()) panel->SetActive(false);
}

void GlobalInGameView::SetInterstitialCancelEvent(std::function<void()> callback) {
    Button* button = interstitialEscapeButton_.Get();
    if (button == nullptr) return;
    // Without this, callbacks set for earlier interstitials would run again on the next click.
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener(std::move(callback));
}

void GlobalInGameView::SetInterstitialEscapeButtonActive(bool active) {
    if (Button* button = interstitialEscapeButton_.Get()) button->Owner()->SetActive(active);
}

void GlobalInGameView::Record(const std::string& popup) const {
    // The callback is optional, and calling an empty std::function would throw.
    if (OnPopupShown) OnPopupShown(popup);
}

// Lists each Ref member of the class. A Ref added to the class must be added here too, or it is
// left out of the remapping.
void GlobalInGameView::RemapReferences(const RefMap& map) {
    map.Remap(clearPopup_);
    map.Remap(gameOverPopup_);
    map.Remap(gimmickPopup_);
    map.Remap(homePanel_);
    map.Remap(newHomePanel_);
    map.Remap(inGamePanel_);
    map.Remap(interstitialEscapeButton_);
}

}  // namespace quill
