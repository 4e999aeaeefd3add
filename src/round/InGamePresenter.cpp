/*
 * Runs a round from setup to its published result, as coroutines and timed streams sharing one
 * round model. Init creates the model and instance, waits for the managers, sets the counts, then
 * binds the streams and starts the countdown. The clock stream leads to the half-time break and to
 * time over. Finishing and the result are separate steps: Model->Finish stops the clock, while Win
 * or Lose is set later by FinishAction, LoseActionByCaught or the debug finish. The view is
 * optional, so each use checks for it.
 */
#include "round/InGamePresenter.h"

#include <cstdint>

#include "common/GlobalEventName.h"
#include "master/ParameterService.h"
#include "master/WordService.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/reactive/MessageBroker.h"
#include "platform/reactive/FrameStreams.h"
#include "platform/reactive/Timers.h"
#include "round/CharacterAnimator.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/InGameInstance.h"
#include "round/InGameUtility.h"
#include "round/InGameView.h"
#include "round/RoundCameras.h"
#include "round/RoundSounds.h"
#include "round/RoundWorld.h"
#include "services/ABTestService.h"
#include "common/Service.h"
#include "services/StageService.h"

namespace quill {
namespace {

int ParamInt(const char* key) { return TruncateParam(Service::Param().GetParam(key)); }

bool IsFinal(InGameStateType state) { return state == InGameStateType::Win || state == InGameStateType::Lose; }

}  // namespace

// ---- The round start ------------------------------------------------------------------------

Routine InGamePresenter::Init(std::optional<StageOrderEntity> order) {
    Model = std::make_shared<InGameModel>(std::move(order));
    InGameInstance::Initialize(*this);
    Owner()->AddComponent<RoundSounds>()->Init(Model);
    // In creative mode setup ends here, with the model, the instance and the sounds in place but
    // no view, managers or countdown.
    if (Service::Modes().IsCreativeMode) co_return;

    if (Service::ABTest().IsShowChasePopup()) {
        // The popup comes before InitView, so the view has to be fetched early here.
        FetchView();
        if (InGameView* view = View()) co_await view->ShowChasePopup();
    }
    InitView();
    co_await RoundWorld::Current().InitManagers();   // spawner, cameras, NPC control, wall fading

    RoundCameras::SetActive(RoundCamera::StartWait, true);
    co_await WaitForSeconds(1.5);

    RoundWorld& world = RoundWorld::Current();
    world.ActivateSideGuards(true);
    RoundCameras::SetActive(RoundCamera::Playing, true);
    const CharacterMoveType playerType = PlayerMoveType();
    SetTargetUI(playerType, true);
    const RoundLineUp lineUp = world.LineUp();
    Model->CurrentChaserCount.SetValue(lineUp.chasers);
    Model->CurrentEscaperCount.SetValue(lineUp.escapers);
    if (InGameView* view = View()) view->SetInGameUI(Model->CurrentEscaperCount.Value());
    world.SetStageItemActive(playerType == CharacterMoveType::Escape);

    // Bind must follow the counts and InitView: it takes the round's length from GameTime and
    // watches the escaper count from its present value on.
    Bind();
    SetAdStream();
    SetCountDownToStartGame();
}

InGameView* InGamePresenter::View() const { return view_.Get(); }

void InGamePresenter::RemapReferences(const RefMap& map) { map.Remap(view_); }

void InGamePresenter::FetchView() { view_ = Owner()->GetComponent<InGameView>(); }

void InGamePresenter::InitView() {
    FetchView();
    InGameView* view = View();
    if (view == nullptr) return;
    view->SetTimerStartValue(Model->GameTime.Value());
    view->Init();
    view->SetTimerText(InGameUtility::GetNewTimerStr(Model->GameTime.Value() - 1));
}

void InGamePresenter::Bind() {
    BindGameTime();
    // The value present at subscription is skipped, so a count that is already 0 does not finish
    // the round; only a later change to 0 does.
    Model->CurrentEscaperCount.SkipLatestValueOnSubscribe()
        .Where([](int count) { return count == 0; })
        .Subscribe([this](int) { Model->Finish(GameFinishType::NoEscaper); })
        .AddTo(*this);
    Model->CoinCount.Subscribe([this](int coins) {
        if (InGameView* view = View()) view->SetCoinText(std::to_string(coins));
    }).AddTo(*this);
    // Hides the tutorial at the first pointer input after the start countdown, and First then ends
    // the stream.
    EveryUpdate()
        .Where([this](auto) { return Model->IsPlaying() && !Model->Readying.Value() && Input::GetPointer(); })
        .First()
        .Subscribe([this](auto) {
            if (InGameView* view = View()) view->HideTutorialUI();
        })
        .AddTo(*this);
}

void InGamePresenter::SetCountDownToStartGame() {
    Model->Readying.SetValue(true);
    // The state is Play from the start of the countdown, so code that must wait for the real start
    // has to check Readying as well.
    Model->CurrentInGameState.SetValue(InGameStateType::Play);
    auto counter = std::make_shared<int>(3);
    if (InGameView* view = View()) {
        view->SetCountDownActive(true);
        view->SetCountDownText("3");
    }
    const std::string word =
        Service::Word().GetWord(PlayerMoveType() == CharacterMoveType::Escape ? "escape_desc" : "chase_desc");
    // The ticks bring the counter from 3 to 2, 1 and 0. At 0 the description replaces the number
    // and Readying ends. The next tick still passes with 0 and makes it -1; the one after fails
    // the test and completes the stream, which hides the text. The description therefore stays for
    // about two seconds of play.
    Interval(1.0)
        .TakeWhile([counter](auto) { return *counter >= 0; })
        .Subscribe(
            [this, counter, word](auto) {
                *counter -= 1;
                InGameView* view = View();
                if (*counter > 0 && view != nullptr) view->SetCountDownText(std::to_string(*counter));
                if (*counter != 0) return;
                if (view != nullptr) view->SetCountDownText(word);
                Model->Readying.SetValue(false);
                Model->CurrentInGameState.SetValue(InGameStateType::Play);
            },
            [this] {
                if (InGameView* view = View()) view->HideCountDownText();
            })
        .AddTo(*this);
}

// ---- The clock ------------------------------------------------------------------------------

bool InGamePresenter::IsArriveHalfTime(float halfTime, int countDownTime) const {
    // The break's countdown starts early by its own length: in a 45-second round with a 3-second
    // countdown it starts at 25.5 seconds left, so that it ends near 22.5.
    return Model->GameTime.Value() <= halfTime + static_cast<float>(countDownTime);
}

void InGamePresenter::BindGameTime() {
    // Half-time is fixed here from the full length, before the clock has run.
    const float halfTime = Model->GameTime.Value() * 0.5f;
    const bool isTestHalfTime = Service::ABTest().IsHalfTime();
    const int countDownTime = ParamInt("half_time_count_down_time");
    // The time left is counted from the elapsed game time summed in double precision: summing
    // single-precision frame times drifts, and a 45-s round would end a frame early at 30 fps.
    const double start = Model->GameTime.Value();
    auto elapsed = std::make_shared<double>(0);
    EveryUpdate()
        .Where([this](auto) {
            // The clock adds time only while these conditions hold, so the start countdown, the
            // break and its resume countdown cost the player nothing.
            return Model->IsPlaying() && !Model->IsHalfTime && !Model->IsHalfCountDown && !Model->Readying.Value() &&
                   !Model->IsFinishing();
        })
        .Subscribe([this, halfTime, isTestHalfTime, countDownTime, start, elapsed](auto) {
            *elapsed += Time::DeltaTime();
            Model->GameTime.SetValue(static_cast<float>(start - *elapsed));
            const float left = Model->GameTime.Value();
            InGameView* view = View();
            if (view != nullptr) {
                view->SetTimerText(InGameUtility::GetNewTimerStr(left));
                view->SetTimerIcon(left);
            }
            if (isTestHalfTime && !Model->HasSetHalfTime && IsArriveHalfTime(halfTime, countDownTime) &&
                PlayerMoveType() == CharacterMoveType::Escape) {
                // The flag is set before the routine starts, because this handler runs again next
                // frame and would otherwise start a second countdown.
                Model->HasSetHalfTime = true;
                StartRoutine(*this, CountDownToHalfTime());
            }
            if (left > 0) return;
            if (view != nullptr) view->SetTimerText("00:00");
            // Finishing makes the filter above fail from the next frame, so this branch runs once.
            // The state is still Play until a result is set.
            Model->Finish(GameFinishType::TimeOver);
            // A caught player has lost already: time over must not turn that into a win.
            if (!Model->IsCaughtPlayer)
                Model->ForceGameFinishStream = Timer(5.0).Subscribe([this](auto) { FinishAction(); });
            if (view != nullptr) view->SetFinishText();
        })
        .AddTo(*this);
}

// Counts down while the clock keeps running, then opens the break. A parameter of 3 shows 3, 2 and
// 1 for a second each; 0 or less goes straight on.
Routine InGamePresenter::CountDownToHalfTime() {
    int n = ParamInt("half_time_count_down_time");
    if (InGameView* view = View()) view->StartHalfTimeCountDown(static_cast<float>(n));
    while (n > 0) {
        if (InGameView* view = View()) view->SetHalfTimeCountDownText(std::to_string(n));
        co_await WaitForSeconds(1.0);
        n -= 1;
    }
    // A player caught during the countdown gets no ad, camera change or popup, and HasSetHalfTime
    // stays set, so the break is not tried again.
    if (Model->IsCaughtPlayer) {
        if (InGameView* view = View()) view->HideHalfTimeCountDown();
        co_return;
    }
    if (ParamInt("show_ad_before_halftime") == 1) {
        const int32_t orderId = OrderId();
        // The report callback copies the order id and does not hold this presenter.
        Service::Ad().ShowFullScreenAd(nullptr, nullptr, [orderId] {
            Service::Analytics().SendInterstitialType(InterstitialType::HalfTime, orderId);
        });
    }
    RoundCameras::SetActive(RoundCamera::HalfTime, true);
    bool popupShown = false;
    if (InGameView* view = View()) {
        view->HideHalfTimeCountDown();
        popupShown = view->ShowHalfTimePopup();
    }
    // This stops the clock. With a popup on screen the routine ends here and the break lasts until
    // SetHalfTime(false) is called.
    SetHalfTime(true);
    if (popupShown) co_return;
    // No popup to close the break (a round without screens): it ends at once.
    RoundCameras::SetActive(RoundCamera::HalfTime, false);
    RoundCameras::SetActive(RoundCamera::GimmickPanel, false);
    SetHalfTime(false);
}

void InGamePresenter::SetHalfTime(bool value) {
    Model->IsHalfTime = value;
    InGameView* view = View();
    if (view != nullptr) view->SwitchInGamePanel(!value);
    if (value) return;
    // The resume flag goes up in the same call that lowers IsHalfTime, so the clock cannot run for
    // a frame between the two.
    Model->IsHalfCountDown = true;
    auto counter = std::make_shared<int>(3);
    if (view != nullptr) {
        view->SetCountDownActive(true);
        view->SetCountDownText("3");
    }
    // The first two ticks show 2 and 1; the third finds the counter at 1, fails the test and
    // completes the stream, which lets the clock run again after about three seconds.
    Interval(1.0)
        .TakeWhile([counter](auto) { return *counter > 1; })
        .Subscribe(
            [this, counter](auto) {
                *counter -= 1;
                if (InGameView* v = View()) v->SetCountDownText(std::to_string(*counter));
            },
            [this] {
                if (InGameView* v = View()) v->SetCountDownActive(false);
                Model->IsHalfCountDown = false;
            })
        .AddTo(*this);
}

// ---- Interstitials --------------------------------------------------------------------------

void InGamePresenter::SetAdStream() {
    const float interval = Service::Param().GetParam("ingame_ad_interval");
    const int maxCount = ParamInt("ingame_ad_max_count");
    if (maxCount <= 0 || interval <= 0) return;  // no in-round interstitials
    // The state filter comes before Take, so ticks outside Play do not use up the allowed number
    // of ads.
    Interval(interval)
        .Where([this](auto) { return Model->IsPlaying(); })
        .Take(maxCount)
        .Subscribe([this](auto) {
            // Game time stands still during the ad; Resume or InterstitialErrorEvent must set the
            // scale back to 1.
            Time::SetTimeScale(0);
            StartInterstitialErrorStream();
            if (Service::ABTest().IsInterstitialTimer())
                if (InGameView* view = View()) view->HideInterstitialTimer();
            ShowInterstitial(static_cast<int>(InterstitialType::InGame));
        })
        .AddTo(*this);
    if (Service::ABTest().IsInterstitialTimer()) SetInterstitialWarningStream(interval, maxCount);
}

void InGamePresenter::SetInterstitialWarningStream(float interval, int maxCount) {
    // Each warning comes five seconds ahead of its ad: with an interval of 30 they fall at 25 and
    // 55 for ads at 30 and 60. An interval under 5 would give a negative first delay, so it is
    // raised to 0.
    Timer(std::max(0.0f, interval - 5.0f), interval)
        .Where([this](auto) { return Model->IsPlaying(); })
        .Take(maxCount)
        .Subscribe([this](auto) {
            if (InGameView* view = View()) view->ShowInterstitialWarning();
        })
        .AddTo(*this);
}

void InGamePresenter::ShowInterstitial(int interstitialType) {
    const int32_t orderId = OrderId();
    const auto type = static_cast<InterstitialType>(interstitialType);
    // Both of the first two callbacks resume the game, so time restarts whichever of them the ad
    // service calls.
    Service::Ad().ShowFullScreenAd([this] { Resume(); }, [this] { Resume(); },
                                   [type, orderId] { Service::Analytics().SendInterstitialType(type, orderId); });
}

void InGamePresenter::StartInterstitialErrorStream() {
    // Dropping the earlier timer keeps at most one escape button pending.
    Model->InterstitialErrorStream.Dispose();
    const float delay = Service::Param().GetParam("show_ad_cancel_button_time");
    // The delay runs on real time because the time scale is 0 during an ad, and a timer on scaled
    // time would not advance.
    Model->InterstitialErrorStream = Timer(delay, TimeKind::Real).Subscribe([this](auto) {
        if (InGameView* view = View()) {
            view->SetInterstitialCancelEvent([this] { InterstitialErrorEvent(); });
            view->SetInterstitialEscapeButtonActive(true);
        }
    });
    Model->InterstitialErrorStream.AddTo(*this);
}

void InGamePresenter::Resume() {
    Time::SetTimeScale(1);
    if (InGameView* view = View()) view->SetInterstitialEscapeButtonActive(false);
    // An ad that ends before the delay must also cancel the timer, or the escape button would
    // appear during play.
    Model->InterstitialErrorStream.Dispose();
}

void InGamePresenter::ShowGameOverBeforeAd() {
    Time::SetTimeScale(0);
    // The player was caught: the round finishes with the type it has (the report names it
    // from IsCaughtPlayer).
    Model->Finish(Model->FinishType());
    StartInterstitialErrorStream();
    ShowInterstitial(static_cast<int>(InterstitialType::Result));
}

// The way out of an ad that does not return: it is reached from the escape button, so the timer
// has already fired and needs no disposal here.
void InGamePresenter::InterstitialErrorEvent() {
    Service::Analytics().SendEvent(GlobalEventName::InterstitialError);
    Time::SetTimeScale(1);
    if (InGameView* view = View()) view->SetInterstitialEscapeButtonActive(false);
}

// ---- The end --------------------------------------------------------------------------------

void InGamePresenter::FinishAction() {
    // Win and Lose are final: a late forced finish must not rewrite a result already given.
    if (IsFinal(Model->CurrentInGameState.Value())) return;
    // When the round ends before the five-second forced finish, that pending call is dropped.
    Model->ForceGameFinishStream.Dispose();
    if (InGameView* view = View()) view->SetFinishText();
    InGameStateType result = InGameStateType::Win;
    // The side the player started on decides, not the present one. A starting escaper who gets
    // here wins; otherwise a single escaper left means Lose and none left means Win.
    if (Service::Stage().StartType != StartType::Escape && Model->CurrentEscaperCount.Value() != 0)
        result = InGameStateType::Lose;
    Model->CurrentInGameState.SetValue(result);
    StartRoutine(*this, PlayPlayerResultAnimation(result));
    RoundWorld::Current().DestroyAllItems();
    RoundCameras::SetActive(RoundCamera::Finish, true);
    // With the ad setting on, the result is published at once; otherwise the result animation and
    // finish camera get two seconds first.
    if (ParamInt("show_ad_before_result") == 1) {
        Publish(result);
        return;
    }
    Timer(2.0).Subscribe([this, result](auto) { Publish(result); }).AddTo(*this);
}

// Forces the given result: unlike FinishAction it has no check for an earlier result, leaves the
// stage items in place and publishes without delay.
void InGamePresenter::DebugFinishAction(InGameStateType type) {
    Model->Finish(Model->FinishType());
    if (InGameView* view = View()) view->SetFinishText();
    Model->CurrentInGameState.SetValue(type);
    StartRoutine(*this, PlayPlayerResultAnimation(type));
    RoundCameras::SetActive(RoundCamera::Finish, true);
    Publish(type);
}

void InGamePresenter::LoseActionByCaught() {
    Timer(2.0).Subscribe([this](auto) {
        // Checked when the timer fires, not when it starts, because another path may have set a
        // result during the two seconds.
        if (IsFinal(Model->CurrentInGameState.Value())) return;
        Model->CurrentInGameState.SetValue(InGameStateType::Lose);
        Publish(InGameStateType::Lose);
    }).AddTo(*this);
}

void InGamePresenter::Publish(InGameStateType result) {
    // Any result other than Win is announced as a game over.
    MessageBroker::Default().Publish(result == InGameStateType::Win ? GlobalEventName::Clear : GlobalEventName::GameOver);
}

Routine InGamePresenter::PlayPlayerResultAnimation(InGameStateType result) {
    co_await NextFrame();
    // The player is looked up after the wait, so one that went away in the meantime is simply
    // skipped.
    if (!InGameInstance::I) co_return;
    CharacterPresenter* player = InGameInstance::I->PlayerPresenter.Get();
    if (player == nullptr) co_return;
    if (CharacterAnimator* animator = player->Owner()->GetComponent<CharacterAnimator>())
        animator->Play(result == InGameStateType::Win ? "Win" : "Lose");
}

// ---- Reports --------------------------------------------------------------------------------

void InGamePresenter::ReduceEscaperCount() {
    // A change to 0 here is what triggers the NoEscaper finish subscribed in Bind.
    Model->CurrentEscaperCount.SetValue(Model->CurrentEscaperCount.Value() - 1);
    if (InGameView* view = View()) view->ReduceEscapeIcon();
}

void InGamePresenter::SetTargetUI(CharacterMoveType playerType, bool isShow) {
    RoundWorld::Current().ShowTargetMarkers(playerType, isShow);
}

void InGamePresenter::ShowComment(const std::string& comment) {
    // Comments asked for before the model exists or during the start countdown are dropped, not
    // queued.
    if (Model == nullptr || Model->Readying.Value()) return;
    if (InGameView* view = View()) view->ShowComment(comment);
}

void InGamePresenter::AddCoin() { Model->CoinCount.SetValue(Model->CoinCount.Value() + 1); }

void InGamePresenter::IncreaseCoin(int count) { Model->CoinCount.SetValue(Model->CoinCount.Value() + count); }

CharacterMoveType InGamePresenter::PlayerMoveType() const {
    // The player's live side is preferred, so the answer follows a change of side during the
    // round; the default serves until the player is registered.
    const CharacterPresenter* player = InGameInstance::I ? InGameInstance::I->PlayerPresenter.Get() : nullptr;
    if (player != nullptr && player->Model) return player->Model->CurrentMoveType;
    return InGameUtility::GetDefaultPlayerMoveType();
}

int32_t InGamePresenter::OrderId() const {
    // An id of 0 stands for a round without a stage order.
    return Model != nullptr && Model->StageOrderEntity ? Model->StageOrderEntity->Id : 0;
}

}  // namespace quill
