#pragma once
// AnalyticsService: turns game moments into named design events of the game-analytics SDK,
// keeps the app-start counter of the player's analytics record, reads the remote configuration
// (A/B variant and master-data environment) from the same SDK, and sends stage-clear events to
// the attribution SDK.
//
//   links     the SDKs, the player records, the balancing values, the "tenjin_event" list
//             and the attribution API key (Links)
//   start-up  InitAnalyticsSDK, RemoteConfigsReady (routine), OnRemoteConfigsUpdate,
//             SetMasterEnv, IncreaseAppStartCount, ConnectTenjin
//   events    Send* (texts below), SendTenjinClearEvent, SendTenjinClearEventIfDue
//   remote    GetRemoteConfigValue, GetABTestingMasterEnv
//
// Event texts (a stage number or order id is written with at least four digits: 7 -> 0007):
//   Start:0007  GameOver:0012  Clear:0012  HAS:EscapeStart:0012  HAS:ChaseClear:0012
//   ClearDoctor:0012  Reward:ClearCoin  Interstitial:InGame:0012  Interstitial:Home
//   PlayAgain:0012  Ads:Reward  ShowMaxDebugMenu  PowerEnhance:0012  IncomeEnhance:0012
//   HalfTimeReward:0012:<gimmick>; attribution: Stage_Clear_12 (no leading zeros)
// Events are fire-and-forget; nothing is read back.

#include <cstdint>
#include <string>
#include <vector>

#include "master/entities/TenjinEventEntity.h"
#include "monetization/AdTypes.h"
#include "platform/reactive/Subscription.h"
#include "platform/routine/Routine.h"

namespace quill {

class AdMediationSdk;
class AttributionSdk;
class GameAnalyticsSdk;
class ParameterService;
class PlayerDataStore;

// What a rewarded video is for.
enum class RewardType {
    None = 0, Skip = 1, ClearCoin = 2, GameOverCoin = 3, PopupSkin = 4, SkinCoin = 5, PopupItem = 6,
    GachaItem = 7, TreasureKey = 8, Boost = 9, NextGimmick = 10, AfterNextGimmick = 11, RouletteCoin = 12,
    ChaseMode = 13, Levelup = 14,
};
// How a round ended, for the result events.
enum class ResultType { TimeOut = 0, GameOver = 1, Clear = 2, Retry = 3 };
// The mode a round was started in (services/StageService.h defines it).
enum class StartType;

const char* RewardTypeName(RewardType type);
const char* ResultTypeName(ResultType type);
const char* StartTypeName(StartType type);
// At least four digits, zero-padded ("D4"): 7 -> "0007", 12345 -> "12345", -7 -> "-0007".
std::string FormatOrderId(int32_t orderId);

class AnalyticsService {
public:
    static constexpr const char* Reward = "Reward";
    static constexpr const char* Interstitial = "Interstitial";
    static constexpr const char* Ads = "Ads";
    static constexpr const char* Start = "Start";
    static constexpr double kRemoteConfigTimeoutSeconds = 2.0;   // real time

    // Missing links read as "nothing there": events go nowhere, the remote configuration is
    // never ready, counters are not kept.
    struct Links {
        GameAnalyticsSdk* Sdk = nullptr;
        AdMediationSdk* AdSdk = nullptr;                // whose impressions are reported
        AttributionSdk* Attribution = nullptr;
        PlayerDataStore* Players = nullptr;
        const ParameterService* Param = nullptr;
        std::vector<TenjinEventEntity> TenjinEvents;    // the "tenjin_event" list
        std::string TenjinApiKey;                       // GlobalWord.TENJIN_API_KEY
    };

    // The SDKs of the current world (when there is one) and nothing else linked.
    AnalyticsService();
    explicit AnalyticsService(Links links);
    virtual ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    // The player analytics record's counter (0 before it is loaded).
    int32_t AppStartCount() const;

    // ---- Start-up --------------------------------------------------------------------------
    // Starts the game-analytics SDK, reports the ad SDK's impressions to it, and listens for
    // its remote configuration (which ends the boot wait as soon as it is read).
    void InitAnalyticsSDK();
    // Ends once the remote configuration is ready, or after 2 s of real time at the latest.
    virtual Routine RemoteConfigsReady();
    void OnRemoteConfigsUpdate();
    bool IsLoadRemoteConfig() const { return isLoadRemoteConfig_; }
    // Custom dimension 1 = GetABTestingMasterEnv().
    void SetMasterEnv();
    // The player's master environment, with "Ctrl" appended in a control variant.
    std::string GetABTestingMasterEnv() const;
    // AppStartCount += 1 and the analytics record saved.
    void IncreaseAppStartCount();
    // Connects the attribution SDK with the API key (nothing for a malformed key).
    void ConnectTenjin();

    // ---- Events ----------------------------------------------------------------------------
    std::string GetEventName(const std::string& name) const { return name; }
    void AnalyticsLog(const std::string& text) const {}
    virtual void SendEvent(const std::string& name);
    void SendStartStage(int32_t orderId);
    void SendResultStage(int32_t orderId, ResultType type);
    void SendHASStartType(int32_t orderId, StartType type);
    void SendHASResultStage(int32_t orderId, StartType startType, ResultType resultType);
    void SendClearDoctor(int32_t orderId);
    void SendRewardType(RewardType type);
    virtual void SendInterstitialType(InterstitialType type, int32_t orderId);
    void SendHomeInterstitial(InterstitialType type);
    void SendPlayAgain(int32_t orderId);
    void SendShowAds(AdsType type);
    void SendShowMaxDebugMenuEvent();
    virtual void SendPowerEnhanceEvent(int32_t orderId);
    virtual void SendIncomeEnhanceEvent(int32_t orderId);
    void SendHalfTimeGimmickRewardEvent(int32_t orderId, const std::string& typeName);
    // Attribution event "Stage_Clear_" + the stage number.
    void SendTenjinClearEvent(int32_t orderId);
    // The stage-clear attribution rule, for the stage play flow after a won round: nothing when
    // this stage was the last one sent; without a "tenjin_event" row for it, only on multiples
    // of "interval_tenjin_clear_event"; otherwise the stage is stored as the last one sent, the
    // player record saved, and the event sent. True when it was sent.
    bool SendTenjinClearEventIfDue(int32_t stageNum);

    // ---- Remote configuration --------------------------------------------------------------
    // The remote value of `key`; `defaultValue` while the configuration is not ready or has no
    // such key.
    virtual std::string GetRemoteConfigValue(const std::string& key, const std::string& defaultValue);

    const Links& GetLinks() const { return links_; }

private:
    void Design(const std::string& eventId);

    Links links_;
    bool isLoadRemoteConfig_ = false;
    Subscription timeoutDisposable_;
    CompositeDisposable subscriptions_;
};

}  // namespace quill
