/*
 * Runs the boot as one long coroutine, from the start-up settings through consent, master data and
 * first-launch gifts to the load of the next scene. A second coroutine moves the progress bar
 * meanwhile, and barRunning_ is the signal that ends it. A consent popup holds the boot until its
 * listener sets a flag the coroutine is waiting on, while the offline and forced-update popups
 * never let it continue. When a BootStatus is attached, the step reached and the way the boot
 * ended are written to it; without one the boot runs just the same.
 */
#include "app/LoadingPresenter.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "common/AppUrl.h"
#include "app/Application.h"
#include "screens/consent/AttManager.h"
#include "screens/consent/ConfirmationOfTermsPopup.h"
#include "screens/consent/GDPRConfigPopup.h"
#include "services/GDPRService.h"
#include "common/GlobalSceneName.h"
#include "common/GlobalWord.h"
#include "app/IDataManager.h"
#include "common/Service.h"
#include "app/VelDataAccessor.h"
#include "app/VelGameManager.h"
#include "common/VelTimeUtil.h"
#include "master/ParameterService.h"
#include "master/VelDataManagerModel.h"
#include "master/VersionService.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "monetization/PushService.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "screens/CommonPopup.h"
#include "screens/VelPopupManager.h"
#include "services/GimmickService.h"
#include "services/PlayerService.h"
#include "services/SkinService.h"
#include "storage/PlayerDataStore.h"

