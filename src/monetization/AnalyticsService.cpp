/*
 * Turns game moments into colon-separated design events, and handles the start-up work around
 * them: SDK initialisation, the wait for remote configuration, the A/B environment label and
 * attribution events. The Send methods build an id from names and a padded order id and pass it to
 * Design, the single exit to the analytics SDK. InitAnalyticsSDK subscribes to configuration
 * updates, which release whoever awaits RemoteConfigsReady; a time-out releases them too. Missing
 * links turn calls into no-ops or defaults.
 */
#include "monetization/AnalyticsService.h"

#include <cmath>
#include <cstdlib>

#include "master/ParameterService.h"
#include "platform/core/World.h"
#include "platform/reactive/Timers.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "services/StageService.h"
#include "storage/PlayerDataStore.h"

namespace quill {
namespace {

// Only the SDKs come from the world. Without a player store the start count reads 0 and
// SendTenjinClearEventIfDue sends nothing.
AnalyticsService::Links CurrentWorldLinks() {
    AnalyticsService::Links links;
    if (!World::HasCurrent()) return links;
    World& world = World::Current();
    links.Sdk = &world.System<GameAnalyticsSdk>();
    links.AdSdk = &world.System<AdMediationSdk>();
    links.Attribution = &world.System<AttributionSdk>();
    return links;
}

}  // namespace

// ---- Names ------------------------------------------------------------------------------------

const char* RewardTypeName(RewardType type) {
    // Indexed by the enum's value, so the order must match RewardType: 1 gives "Skip", 14 gives
    // "Levelup". Values outside 0 to 14 give "None".
    static constexpr const char* kNames[] = {
        "None",      "Skip",  "ClearCoin",   "GameOverCoin",     "PopupSkin",    "SkinCoin",  "PopupItem", "GachaItem",
        "TreasureKey", "Boost", "NextGimmick", "AfterNextGimmick", "RouletteCoin", "ChaseMode", "Levelup",
    };
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "None";
}

// A value outside the enum is reported as "TimeOut".
const char* ResultTypeName(ResultType type) {
    switch (type) {
        case ResultType::TimeOut: return "TimeOut";
        case ResultType::GameOver: return "GameOver";
        case ResultType::Clear: return "Clear";
        case ResultType::Retry: return "Retry";
    }
    return "TimeOut";
}

const char* StartTypeName(StartType type) { return type == StartType::Escape ? "Escape" : "Chase"; }

// Pads to at least four digits with the sign in front: 7 becomes "0007", -7 becomes "-0007", and
// 12345 stays whole. Widening before taking the magnitude keeps the smallest int32_t from
// overflowing.
std::string FormatOrderId(int32_t orderId) {
    const long long magnitude = std::llabs(static_cast<long long>(orderId));
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return orderId < 0 ? "-" + digits : digits;
}

// ---- Life -------------------------------------------------------------------------------------

AnalyticsService::AnalyticsService() : AnalyticsService(CurrentWorldLinks()) {}

AnalyticsService::AnalyticsService(Links links) : links_(std::move(links)) {}

// The pending time-out captures this and must not fire after destruction.
AnalyticsService::~AnalyticsService() { timeoutDisposable_.Dispose(); }

int32_t AnalyticsService::AppStartCount() const {
    if (links_.Players == nullptr || !links_.Players->PlayerAnalyticsEntity) return 0;
    return links_.Players->PlayerAnalyticsEntity->Peek().AppStartCount;
}

// ---- Start-up ---------------------------------------------------------------------------------

void AnalyticsService::InitAnalyticsSDK() {
    GameAnalyticsSdk* sdk = links_.Sdk;
    if (sdk == nullptr) return;
    sdk->Initialize();
    // Ad impressions are linked only after Initialize, and only when an ad SDK is present.
    if (links_.AdSdk != nullptr) sdk->SubscribeToAdImpressions(*links_.AdSdk);
    subscriptions_.Add(sdk->OnRemoteConfigsUpdated().Subscribe([this] { OnRemoteConfigsUpdate(); }));
    // Covers a configuration that became ready before the subscription above existed. Handling the
    // update twice does no harm.
    if (sdk->IsRemoteConfigsReady()) OnRemoteConfigsUpdate();
}

// Completes when the configuration arrives or the time-out passes, whichever is first. The timer
// runs in real time, so pausing or slowing the game does not prolong the wait. A second call made
// while still waiting restarts the time-out for both callers. The service must stay alive until
// the routine ends.
Routine AnalyticsService::RemoteConfigsReady() {
    if (!isLoadRemoteConfig_) {
        timeoutDisposable_.Dispose();
        timeoutDisposable_ = Timer(kRemoteConfigTimeoutSeconds, TimeKind::Real).Subscribe([this] {
            timeoutDisposable_.Dispose();
            isLoadRemoteConfig_ = true;
        });
    }
    co_await WaitUntil([this] { return isLoadRemoteConfig_; });
}

// The flag means "stop waiting", not "values are present", because the time-out sets it as well;
// GetRemoteConfigValue therefore asks the SDK itself.
void AnalyticsService::OnRemoteConfigsUpdate() {
    isLoadRemoteConfig_ = true;
    timeoutDisposable_.Dispose();
}

// A variant id containing "ctrl" marks the control group: environment "prd" becomes "prdCtrl". The
// match is case-sensitive, and without a player record the label can be just "Ctrl".
std::string AnalyticsService::GetABTestingMasterEnv() const {
    std::string env;
    if (links_.Players != nullptr && links_.Players->PlayerEntity) env = links_.Players->PlayerEntity->Peek().MasterEnv;
    if (links_.Sdk != nullptr && links_.Sdk->GetABTestingVariantId().find("ctrl") != std::string::npos) env += "Ctrl";
    return env;
}

// Uses the variant id known at this moment. One that arrives later reaches the dimension only
// through another call.
void AnalyticsService::SetMasterEnv() {
    if (links_.Sdk != nullptr) links_.Sdk->SetCustomDimension01(GetABTestingMasterEnv());
}

// The new count is saved at once, so it survives the app closing right after start.
void AnalyticsService::IncreaseAppStartCount() {
    if (links_.Players == nullptr || !links_.Players->PlayerAnalyticsEntity) return;
    links_.Players->PlayerAnalyticsEntity->Value().AppStartCount += 1;
    links_.Players->SavePlayerAnalytics();
}

void AnalyticsService::ConnectTenjin() {
    if (links_.Attribution == nullptr) return;
    // The instance may be null, in which case no connection is made.
    if (AttributionInstance* instance = links_.Attribution->GetInstance(links_.TenjinApiKey)) instance->Connect();
}

// ---- Events -----------------------------------------------------------------------------------

void AnalyticsService::Design(const std::string& eventId) {
    // Every design event passes through GetEventName here, so a change to naming belongs in that
    // function and not in the single Send methods.
    if (links_.Sdk != nullptr) links_.Sdk->AddDesignEvent(GetEventName(eventId));
}

void AnalyticsService::SendEvent(const std::string& name) { Design(name); }

void AnalyticsService::SendStartStage(int32_t orderId) { Design(std::string(Start) + ":" + FormatOrderId(orderId)); }

void AnalyticsService::SendResultStage(int32_t orderId, ResultType type) {
    Design(std::string(ResultTypeName(type)) + ":" + FormatOrderId(orderId));
}

void AnalyticsService::SendHASStartType(int32_t orderId, StartType type) {
    // Escape on order 12 gives "HAS:EscapeStart:0012".
    Design(std::string("HAS:") + StartTypeName(type) + "Start:" + FormatOrderId(orderId));
}

void AnalyticsService::SendHASResultStage(int32_t orderId, StartType startType, ResultType resultType) {
    // Side and result are joined without a separator: Chase and Clear on order 12 give
    // "HAS:ChaseClear:0012".
    Design(std::string("HAS:") + StartTypeName(startType) + ResultTypeName(resultType) + ":" + FormatOrderId(orderId));
}

void AnalyticsService::SendClearDoctor(int32_t orderId) { Design("ClearDoctor:" + FormatOrderId(orderId)); }

void AnalyticsService::SendRewardType(RewardType type) { Design(std::string(Reward) + ":" + RewardTypeName(type)); }

void AnalyticsService::SendInterstitialType(InterstitialType type, int32_t orderId) {
    Design(std::string(Interstitial) + ":" + InterstitialTypeName(type) + ":" + FormatOrderId(orderId));
}

// Unlike SendInterstitialType, this id carries no order id.
void AnalyticsService::SendHomeInterstitial(InterstitialType type) {
    Design(std::string(Interstitial) + ":" + InterstitialTypeName(type));
}

void AnalyticsService::SendPlayAgain(int32_t orderId) { Design("PlayAgain:" + FormatOrderId(orderId)); }

void AnalyticsService::SendShowAds(AdsType type) { Design(std::string(Ads) + ":" + AdsTypeName(type)); }

void AnalyticsService::SendShowMaxDebugMenuEvent() { Design("ShowMaxDebugMenu"); }

void AnalyticsService::SendPowerEnhanceEvent(int32_t orderId) { Design("PowerEnhance:" + FormatOrderId(orderId)); }

void AnalyticsService::SendIncomeEnhanceEvent(int32_t orderId) { Design("IncomeEnhance:" + FormatOrderId(orderId)); }

void AnalyticsService::SendHalfTimeGimmickRewardEvent(int32_t orderId, const std::string& typeName) {
    Design("HalfTimeReward:" + FormatOrderId(orderId) + ":" + typeName);
}

void AnalyticsService::SendTenjinClearEvent(int32_t orderId) {
    if (links_.Attribution == nullptr) return;
    // The order id is not padded here: 12 gives "Stage_Clear_12", whereas design events use
    // "0012".
    if (AttributionInstance* instance = links_.Attribution->GetInstance(links_.TenjinApiKey))
        instance->SendEvent("Stage_Clear_" + std::to_string(orderId));
}

// A stage is due when the event list names it or when it is a multiple of the interval parameter.
// True means it was due and recorded, even if no attribution link exists to carry the event.
bool AnalyticsService::SendTenjinClearEventIfDue(int32_t stageNum) {
    if (links_.Players == nullptr || !links_.Players->PlayerEntity) return false;
    PlayerEntity& player = links_.Players->PlayerEntity->Value();
    // Only the last recorded stage is remembered. Repeating stage 10 straight away is blocked, but
    // 10, then 20, then 10 again passes this check.
    if (stageNum == player.LaseSendTenjinClearOrderId) return false;
    bool listed = false;
    for (const TenjinEventEntity& row : links_.TenjinEvents) listed = listed || row.OrderId == stageNum;
    if (!listed) {
        // With an interval of 5, stage 10 leaves 0 and is sent, while stage 12 leaves 2 and is
        // not.
        const float interval = links_.Param == nullptr ? 0.0f : links_.Param->GetParam("interval_tenjin_clear_event");
        // A remainder by 0 is not a number, so an interval of 0 (or a missing key) sends nothing.
        if (std::fmod(static_cast<float>(stageNum), interval) != 0.0f) return false;
    }
    // Recorded and saved before sending, so an interruption between the two steps loses an event
    // instead of sending it twice.
    player.LaseSendTenjinClearOrderId = stageNum;
    links_.Players->SavePlayerEntity();
    SendTenjinClearEvent(stageNum);
    return true;
}

// ---- Remote configuration ---------------------------------------------------------------------

std::string AnalyticsService::GetRemoteConfigValue(const std::string& key, const std::string& defaultValue) {
    // Until the configuration is ready the caller gets its own default, including after
    // RemoteConfigsReady ended by time-out.
    if (links_.Sdk == nullptr || !links_.Sdk->IsRemoteConfigsReady()) return defaultValue;
    return links_.Sdk->GetRemoteConfigsValueAsString(key, defaultValue);
}

}  // namespace quill
