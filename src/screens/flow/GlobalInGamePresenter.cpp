/*
 * Drives one stage from the home screen to its result and back through callbacks and routines.
 * Start calls Init, which resolves the order, builds the course, hands GameStart to the view as
 * the start action and subscribes to the round's messages in Bind. The first result message does
 * its bookkeeping at once in OnClear or OnGameOver, then starts a routine that awaits the popups
 * one by one and finishes in ReloadScene. Along the way model_ carries the order being played,
 * pass_ gathers the figures for the report, and roundEnded_ lets a single result through.
 */
#include "screens/flow/GlobalInGamePresenter.h"

#include <algorithm>
#include <optional>

#include "common/GlobalEventName.h"
#include "common/GlobalSceneName.h"
#include "common/ResourcesData.h"
#include "common/Service.h"
#include "common/VelAudioManager.h"
#include "common/VelVibrateManager.h"
#include "master/ParameterService.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/reactive/MessageBroker.h"
#include "platform/reactive/Timers.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/InGameInstance.h"
#include "round/InGamePresenter.h"
#include "screens/BuiltInResources.h"
#include "screens/VelPopupManager.h"
#include "screens/flow/GlobalInGameView.h"
#include "services/ABTestService.h"
#include "services/GimmickService.h"
#include "services/PlayerService.h"
#include "services/ReviewService.h"
#include "services/StageService.h"
#include "world/CameraManager.h"
#include "world/CharacterSpawner.h"
#include "world/setup/RoundSetup.h"

