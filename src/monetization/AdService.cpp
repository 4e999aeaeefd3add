/*
 * Decides when ads may appear and wraps each one so the game's sound is muted while it plays and
 * restored afterwards. LoadAdOnBoot starts the SDK, and its completion leads to OnMaxInitialized,
 * which sets consent and loads the four units. Full-screen and rewarded requests then store fresh
 * callbacks in their unit and call Show, so the unit drives the rest. The player record supplies
 * the volumes and the times that space interstitials. Timers and callbacks capture this service,
 * so it has to outlive them.
 */
#include "monetization/AdService.h"

#include <memory>

#include "common/VelAudioManager.h"
#include "common/VelTimeUtil.h"
#include "master/ParameterService.h"
#include "monetization/AnalyticsService.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/reactive/Timers.h"
#include "platform/sdk/AdMediationSdk.h"
#include "services/StageService.h"
#include "storage/PlayerDataStore.h"

namespace quill {
namespace {

AdService::Links CurrentWorldLinks() {
    // Links left unset here read as zero, so a service built this way refuses interstitials: its
    // show rate is 0.
    AdService::Links links;
    if (World::HasCurrent()) links.Sdk = &World::Current().System<AdMediationSdk>();
    return links;
}

// Evaluated once, while the banner unit is constructed; a later change of the parameter does not
// reach the unit through here.
bool BannerEnabled(const ParameterService* param) {
    return param != nullptr && IsParamExactlyOne(param->GetParam("max_banner_ad_enabled"));
}

// The parameter key of the home interstitial's delay after a round of this side and result.
const char* HomeAdIntervalKey(LastPlayerType lastPlayer, LastResultType lastResult) {
    // Only GameOver counts as a loss. Other results use the win key, and a side other than Escape
    // uses the chase keys.
    const bool lost = lastResult == LastResultType::GameOver;
    if (lastPlayer == LastPlayerType::Escape) return lost ? "escape_lose_ad_interval" : "escape_win_ad_interval";
    return lost ? "chase_lose_ad_interval" : "chase_win_ad_interval";
}

}  // namespace

const char* AdsTypeName(AdsType type) {
    switch (type) {
        case AdsType::None: return "None";
        case AdsType::Reward: return "Reward";
        case AdsType::Interstitial: return "Interstitial";
        case AdsType::Banner: return "Banner";
        case AdsType::Rectangle: return "Rectangle";
    }
    return "None";
}

const char* InterstitialTypeName(InterstitialType type) {
    switch (type) {
        case InterstitialType::Result: return "Result";
        case InterstitialType::InGame: return "InGame";
        case InterstitialType::Home: return "Home";
        case InterstitialType::HalfTime: return "HalfTime";
        case InterstitialType::Start: return "Start";
    }
    return "Result";
}

AdService::AdService() : AdService(CurrentWorldLinks()) {}

// The units are built from the parameter, not from links_: links_ is declared after them, so it
// does not exist yet while they are constructed.
AdService::AdService(Links links)
    : MAXInterStitialAdInstance(links.Sdk, links.Analytics),
      MAXBannerAdInstance(links.Sdk, links.Analytics, BannerEnabled(links.Param)),
      MAXRectangleBannerAdInstance(links.Sdk, links.Analytics),
      MAXVideoAdInstace(links.Sdk, links.Analytics),
      links_(std::move(links)) {}

// Both timers hold callbacks that capture this, so they are stopped before the members go away.
AdService::~AdService() {
    AutoAdStream.Dispose();
    timeoutDisposable_.Dispose();
}

// ---- Reads ------------------------------------------------------------------------------------

float AdService::Param(const char* key) const { return links_.Param == nullptr ? 0.0f : links_.Param->GetParam(key); }

// Null when there is no store or its record is not there yet; callers substitute zeros.
const PlayerEntity* AdService::ReadPlayer() const {
    if (links_.Players == nullptr || !links_.Players->PlayerEntity) return nullptr;
    return &links_.Players->PlayerEntity->Peek();
}

std::string AdService::GetSdkId(const std::string& key) const {
    for (const SdkIdsEntity& record : links_.SdkIds)
        if (record.Keyword == key) return record.Android;
    return "";
}

// ---- Sound ------------------------------------------------------------------------------------

void AdService::SetVolumes(float bgm, float se) {
    // One hook is enough to bypass the audio manager. With only the music hook set, the effect
    // volume goes nowhere.
    if (links_.SetBgmVolume || links_.SetSeVolume) {
        if (links_.SetBgmVolume) links_.SetBgmVolume(bgm);
        if (links_.SetSeVolume) links_.SetSeVolume(se);
        return;
    }
    // Unlinked: the audio manager of the running game, when there is one.
    if (VelAudioManager* audio = VelAudioManager::I()) {
        audio->SetBgmVolume(bgm);
        audio->SetSEVolume(se);
    }
}

void AdService::MuteSound() { SetVolumes(0, 0); }

// Reads the volumes at the moment of restoring, so a setting changed during the ad is respected.
// Without a player record the sound stays at 0.
void AdService::RestoreSound() {
    const PlayerEntity* player = ReadPlayer();
    SetVolumes(player == nullptr ? 0.0f : player->BgmVolume, player == nullptr ? 0.0f : player->SeVolume);
}

// ---- Boot -------------------------------------------------------------------------------------

void AdService::LoadAdOnBoot() {
    AdMediationSdk* sdk = links_.Sdk;
    if (sdk == nullptr) return;
    if (sdk->IsInitialized()) {
        OnMaxInitialized();
        return;
    }
    // Subscribed before InitializeSdk, so a completion raised during that call is not missed.
    // First() ends the subscription after one event.
    subscriptions_.Add(sdk->OnSdkInitializedEvent().First().Subscribe([this] { OnMaxInitialized(); }));
    sdk->SetSdkKey(GetSdkId("max_sdk_key"));
    sdk->InitializeSdk();
}

void AdService::OnMaxInitialized() {
    // Guards against loading the units twice, whichever path in LoadAdOnBoot leads here.
    if (IsMaxInitialized) return;
    IsMaxInitialized = true;
    const PlayerEntity* player = ReadPlayer();
    // Consent and the age flag go to the SDK before the first ad is requested. No player record
    // counts as no consent.
    links_.Sdk->SetHasUserConsent(player != nullptr && player->IsShareMyData);
    links_.Sdk->SetIsAgeRestrictedUser(false);
    MAXBannerAdInstance.LoadAd(GetSdkId("max_banner_id"), BannerPosition::BottomCenter);
    MAXInterStitialAdInstance.LoadAd(GetSdkId("max_interstitial_id"));
    MAXVideoAdInstace.LoadAd(GetSdkId("max_video_ad_id"));
    MAXRectangleBannerAdInstance.LoadAd(GetSdkId("max_rectangle_banner_id"), BannerPosition::BottomCenter);
}

// ---- Banners ----------------------------------------------------------------------------------

void AdService::ShowMAXBannerBottom(Callback) {
    if (IsMaxInitialized) MAXBannerAdInstance.Show();
}

void AdService::HideMAXBannerBannerBottom() { MAXBannerAdInstance.Hide(); }

void AdService::ShowMaxRectangleBanner() { MAXRectangleBannerAdInstance.Show(); }

void AdService::HideMaxRectangleBanner() { MAXRectangleBannerAdInstance.Hide(); }

// ---- Interstitials ----------------------------------------------------------------------------

bool AdService::CanShowFullScreenAd() {
    const int64_t now = VelTimeUtil::GetNow();
    const PlayerEntity* player = ReadPlayer();
    // A time of 0 means nothing was recorded and skips its check. With a start at 1000 and a
    // parameter of 60, a request at 1059 is refused and one at 1060 goes on to the next check.
    const int64_t startedAt = player == nullptr ? 0 : player->GameStartedAt;
    const int64_t lastWatchedAt = player == nullptr ? 0 : player->LastFullScreenAdWatchedAt;
    if (startedAt > 0 && now < startedAt + TruncateParam(Param("fullscreen_ad_show_game_start_time"))) return false;
    if (lastWatchedAt > 0 && now < lastWatchedAt + TruncateParam(Param("fullscreen_ad_interval"))) return false;
    // Drawn only after both time checks pass. A rate of 0.5 accepts draws 1 to 50; a rate of 0
    // accepts none, since the smallest draw gives 0.01.
    const int r = chance_.Range(1, 100);
    return Param("fullscreen_ad_rate") >= static_cast<float>(r) / 100.0f;
}

void AdService::ShowFullScreenAd(Callback onSuccess, Callback onFailed, Callback onWillShow) {
    if (!CanShowFullScreenAd()) {
        if (onFailed) onFailed();
        return;
    }
    // The unit keeps one set of callbacks, so each request overwrites the last. They are set
    // before Show, which may already call them.
    MAXInterstitialAd& unit = MAXInterStitialAdInstance;
    unit.WillShow = [this, onWillShow = std::move(onWillShow)] {
        MuteSound();
        if (onWillShow) onWillShow();
    };
    // The time is noted before onSuccess runs, so a new request made from that callback already
    // meets the interval check.
    unit.OnClosed = [this, onSuccess = std::move(onSuccess)] {
        RestoreSound();
        if (links_.Players != nullptr && links_.Players->PlayerEntity)
            links_.Players->PlayerEntity->Value().LastFullScreenAdWatchedAt = VelTimeUtil::GetNow();
        if (onSuccess) onSuccess();
    };
    unit.OnFailed = [this] { RestoreSound(); };
    if (!unit.Show() && onFailed) onFailed();
}

// ---- Rewarded videos --------------------------------------------------------------------------

void AdService::ShowRewardVideoAd(Callback onSuccess, Callback onFailed, Callback onWillShow) {
    // Shared between the will-show callback and the time-out, both of which outlive this call; a
    // plain local would be gone by then.
    const auto isLoad = std::make_shared<bool>(false);
    Callback willShowCB = [this, isLoad, onWillShow = std::move(onWillShow)] {
        *isLoad = true;
        MuteSound();
        if (onWillShow) onWillShow();
    };
    // Serves success, failure and closing alike. Running it more than once for one video is
    // harmless, as it only sets the same volumes again.
    Callback finish = [this] { RestoreSound(); };

    // One time-out at a time: an older one firing while this video plays would give the sound
    // back in the middle of it.
    timeoutDisposable_.Dispose();
    // Started before the video is requested. Once the video has appeared the flag is true, and the
    // time-out leaves the sound to the close and failure callbacks.
    timeoutDisposable_ = Timer(Param("reward_video_ad_result_timeout")).Subscribe([this, isLoad, finish] {
        timeoutDisposable_.Dispose();
        if (!*isLoad) finish();
    });

    // The reward is granted first, while the sound is still muted.
    Callback successCB = [onSuccess = std::move(onSuccess), finish] {
        if (onSuccess) onSuccess();
        finish();
    };
    ShowMAXVideoAd(std::move(willShowCB), std::move(successCB), finish, finish);
}

// Before initialisation the unit's callbacks stay untouched. failedCB is copied for OnFailed and
// moved only at its second use; moving it earlier would leave OnFailedToLoad empty.
bool AdService::ShowMAXVideoAd(Callback willShowCB, Callback successCB, Callback failedCB, Callback onClosedCB) {
    if (!IsMaxInitialized) return false;
    MAXVideoAd& unit = MAXVideoAdInstace;
    unit.WillShow = std::move(willShowCB);
    unit.OnVideoAdSucceeded = std::move(successCB);
    unit.OnVideoAdClosed = std::move(onClosedCB);
    unit.OnFailed = failedCB;
    unit.OnFailedToLoad = std::move(failedCB);
    return unit.Show();
}

// ---- Home screen ------------------------------------------------------------------------------

void AdService::SetHomeAutoAd() {
    // The flag is set before the check for a played round, so a call with no round behind it also
    // blocks later calls until the flag is cleared.
    if (HasSetAutoAd) return;
    HasSetAutoAd = true;
    const LastPlayerType lastPlayer = links_.LastPlayerType ? links_.LastPlayerType() : LastPlayerType::None;
    if (lastPlayer == LastPlayerType::None) return;  // no round played yet
    const LastResultType lastResult = links_.LastResultType ? links_.LastResultType() : LastResultType::Clear;
    const float delay = Param(HomeAdIntervalKey(lastPlayer, lastResult));
    AutoAdStream.Dispose();
    // Whether the ad may be shown is decided when the timer fires, not when it is scheduled. The
    // analytics event hangs on the will-show callback, so a refused ad reports nothing.
    AutoAdStream = Timer(delay).Subscribe([this] {
        ShowFullScreenAd(nullptr, nullptr, [this] {
            if (links_.Analytics != nullptr) links_.Analytics->SendHomeInterstitial(InterstitialType::Home);
        });
    });
}

}  // namespace quill