namespace quill {
namespace {

// A balancing value read as a whole number (truncated toward zero).
int32_t ParamAsInt(const char* key) { return TruncateParam(Service::Param().GetParam(key)); }

// Gives a reference into the live player data, so assigning through it changes the record itself.
// No pointer on the way is checked, so it may be used only after LoadingAppAsync has got past its
// test of InitSetting.
PlayerEntity& PlayerRecord() { return VelDataAccessor::Manager().PlayerData()->PlayerEntity->Value(); }

// Waits for ever: the popups that end the boot.
Routine WaitForever() {
    // Gives up control once a frame, so the game and its popups keep running while the awaiting
    // routine never gets any further.
    for (;;) co_await NextFrame();
}

}  // namespace

void LoadingPresenter::Start() {
    if (Slider* bar = progressBar_.Get()) bar->SetValue(0);
    StartRoutine(*this, LoadingAppAsync());
    // Has to be true before the animation starts, because AnimateProgressBar tests it first and
    // would otherwise end at once.
    barRunning_ = true;
    StartRoutine(*this, AnimateProgressBar());
}

// Called before the work of a step, so after a stop the number names the step that was under way,
// not the last one completed.
void LoadingPresenter::Reached(int step) {
    if (status != nullptr) status->step = step;
}

// Only records that a popup is holding the boot, with the words it shows. The caller does the
// holding, by awaiting WaitForever afterwards.
void LoadingPresenter::Block(const std::string& title, const std::string& text) {
    if (status == nullptr) return;
    status->state = BootStatus::State::Blocked;
    status->title = title;
    status->text = text;
}

// The order matters: the player record must exist before the terms are checked, and the master
// data must be loaded before the version check, the gifts and the default values that read it.
// Steps that wait are awaited one after another, so no two of these popups are asked for at once.
Routine LoadingPresenter::LoadingAppAsync() {
    VelGameManager* game = VelGameManager::I();
    if (game == nullptr) {
        if (status != nullptr) {
            status->state = BootStatus::State::Failed;
            status->error = "the boot scene has no game manager";
        }
        co_return;
    }

    Reached(1);
    co_await game->InitSetting();
    // Two ways to fail: InitSetting left an error text, or it left none but there is still no
    // player service. The second has no text of its own, so a general one is put in the status.
    if (!game->SettingError().empty() || !game->PlayerService) {
        // Without the player record nothing further can run: the boot stops here.
        if (status != nullptr) {
            status->state = BootStatus::State::Failed;
            status->error = game->SettingError().empty() ? "the start-up settings did not finish" : game->SettingError();
        }
        barRunning_ = false;
        co_return;
    }

    Reached(2);
    co_await ShowConfirmationOfTermsPopup();

    Reached(3);
    // Without the manager the step still takes a frame, so the routine gives up control here on
    // either path.
    if (AttManager* att = AttManager::I()) co_await att->ShowAttPopup();
    else co_await NextFrame();

    Reached(4);
    Service::Analytics().InitAnalyticsSDK();
    // Cleared before the load because the callback from OfflineAction sets it, and the test after
    // the await must see only this load's result.
    loadFailed_ = false;
    Routine load = game->LoadMasterDataAsync(OfflineAction());
    co_await std::move(load);
    if (loadFailed_) {
        // The offline popup stays on screen; every routine of the boot ends here.
        barRunning_ = false;
        StopAllRoutines(*this);
        co_return;
    }
    // Covers a load that ended without calling the offline action and yet left the game without
    // data.
    if (!game->IsInitialized) {
        if (status != nullptr) {
            status->state = BootStatus::State::Failed;
            status->error = "the master data load ended without data";
        }
        barRunning_ = false;
        co_return;
    }

    Reached(5);
    // When an update is required this await never finishes, so none of the steps below run and no
    // scene is loaded.
    if (Service::Version().IsForceUpdateAppVersion()) co_await ShowForceUpdateAppPopup();

    Reached(6);
    PlayerRecord().GameStartedAt = VelTimeUtil::GetNow();

    Reached(7);
    Service::Analytics().SetMasterEnv();
    Service::Ad().LoadAdOnBoot();
    Service::Analytics().IncreaseAppStartCount();
    SetTenjin();

    Reached(8);
    Service::Push().DeleteLocalPush();
    Service::Push().SetSubscribe(true);

    Reached(9);
    GiveFirstLaunchSkins();
    Reached(10);
    GiveFirstLaunchGimmicks();

    Reached(11);
    co_await ShowGDPRConfigPopup();

    Reached(12);
    PlayerService& player = Service::Player();
    // The test is the stage, not the first launch: each boot of a player still on stage 1 sets the
    // keys to the default count again.
    if (player.CurrentStageNum() == 1) player.SetKey(ParamAsInt("default_key_count"));

    Reached(13);
    // Level 0 stands for not yet set, so a player with a level of 1 or more keeps it.
    if (player.PowerEnhanceLevel() == 0) SetDefaultPowerEnhanceLevel();
    if (player.IncomeEnhanceLevel() == 0) SetDefaultIncomeEnhanceLevel();

    Reached(14);
    // Cleared before the bar is filled, so an animation step still waiting ends when it wakes and
    // leaves the full bar alone.
    barRunning_ = false;
    if (Slider* bar = progressBar_.Get()) bar->SetValue(1);
    const char* next = game->IsCreativeMode ? GlobalSceneName::Creative : GlobalSceneName::InGame;
    // A refused load is reported as Failed. The scene name goes into the status either way, so the
    // reader can see what was asked for.
    const bool loading = World::Current().LoadScene(next);
    if (status != nullptr) {
        status->state = loading ? BootStatus::State::Finished : BootStatus::State::Failed;
        status->nextScene = next;
        if (!loading) status->error = std::string("the scene \"") + next + "\" is not part of the game";
    }
}

// Exactly one owned entry marks a new player; with none, or with two or more, nothing is given.
// The item is created through the same call as the skin, and only the two setters tell them apart.
void LoadingPresenter::GiveFirstLaunchSkins() {
    SkinService& skins = Service::Skin();
    if (skins.GetPlayerSkinListCount() != 1) return;
    PlayerService& player = Service::Player();
    const int32_t skin = ParamAsInt("default_skin_id");
    skins.CreatePlayerSkin(skin);
    player.SetPlayerSkinId(skin);
    const int32_t item = ParamAsInt("default_item_id");
    skins.CreatePlayerSkin(item);
    player.SetPlayerItemId(item);
}

// Goes by the same count of one as the skins, then gives every gimmick the master data marks as
// default.
void LoadingPresenter::GiveFirstLaunchGimmicks() {
    GimmickService& gimmicks = Service::Gimmick();
    if (gimmicks.GetPlayerGimmickListCount() != 1) return;
    for (const ParkourGimmickEntity& gimmick : VelDataAccessor::Model().ParkourGimmickList)
        if (gimmick.IsDefault) gimmicks.CreatePlayerGimmick(gimmick.Id);
}

// Coroutines here keep their callbacks and waits in named locals: temporaries inside a
// co_await expression are not safe with every compiler the game is built with (GCC 12 destroys
// some of them twice).
std::function<void()> LoadingPresenter::OfflineAction() {
    // The load may call back after this component is gone. The Ref then yields null and the
    // callback does nothing, where a captured `this` would dangle.
    const Ref<LoadingPresenter> self(this);
    return [self] {
        LoadingPresenter* presenter = self.Get();
        if (presenter == nullptr) return;
        // This flag is how LoadingAppAsync learns of the failure once its await of the load
        // returns.
        presenter->loadFailed_ = true;
        StartRoutine(*presenter, presenter->ShowOfflinePopup());
    };
}

// Builds the listener for a consent popup. The member pointer says which flag to raise, so the
// terms and the sharing popup share this code. `first` may be empty; when given, it runs before
// the flag is raised, so the answer is stored before the waiting routine can go on.
std::function<void()> LoadingPresenter::Answer(bool LoadingPresenter::*flag, std::function<void()> first) {
    const Ref<LoadingPresenter> self(this);
    return [self, flag, first = std::move(first)] {
        if (first) first();
        if (LoadingPresenter* presenter = self.Get()) presenter->*flag = true;
    };
}

Routine LoadingPresenter::AnimateProgressBar() {
    while (barRunning_) {
        const WaitForSeconds step(barSteps_.Range(kShortestStepWait, kLongestStepWait));
        co_await step;
        // The boot may have ended or filled the bar during the wait, so the flag is tested again
        // before the bar is touched.
        if (!barRunning_) co_return;
        Slider* bar = progressBar_.Get();
        // Repeated float additions can land a hair below the hold value; the small tolerance
        // counts that as arrived. The animation never passes the hold, and the rest of the bar is
        // filled by LoadingAppAsync.
        if (bar == nullptr || bar->Value() >= kBarHold - 1e-4f) co_return;
        bar->SetValue(std::min(bar->Value() + kBarStep, kBarHold));
    }
}

Routine LoadingPresenter::ShowConfirmationOfTermsPopup() {
    if (!Service::GDPR().IsGDPRTimeZone() || Service::Player().IsAgreeServiceTerms()) co_return;
    VelPopupManager* popups = VelPopupManager::I();
    auto* popup = popups != nullptr ? popups->Create<ConfirmationOfTermsPopup>(Popup::ConfirmationOfTermsPopup) : nullptr;
    if (popup == nullptr) co_return;
    // Reset before the popup is shown, since a flag left over from an earlier answer would end the
    // wait at once.
    termsAccepted_ = false;
    popup->YesEvent.AddListener(Answer(&LoadingPresenter::termsAccepted_, [] { Service::Player().SetAgreeServiceTerms(true); }));
    popup->Show();
    WaitForCondition accepted = WaitUntil([this] { return termsAccepted_; });
    co_await accepted;
    // Tells ShowGDPRConfigPopup, later in the same boot, to ask about sharing even though the
    // stored choice already says yes.
    termsAcceptedThisBoot_ = true;
}

Routine LoadingPresenter::ShowGDPRConfigPopup() {
    if (!Service::GDPR().IsGDPRTimeZone()) co_return;
    // The stored choice starts as "share", so a player who has just accepted the terms is asked
    // here too; later starts ask only a player who has turned sharing off.
    if (Service::Player().IsShareMyData() && !termsAcceptedThisBoot_) co_return;
    VelPopupManager* popups = VelPopupManager::I();
    auto* popup = popups != nullptr ? popups->Create<GDPRConfigPopup>(Popup::GDPRConfigPopup) : nullptr;
    if (popup == nullptr) co_return;
    sharingDecided_ = false;
    // No extra action is passed: this listener only releases the wait below.
    popup->YesEvent.AddListener(Answer(&LoadingPresenter::sharingDecided_, nullptr));
    popup->Show();
    WaitForCondition decided = WaitUntil([this] { return sharingDecided_; });
    co_await decided;
}

Routine LoadingPresenter::ShowOfflinePopup() {
    const std::string title = GlobalWord::FailDownloadMasterdataTitle;
    const std::string text = GlobalWord::FailDownloadMasterdataWord;
    // Done before the popup is created, so the status shows the block even when there is no popup
    // manager.
    Block(title, text);
    // The popup stays the player's generic one; the cause (network, storage, a refused
    // archive) goes with the status for whoever reads the run.
    if (status != nullptr) status->error = VelDataAccessor::Manager().LoadFailure();
    VelPopupManager* popups = VelPopupManager::I();
    if (CommonPopup* popup = popups != nullptr ? popups->Create<CommonPopup>(Popup::Common) : nullptr) {
        popup->Init(title, text);
        popup->YesEvent.AddListener([] { Application::Quit(); });
        popup->Show();
    }
    co_await WaitForever();
}

Routine LoadingPresenter::ShowForceUpdateAppPopup() {
    if (!Service::Version().IsForceUpdateAppVersion()) co_return;
    const std::string title = GlobalWord::ForceUpdateTitle;
    const std::string text = GlobalWord::ForceUpdateDesc;
    Block(title, text);
    // Stops the bar where it stands, as the boot will not go on from here.
    barRunning_ = false;
    VelPopupManager* popups = VelPopupManager::I();
    if (CommonPopup* popup = popups != nullptr ? popups->Create<CommonPopup>(Popup::Common) : nullptr) {
        popup->Init(title, text);
        // Copied into a string of its own, which the listener then keeps, so a later tap does not
        // read the master data again.
        const std::string store = VelDataAccessor::Model().VersionEntity.ForceUpdateLinkAndroid;
        SetAction(popup->YesEvent, [store] { AppUrl::Open(store); });
        popup->Show();
    }
    co_await WaitForever();
}

void LoadingPresenter::SetTenjin() { Service::Analytics().ConnectTenjin(); }

// Writes the level into the record and saves it at once, so the next boot finds 1 and skips this
// default.
void LoadingPresenter::SetDefaultPowerEnhanceLevel() {
    PlayerRecord().PowerEnhanceLevel = 1;
    VelDataAccessor::Manager().PlayerData()->SavePlayerEntity();
}

void LoadingPresenter::SetDefaultIncomeEnhanceLevel() {
    PlayerRecord().IncomeEnhanceLevel = 1;
    VelDataAccessor::Manager().PlayerData()->SavePlayerEntity();
}

}  // namespace quill