namespace quill {
namespace {

int ParamInt(const char* key) { return TruncateParam(Service::Param().GetParam(key)); }

// Falls back to Escape when there is no round, player or model, so the result bookkeeping also
// works in a scene without a round.
CharacterMoveType PlayerMoveType() {
    const CharacterPresenter* player = InGameInstance::I ? InGameInstance::I->PlayerPresenter.Get() : nullptr;
    return player != nullptr && player->Model ? player->Model->CurrentMoveType : CharacterMoveType::Escape;
}

}  // namespace

// ---- A. Scene set-up ----------------------------------------------------------------------

void GlobalInGamePresenter::Start() {
    if (VelPopupManager* popups = VelPopupManager::I()) {
        popups->HideWallet();
        popups->HideLoading();
        popups->ShowKey(Service::Player().Key());
        popups->ShowWallet();
        popups->ShowSetting();
    }
    Service::Ad().ShowBannerBottom();
    Service::Ad().SetHomeAutoAd();
    Init();
}

// ---- B. Init ------------------------------------------------------------------------------

namespace {

// Why a chosen stage cannot be played: the table has no such row (past the table the game would
// play a copy of a random row, which is not the stage asked for).
std::optional<std::string> UnknownStage(const std::vector<StageOrderEntity>& rows, int32_t stageNum) {
    // Zero in lowest means that no row has been seen yet, so the first Id is taken as it is. With
    // Ids 3, 1 and 7 and stage 9 asked for, lowest goes 3, 1, 1 and highest ends at 7, giving
    // "1..7" in the message.
    int lowest = 0, highest = 0;
    for (const StageOrderEntity& row : rows) {
        if (row.Id == stageNum) return std::nullopt;
        lowest = lowest == 0 ? row.Id : std::min(lowest, row.Id);
        highest = std::max(highest, row.Id);
    }
    const std::string stage = "stage " + std::to_string(stageNum) + " does not exist: ";
    if (rows.empty()) return stage + "the stage-order table is empty";
    return stage + "the stage-order table has stages " + std::to_string(lowest) + ".." + std::to_string(highest);
}

}  // namespace

// Only a chosen stage is checked against the table; the player's own number goes straight to the
// service lookup. The output order is written on success only, and a failure is reported through
// settings.fail if that hook is set.
bool GlobalInGamePresenter::ResolveOrder(StageOrderEntity& order) const {
    StageService& stage = Service::Stage();
    const int32_t stageNum = settings.stage > 0 ? settings.stage : Service::Player().CurrentStageNum();
    std::optional<std::string> why;
    if (settings.stage > 0) why = UnknownStage(stage.StageOrderRows(), stageNum);
    const StageOrderEntity* found = why ? nullptr : stage.GetStageOrderEntityByPlayerStageNum(stageNum);
    if (found == nullptr && !why) why = "the stage-order table is empty: there is no stage to play";
    if (why) {
        if (settings.fail) settings.fail(*why);
        return false;
    }
    order = *found;
    return true;
}

void GlobalInGamePresenter::Init() {
    StageOrderEntity order;
    // Leaves before anything is changed: without an order there is no home screen, no course and
    // no subscription.
    if (!ResolveOrder(order)) return;
    StageService& stage = Service::Stage();
    // Filled only when empty, so a course entry kept in the service from an earlier load is not
    // replaced.
    if (!stage.NowParkourStageEntity)
        if (const ParkourStageEntity* course = stage.GetUnlockStageEntityByOrder(order)) stage.NowParkourStageEntity = *course;
    stage.NowStageOrderEntity = order;
    model_.Order = order;
    // Starts a fresh report before the home screen can spend anything. stageBefore is the player's
    // own number and orderId that of the row played, so they can differ when settings.stage is
    // set.
    pass_ = FlowPass{};
    pass_.stageBefore = Service::Player().CurrentStageNum();
    pass_.orderId = order.Id;
    pass_.coinsBefore = Service::Player().Coin();
    pass_.keysBefore = Service::Player().Key();

    if (GlobalInGameView* view = view_.Get()) {
        view->OnPopupShown = [this](const std::string& popup) { pass_.popups.push_back(popup); };
        // The view keeps this action for later, so it holds a Ref and looks the presenter up when
        // pressed; if the presenter is gone, the press does nothing.
        const Ref<GlobalInGamePresenter> self(this);
        view->Init(order.Id, [self] {
            if (GlobalInGamePresenter* flow = self.Get()) flow->GameStart();
        });
    }
    // Has to run before InitItems below: for a chosen stage it sets the season's gimmicks that the
    // items are made from.
    CreateStage(order.StageId);
    if (CharacterSpawner* spawner = CharacterSpawner::I()) {
        spawner->CreateNpcAtHome();
        // With the new home screen the player character already stands there; otherwise GameStart
        // creates it. Both places test the same flag, so it is created in one of them.
        if (Service::ABTest().IsNewHomeUI()) {
            spawner->CreatePlayerAtHome();
            if (CameraManager* cameras = CameraManager::I()) {
                if (VirtualCamera* ready = cameras->ReadyCam.Get()) ready->Owner()->SetActive(false);
                if (VirtualCamera* home = cameras->NewReadyCam.Get()) home->Owner()->SetActive(true);
            }
        }
    }
    if (round_) {
        round_->Order() = order;
        round_->InitItems();  // the course's items (a chosen stage's: its season's gimmicks)
    }
    // Done once per player: the flag in the player service makes later loads skip it, so a gimmick
    // already under way is not set up again.
    if (!Service::Player().HasInitGimmick()) {
        Service::Gimmick().InitNextGimmick();
        Service::Player().SetHasInitGimmick(true);
    }
    Bind();
}

// ---- C. CreateStage -----------------------------------------------------------------------

void GlobalInGamePresenter::CreateStage(int32_t stageId) {
    // Without a round there is no course, and model_.StageObj stays empty, which ReloadScene
    // allows for.
    if (!round_) return;
    StageService& stage = Service::Stage();
    const ParkourStageEntity* course = stage.GetUnlockStageEntity(stageId);
    // A stage that is not unlocked is replaced by a random unlocked one. The course on show can
    // then differ from the order's StageId, while the order's rewards and ad setting still apply.
    if (course == nullptr) course = stage.RandomUnlockStageEntity();
    // A chosen stage shows the gimmicks its season has brought by then, owned or not (for the
    // round only: the player record is left as it is), so a tester sees a season's course.
    if (settings.stage > 0) round_->ShowSeasonGimmicks(stage.GetSeasonId(settings.stage));
    // The course asset as the first child of "Stage" (the set-up's arena for a missing asset).
    round_->BuildCourse(course);
    // Read after BuildCourse, and kept so that ReloadScene can destroy the course.
    model_.StageObj = round_->Course().Course();
}

// ---- D. GameStart -------------------------------------------------------------------------

void GlobalInGamePresenter::GameStart() {
    const StageOrderEntity& order = model_.Order;
    PlayerService& player = Service::Player();
    pass_.coinsAtStart = player.Coin();
    // The start event goes out once per order, not once per try. Losing order 5 twice and then
    // clearing it sends one event; the next goes out when order 6 starts.
    if (player.LastSendStartOrderId() != order.Id) {
        player.SetLastSendStartOrderId(order.Id);
        Service::Analytics().SendStartStage(order.Id);
    }
    // Counterpart of the player creation in Init, for the classic home screen.
    if (!Service::ABTest().IsNewHomeUI())
        if (CharacterSpawner* spawner = CharacterSpawner::I()) spawner->CreatePlayerOnStart();
    Service::Ad().AutoAdStream.Dispose();
    // The home loop ends with the home screen; the round starts its own after the count-down.
    if (VelAudioManager* audio = AudioManager::I()) audio->StopBgm();
    if (round_) {
        round_->Order() = order;
        // The round runs as its own routine and is not awaited, so the home panels below are
        // hidden straight away. Its outcome comes back through the messages subscribed to in Bind.
        StartRoutine(*this, round_->Presenter().Init(order));
    }
    if (VelPopupManager* popups = VelPopupManager::I()) {
        popups->HideKey();
        popups->HideWallet();
        popups->HideSetting();
    }
    if (settings.onRoundStarted) settings.onRoundStarted();
}

// ---- E. Bind ------------------------------------------------------------------------------

void GlobalInGamePresenter::Bind() {
    // The broker is shared by the whole program, so both subscriptions are tied to this component
    // with AddTo and reach it through a Ref. Call this once per load, since a second call would
    // subscribe again.
    const Ref<GlobalInGamePresenter> self(this);
    MessageBroker::Default()
        .Receive()
        .Where([](const std::string& m) { return m == GlobalEventName::GameOver; })
        .Subscribe([self](const std::string&) {
            if (GlobalInGamePresenter* flow = self.Get()) flow->OnGameOver();
        })
        .AddTo(*this);
    MessageBroker::Default()
        .Receive()
        .Where([](const std::string& m) { return m == GlobalEventName::Clear; })
        .Subscribe([self](const std::string&) {
            if (GlobalInGamePresenter* flow = self.Get()) flow->OnClear();
        })
        .AddTo(*this);
}

// ---- F. Game over -------------------------------------------------------------------------

void GlobalInGamePresenter::RearmAfterRound(bool cleared) {
    // Sets the ad flags back for the next home screen and notes how the round was played. It reads
    // the move type from the round's player, so it has to run before the scene is reloaded.
    AdService& ads = Service::Ad();
    ads.HasSetAutoAd = false;
    ads.IsValidIncomeUpReward = true;
    ads.IsValidPowerUpReward = true;
    StageService& stage = Service::Stage();
    stage.LastPlayerType = PlayerMoveType() == CharacterMoveType::Chase ? LastPlayerType::Chase : LastPlayerType::Escape;
    stage.LastResultType = cleared ? LastResultType::Clear : LastResultType::GameOver;
}

void GlobalInGamePresenter::OnGameOver() {
    if (roundEnded_) return;  // one result per round
    roundEnded_ = true;
    pass_.result = GlobalEventName::GameOver;
    const int32_t stageNum = Service::Player().CurrentStageNum();
    StageService& stage = Service::Stage();
    Service::Analytics().SendResultStage(stageNum, ResultType::GameOver);
    Service::Analytics().SendHASResultStage(stageNum, stage.StartType, ResultType::GameOver);

    stage.GameOverCount += 1;
    // The count is raised first, so with an interval of 3 the ad is due at losses 3, 6 and 9. An
    // interval of 0 turns these ads off, and testing it first also avoids a modulo by zero.
    const int interval = ParamInt("show_gameover_ads_interval");
    if (interval != 0 && stage.GameOverCount % interval == 0 && !Service::Ad().HasShowGameOverAd) {
        const int32_t orderId = model_.Order.Id;
        // Nothing waits for this ad: no end callbacks are passed, and the game-over sequence
        // starts regardless. The order Id is copied into the callback, which therefore does not
        // need the presenter.
        Service::Ad().ShowFullScreenAd(nullptr, nullptr, [orderId] {
            Service::Analytics().SendInterstitialType(InterstitialType::Result, orderId);
        });
    }
    if (Service::Player().IsTutorial()) Service::Player().ClearTutorial();
    RearmAfterRound(false);
    StartRoutine(*this, GameOverAsync());
}

// ---- G. Clear -----------------------------------------------------------------------------

void GlobalInGamePresenter::OnClear() {
    // Shares its flag with OnGameOver, so whichever message comes first decides the round and the
    // other is ignored.
    if (roundEnded_) return;
    roundEnded_ = true;
    pass_.result = GlobalEventName::Clear;
    // The clear's changes of the player record (clear count, gauges, tutorial, stage number,
    // gimmick schedule) are one write, made before the clear is shown.
    std::optional<PlayerSaveBatch> saves(Service::Player().BatchSaves());
    // Reads the current stage number, so it must come before the number is raised below: clearing
    // stage 5 has to report 5, not 6.
    SendTenjinClearEvent();
    Service::Review().IncreaseClearCountForReview();
    StageService& stage = Service::Stage();
    stage.ResetNowStage();
    PlayerService& player = Service::Player();
    player.AddToPlayerNormalSkinParamCount(model_.Order.NormalSkinParameter);
    player.AddToPlayerItemParamCount(model_.Order.ItemParameter);
    // Taken before the increase, so that the analytics calls below all name the stage just
    // cleared.
    const int32_t stageNum = player.CurrentStageNum();
    Service::Analytics().SendResultStage(stageNum, ResultType::Clear);
    if (PlayerMoveType() == CharacterMoveType::Chase) Service::Analytics().SendClearDoctor(stageNum);
    if (player.IsTutorial()) player.ClearTutorial();
    Service::Analytics().SendHASResultStage(stageNum, stage.StartType, ResultType::Clear);
    RearmAfterRound(true);
    player.InCreaseCurrentStageNum();  // from here on the stage number is the next stage's
    CheckCompleteGimmick();
    // Ends the batch here rather than at the end of the function, so the wallet display and the
    // first steps of ClearAsync stay outside it.
    saves.reset();
    if (VelVibrateManager* vibrate = VelVibrateManager::I()) vibrate->PlayVibrate(VibrateType::Medium);
    if (VelPopupManager* popups = VelPopupManager::I()) popups->ShowWallet();
    StartRoutine(*this, ClearAsync());
}

// ---- H, I, J ------------------------------------------------------------------------------

void GlobalInGamePresenter::CheckCompleteGimmick() {
    const StageService& stage = Service::Stage();
    GimmickService& gimmicks = Service::Gimmick();
    const PlayerService& player = Service::Player();
    // Expects the stage number to be raised already. If season 2 ends with stage 20, clearing that
    // stage makes the number 21, which is 20 + 1, and the next gimmick must belong to season 3.
    // Both conditions are needed.
    const bool seasonDone = player.CurrentStageNum() == stage.CurrentSeasonLastStageNum + 1 &&
                            player.NextGimmickSeasonId() == stage.NowSeasonId + 1;
    if (!seasonDone) {
        gimmicks.IsAutoComplete = false;
        return;
    }
    // Emptied first, so a failed lookup cannot leave the previous gimmick in place. The entity is
    // copied before UnlockNextGimmick, while NextGimmickId still names the one just completed.
    gimmicks.CompleteGimmickEntity.reset();
    if (const ParkourGimmickEntity* next = gimmicks.GetGimmickEntity(player.NextGimmickId()))
        gimmicks.CompleteGimmickEntity = *next;
    gimmicks.IsAutoComplete = true;
    gimmicks.UnlockNextGimmick();
}

void GlobalInGamePresenter::SendTenjinClearEvent() {
    Service::Analytics().SendTenjinClearEventIfDue(Service::Player().CurrentStageNum());
}

void GlobalInGamePresenter::AddSkillParam() {
    StageService& stage = Service::Stage();
    stage.IsAfterClear = true;
    // Saved before the add, so the old and the new gauge value are both known afterwards: at 30
    // with a SkillParam of 20, 30 is kept here and 20 is then added.
    stage.PreviousSkillCount = Service::Player().SkillParamCount();
    Service::Player().AddSkillParamCount(model_.Order.SkillParam);
}

// ---- K. The clear sequence ----------------------------------------------------------------

Routine GlobalInGamePresenter::ShowResultInterstitial() {
    // Ends when the ad closes or fails, or through the escape button armed after
    // "show_ad_cancel_button_time" seconds for an ad that never reports back.
    const auto finished = std::make_shared<bool>(false);
    // The ad, the timer and the escape button may call back late, so they share the flag and a Ref
    // to the view and do not touch this routine's own variables.
    const Ref<GlobalInGameView> view = view_;
    // One ending for three cases: ad closed, ad failed, escape button pressed. Running it twice
    // does no harm, as it only sets the flag and hides the button again.
    const auto end = [finished, view] {
        *finished = true;
        if (GlobalInGameView* v = view.Get()) v->SetInterstitialEscapeButtonActive(false);
    };
    Timer(Service::Param().GetParam("show_ad_cancel_button_time"))
        .Subscribe([finished, view, end](auto) {
            GlobalInGameView* v = view.Get();
            // An ad that ended in time leaves nothing to do. With a parameter of 5, an ad closed
            // after 3 seconds has set the flag before the timer fires.
            if (v == nullptr || *finished) return;
            v->SetInterstitialCancelEvent(end);
            v->SetInterstitialEscapeButtonActive(true);
        })
        .AddTo(*this);
    const int32_t orderId = model_.Order.Id;
    Service::Ad().ShowFullScreenAd(end, end, [orderId] {
        Service::Analytics().SendInterstitialType(InterstitialType::Result, orderId);
    });
    // If the ad fails at once, the flag is already set and the condition holds from the start.
    WaitForCondition wait = WaitUntil([finished] { return *finished; });
    co_await wait;
}

Routine GlobalInGamePresenter::ClearAsync() {
    GlobalInGameView* view = view_.Get();
    if (view == nullptr) co_return;
    view->DisableInGamePanel();
    // Unlike the game-over ad, this one is awaited, so the clear popup does not open underneath
    // it.
    if (model_.Order.IsShowAds) co_await ShowResultInterstitial();
    co_await view->ShowClearPopup(model_.Order);
    StageService& stage = Service::Stage();
    if (Service::ABTest().IsSelectSkill() && !stage.IsPlayAgain) AddSkillParam();
    // Tested after the clear popup has ended, because play again is one of its buttons. Playing
    // again skips the skill gauge and the reward popups, but the skin and item gauges were already
    // raised in OnClear.
    if (!stage.IsPlayAgain) {
        co_await view->ShowNormalSkinPopup();
        co_await view->ShowGimmickPopup();
        co_await view->ShowItemPopup();
        co_await view->ShowTreasurePopup();
    }
    // The services outlive the scene, so both flags are lowered before the reload. Left set,
    // IsPlayAgain would make the next clear skip its rewards too.
    stage.IsPlayAgain = false;
    Service::Gimmick().IsAutoComplete = false;
    view->ShowReviewPopup();
    co_await ReloadScene();
}

// ---- L. The game-over sequence ------------------------------------------------------------

Routine GlobalInGamePresenter::GameOverAsync() {
    GlobalInGameView* view = view_.Get();
    if (view == nullptr) co_return;
    view->DisableInGamePanel();
    co_await view->ShowGameOverPopup(model_.Order);
    StageService& stage = Service::Stage();
    // A skipped stage fills the skill gauge as a clear does; a plain loss does not.
    if (Service::ABTest().IsSelectSkill() && stage.IsSkipStage) AddSkillParam();
    if (stage.IsSkipStage) {
        // The season check compares against the stage after the season's last one, so the skip
        // must have raised the stage number by now; OnGameOver does not raise it.
        CheckCompleteGimmick();
        co_await NextFrame();
        co_await view->ShowGimmickPopup();
        // Lowered before the reload, or the next game over would be handled as a skip.
        stage.IsSkipStage = false;
    } else {
        co_await view->ShowGimmickPopup();
    }
    co_await ReloadScene();
}

Routine GlobalInGamePresenter::ReloadScene() {
    PlayerService& player = Service::Player();
    // Read at the very end, so rewards taken in the popups are included. After clearing stage 5
    // this is 6; after a loss without a skip it is still 5.
    pass_.stageAfter = player.CurrentStageNum();
    pass_.coinsAfter = player.Coin();
    pass_.keysAfter = player.Key();
    pass_.normalSkinGauge = player.PlayerNormalSkinParamCount();
    pass_.itemGauge = player.PlayerLaserParamCount();
    pass_.skillGauge = player.SkillParamCount();
    // The hook runs while the course and the scene still exist.
    if (settings.onPassEnded) settings.onPassEnded(pass_);
    // The course is destroyed a frame ahead of the load, so the old one is gone before "InGame"
    // comes up again.
    if (SceneObject* course = model_.StageObj.Get()) World::Current().Destroy(course);
    co_await NextFrame();
    World::Current().LoadScene(GlobalSceneName::InGame);
}

// The view is the only Ref set from outside; model_.StageObj is filled at run time by CreateStage.
void GlobalInGamePresenter::RemapReferences(const RefMap& map) { map.Remap(view_); }

}  // namespace quill
