#pragma once
// AdService: the one place through which the game shows ads — interstitials between and inside
// rounds, rewarded videos, the bottom banner and the rectangle banner of the result screens. It
// owns one unit per kind, starts the ad SDK at boot, decides whether an interstitial may be
// shown (time since the game started, time since the last one, a random rate), mutes the
// game's sound while an ad plays and gives it back afterwards (through VelAudioManager), and runs the automatic
// interstitial of the home screen after a round.
//
//   links        what it reads and drives outside itself (Links): the ad SDK, analytics, the
//                balancing values, the player record, the "sdk_ids" list, the stage service's
//                last round, the audio volumes
//   boot         LoadAdOnBoot
//   banners      Show/HideBannerBottom, Show/HideRectangleBanner (and their MAX-named forms)
//   full screen  ShowFullScreenAd, CanShowFullScreenAd, ShowRewardVideoAd, ShowMAXVideoAd
//   home         SetHomeAutoAd, HasSetAutoAd, AutoAdStream
//   flags        HasShowGameOverAd, IsValidPowerUpReward, IsValidIncomeUpReward
//
// Everything runs on the main thread; its timers (load retries, the home interstitial, the
// rewarded-video time-out) run in game time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "master/entities/SdkIdsEntity.h"
#include "monetization/AdTypes.h"
#include "monetization/MAXBannerAd.h"
#include "monetization/MAXInterstitialAd.h"
#include "monetization/MAXRectangleBannerAd.h"
#include "monetization/MAXVideoAd.h"
#include "platform/core/Random.h"
#include "platform/reactive/Subscription.h"

namespace quill {

class AdMediationSdk;
class AnalyticsService;
class ParameterService;
class PlayerDataStore;
class PlayerEntity;

// The stage service's record of the last finished round (services/StageService.h defines them).
enum class LastPlayerType;
enum class LastResultType;

class AdService {
public:
    using Callback = std::function<void()>;

    // What the service works with. Missing links read as "nothing there": no SDK (no ad is
    // ever ready), no analytics (events go nowhere), no parameters (every key reads 0), no
    // player record (times and volumes read 0), no last round (None), no audio hooks (the
    // scene's VelAudioManager then).
    struct Links {
        AdMediationSdk* Sdk = nullptr;
        quill::AnalyticsService* Analytics = nullptr;
        const ParameterService* Param = nullptr;
        PlayerDataStore* Players = nullptr;
        std::vector<SdkIdsEntity> SdkIds;                       // the "sdk_ids" list
        std::function<quill::LastPlayerType()> LastPlayerType;  // StageService.LastPlayerType
        std::function<quill::LastResultType()> LastResultType;  // StageService.LastResultType
        // Where the volumes go while an ad plays; both empty: the scene's VelAudioManager.
        std::function<void(float)> SetBgmVolume;                // music volume
        std::function<void(float)> SetSeVolume;                 // sound-effect volume
    };

    // The SDK of the current world (when there is one) and nothing else linked.
    AdService();
    // Creates the four units; the bottom banner reads "max_banner_ad_enabled" now.
    explicit AdService(Links links);
    virtual ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // ---- Units and state -------------------------------------------------------------------
    MAXInterstitialAd MAXInterStitialAdInstance;
    MAXBannerAd MAXBannerAdInstance;
    MAXRectangleBannerAd MAXRectangleBannerAdInstance;
    MAXVideoAd MAXVideoAdInstace;
    bool IsMaxInitialized = false;       // the SDK finished initialising
    bool HasShowGameOverAd = false;      // the result interstitial was shown when the player was caught
    Subscription AutoAdStream;           // the pending home-screen interstitial
    bool HasSetAutoAd = false;           // the home interstitial was scheduled since the last round
    bool IsValidPowerUpReward = true;    // the power level-up video may be offered
    bool IsValidIncomeUpReward = true;   // the income level-up video may be offered

    // ---- Operations ------------------------------------------------------------------------
    // The Android id of the first "sdk_ids" record with this keyword; empty when there is none.
    std::string GetSdkId(const std::string& key) const;
    // Initialises the SDK; when it completes: consent from the player record, then the four
    // units load. A second call (a service rebuilt on an SDK already started) completes at once.
    void LoadAdOnBoot();
    // Schedules the home-screen interstitial once per round, after the delay for the last
    // round's side and result.
    void SetHomeAutoAd();

    // Shows the bottom banner once the SDK is initialised; the callback is not used.
    void ShowBannerBottom(Callback onFailed = nullptr) { ShowMAXBannerBottom(std::move(onFailed)); }
    void ShowMAXBannerBottom(Callback onFailed = nullptr);
    void HideBannerBottom() { HideMAXBannerBannerBottom(); }
    void HideMAXBannerBannerBottom();
    void ShowRectangleBanner() { ShowMaxRectangleBanner(); }
    void ShowMaxRectangleBanner();
    void HideRectangleBanner() { HideMaxRectangleBanner(); }
    void HideMaxRectangleBanner();

    // `callback` both on success and on failure, nothing before showing.
    void ShowFullScreenAd(Callback callback) { ShowFullScreenAd(callback, callback, nullptr); }
    // Shows an interstitial when one may be shown: `onWillShow` runs just before it appears
    // (after the sound is muted) and `onSuccess` when it closes (after the sound is back and
    // the time of this ad is noted). When none is shown, `onFailed` runs at once. An ad that is
    // shown and then fails to display runs none of the three, but gives the sound back. Empty
    // callbacks are skipped.
    virtual void ShowFullScreenAd(Callback onSuccess, Callback onFailed, Callback onWillShow);
    // Not within the start time of the game, not within the interval after the last
    // interstitial, and then by the rate against a draw of 1..99 / 100.
    bool CanShowFullScreenAd();

    // Shows a rewarded video: the sound is muted while it plays; `onSuccess` runs only when the
    // reward was earned. When no video can be shown no callback runs (`onFailed` is never
    // called) and, after "reward_video_ad_result_timeout" seconds, the sound is set back to the
    // player's volumes. A newer request replaces the time-out of an older one.
    virtual void ShowRewardVideoAd(Callback onSuccess, Callback onFailed = nullptr, Callback onWillShow = nullptr);
    // Hands the callbacks to the video unit and shows it; false before the SDK is initialised
    // or when no video is ready.
    bool ShowMAXVideoAd(Callback willShowCB, Callback successCB, Callback failedCB, Callback onClosedCB);

    const Links& GetLinks() const { return links_; }

private:
    void OnMaxInitialized();
    float Param(const char* key) const;
    const PlayerEntity* ReadPlayer() const;
    void SetVolumes(float bgm, float se);
    void MuteSound();
    void RestoreSound();

    Links links_;
    // The interstitial's chance: a stream of its own, since when it is asked depends on the
    // wall clock and must not shift the draws of a round.
    RandomStream chance_;
    Subscription timeoutDisposable_;     // the pending rewarded-video time-out
    CompositeDisposable subscriptions_;  // the SDK's start-up event
};

}  // namespace quill
