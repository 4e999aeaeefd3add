#pragma once
// AdMediationSdk: the local stand-in for an ad-mediation SDK. It behaves like the real kind, so
// the code above it runs its real paths: it initialises asynchronously, loads each ad unit after
// a delay with a fill rate and failure modes (SdkSettings), reports readiness only for a loaded
// ad, shows an interstitial or a rewarded video as a full-screen overlay for its duration with a
// close button, shows banners as screen areas, and has a diagnostics screen.
//
//   start-up      SetSdkKey, InitializeSdk (completion event), consent and age flags
//   interstitial  LoadInterstitial / IsInterstitialReady / ShowInterstitial, InterstitialEvents()
//   rewarded      LoadRewardedAd / IsRewardedAdReady / ShowRewardedAd, RewardedEvents()
//   banners       CreateBanner / ShowBanner / HideBanner, the same for rectangle banners
//   revenue       OnAdRevenuePaid(): every impression's revenue, whatever the format
//   diagnostics   ShowMediationDebugger / HideMediationDebugger / DiagnosticsText
//   inspection    UnitState, IsFullscreenShowing, OverlayRoot, PressClose, PressAd (what a
//                 test or a bot looks at and taps)
//
// Delivery: every event arrives on the main thread, in the Update phase (hook kHookOrder) or
// from the close button's click, never inside the call that caused it. Delays run on real time,
// so an ad shows and closes while the game's time scale is 0. One instance per world
// (World::System<AdMediationSdk>); it takes SdkSettings::Current() when made.
//
// Overlay: full-screen ads and the diagnostics screen are overlay canvases above everything
// (sorting order kOverlaySortingOrder and up) that swallow touches; banners are areas anchored
// at the bottom (or top) centre of the screen. They survive scene loads.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/reactive/Subject.h"
#include "platform/sdk/SdkDispatcher.h"
#include "platform/sdk/SdkSettings.h"

namespace quill {

class World;
class SceneObject;
class Text;

enum class AdFormat { Interstitial, Rewarded, Banner, Rectangle };
enum class BannerPosition { BottomCenter, TopCenter };

// Where a unit is in its life.
enum class AdUnitState { Idle, Loading, Ready, Showing };

struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    std::string networkName = "Local";
    double revenue = 0;                        // of the impression, in dollars
};

struct AdErrorInfo {
    static constexpr int kNoFill = 204;        // the network had no ad for the request
    static constexpr int kNetworkError = -1009;  // the load failed (failure mode "load")
    static constexpr int kNotReady = -24;      // shown while not loaded
    static constexpr int kDisplayFailed = -23; // the ad could not be displayed
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label = "reward";
    int amount = 1;
};

// One event of an ad unit: which unit, what the ad was, and the error or reward it carries.
struct AdEvent {
    std::string adUnitId;
    AdInfo info;
    AdErrorInfo error;                         // load failed, display failed
    AdReward reward;                           // reward received
};

// The events of one full-screen format, in the order an ad goes through them.
struct FullscreenAdEvents {
    Subject<AdEvent> OnAdLoadedEvent;
    Subject<AdEvent> OnAdLoadFailedEvent;
    Subject<AdEvent> OnAdDisplayedEvent;
    Subject<AdEvent> OnAdClickedEvent;
    Subject<AdEvent> OnAdRevenuePaidEvent;
    Subject<AdEvent> OnAdReceivedRewardEvent;  // rewarded videos only, before the hidden event
    Subject<AdEvent> OnAdHiddenEvent;
    Subject<AdEvent> OnAdDisplayFailedEvent;
};

class AdMediationSdk {
public:
    static constexpr int kHookOrder = 150;                 // Update phase
    static constexpr int kOverlaySortingOrder = 30000;     // above every game canvas
    static constexpr double kBannerRetrySeconds = 10;      // a banner that failed tries again

    explicit AdMediationSdk(World& world);
    ~AdMediationSdk();
    AdMediationSdk(const AdMediationSdk&) = delete;
    AdMediationSdk& operator=(const AdMediationSdk&) = delete;

    // Replaces the settings; units already loading keep their pending result.
    void Configure(const AdSdkSettings& settings);
    const AdSdkSettings& Settings() const { return settings_; }

    // ---- Start-up ------------------------------------------------------------------------
    void SetSdkKey(std::string key);
    bool HasSdkKey() const { return !sdkKey_.empty(); }
    // Starts initialising; OnSdkInitializedEvent follows after the start-up delay (once, even
    // when called again).
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    Subject<Unit>& OnSdkInitializedEvent() { return onInitialized_; }
    void SetHasUserConsent(bool consent) { userConsent_ = consent; }
    bool HasUserConsent() const { return userConsent_; }
    void SetIsAgeRestrictedUser(bool restricted) { ageRestricted_ = restricted; }
    bool IsAgeRestrictedUser() const { return ageRestricted_; }

    // ---- Interstitials and rewarded videos -------------------------------------------------
    // Load: the result (loaded or load failed) follows after the load delay. A unit already
    // loading keeps its one pending result; a loaded unit reports loaded again.
    void LoadInterstitial(const std::string& adUnitId) { Load(AdFormat::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const { return IsReady(AdFormat::Interstitial, adUnitId); }
    // Show: displayed (and revenue) next frame, or display failed when not ready or in the
    // failure mode "display"; clicked the frame after each tap on the ad; hidden when the ad is
    // closed.
    void ShowInterstitial(const std::string& adUnitId) { Show(AdFormat::Interstitial, adUnitId); }
    FullscreenAdEvents& InterstitialEvents() { return interstitialEvents_; }

    void LoadRewardedAd(const std::string& adUnitId) { Load(AdFormat::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const { return IsReady(AdFormat::Rewarded, adUnitId); }
    // As an interstitial; the reward is received when the video has run its duration.
    void ShowRewardedAd(const std::string& adUnitId) { Show(AdFormat::Rewarded, adUnitId); }
    FullscreenAdEvents& RewardedEvents() { return rewardedEvents_; }

    // ---- Banners ---------------------------------------------------------------------------
    // Create: the banner starts loading; a shown banner appears once it has loaded.
    void CreateBanner(const std::string& adUnitId, BannerPosition position) { Create(AdFormat::Banner, adUnitId, position); }
    void ShowBanner(const std::string& adUnitId) { SetBannerShown(AdFormat::Banner, adUnitId, true); }
    void HideBanner(const std::string& adUnitId) { SetBannerShown(AdFormat::Banner, adUnitId, false); }
    void CreateRectangleBanner(const std::string& adUnitId, BannerPosition position) {
        Create(AdFormat::Rectangle, adUnitId, position);
    }
    void ShowRectangleBanner(const std::string& adUnitId) { SetBannerShown(AdFormat::Rectangle, adUnitId, true); }
    void HideRectangleBanner(const std::string& adUnitId) { SetBannerShown(AdFormat::Rectangle, adUnitId, false); }
    // The banner's area is on screen (asked to show and loaded).
    bool IsBannerVisible(AdFormat format, const std::string& adUnitId) const;

    // ---- Revenue ---------------------------------------------------------------------------
    Subject<AdEvent>& OnAdRevenuePaid() { return onAnyRevenue_; }

    // ---- Diagnostics -----------------------------------------------------------------------
    void ShowMediationDebugger();
    void HideMediationDebugger();
    bool IsMediationDebuggerShowing() const;
    // What the diagnostics screen lists: start-up, consent, and every unit with its counts.
    std::string DiagnosticsText() const;

    // ---- Inspection ------------------------------------------------------------------------
    AdUnitState UnitState(AdFormat format, const std::string& adUnitId) const;
    int LoadCount(AdFormat format, const std::string& adUnitId) const;      // load requests so far
    bool IsFullscreenShowing() const { return showing_ != nullptr; }
    SceneObject* OverlayRoot() const;                 // the full-screen ad's overlay, if one is up
    bool IsCloseButtonShown() const;
    // Taps the close button if it is shown; true when the ad closed.
    bool PressClose();
    // Taps the full-screen ad itself (not its close button); true when one was up.
    bool PressAd();

private:
    struct UnitRecord {
        AdFormat format = AdFormat::Interstitial;
        std::string id;
        AdUnitState state = AdUnitState::Idle;
        BannerPosition position = BannerPosition::BottomCenter;
        bool created = false;                         // banners: CreateBanner was called
        bool wantShown = false;                       // banners: ShowBanner was called
        int loads = 0;
        int fills = 0;
        int failures = 0;
        int shows = 0;
        int clicks = 0;
        uint64_t loadTicket = 0;                      // which load the pending result is for
        Ref<SceneObject> area;                        // banners: the area on screen
    };
    struct ShowingAd {
        AdFormat format;
        std::string id;
        double endsAt = 0;                            // real time the duration is over
        bool durationOver = false;
        Ref<SceneObject> root;
        Ref<SceneObject> closeButton;
        Ref<Text> countdown;
    };

    const AdUnitSettings& UnitSettings(AdFormat format) const;
    FullscreenAdEvents& Events(AdFormat format);
    UnitRecord& Record(AdFormat format, const std::string& id);
    const UnitRecord* FindUnit(AdFormat format, const std::string& id) const;
    AdEvent MakeEvent(const UnitRecord& unit) const;

    void Load(AdFormat format, const std::string& id);
    void FinishLoad(AdFormat format, const std::string& id, uint64_t ticket);
    bool IsReady(AdFormat format, const std::string& id) const;
    void Show(AdFormat format, const std::string& id);
    void DurationOver();
    void Clicked();
    void Close();
    void Create(AdFormat format, const std::string& id, BannerPosition position);
    void SetBannerShown(AdFormat format, const std::string& id, bool shown);
    void RefreshBannerArea(UnitRecord& unit);

    void Schedule(double delaySeconds, std::function<void()> action) { dispatcher_.Schedule(delaySeconds, std::move(action)); }
    void Tick();
    double Now() const { return dispatcher_.Now(); }

    World& world_;
    SdkDispatcher dispatcher_;
    uint64_t hook_ = 0;
    AdSdkSettings settings_;
    std::mt19937_64 random_;
    std::string sdkKey_;
    bool initializing_ = false;
    bool initialized_ = false;
    bool userConsent_ = false;
    bool ageRestricted_ = false;
    uint64_t nextTicket_ = 1;
    std::map<std::pair<int, std::string>, UnitRecord> units_;
    std::vector<std::pair<int, std::string>> unitOrder_;   // first-use order, for diagnostics
    std::unique_ptr<ShowingAd> showing_;
    Ref<SceneObject> diagnostics_;
    Ref<Text> diagnosticsText_;

    Subject<Unit> onInitialized_;
    FullscreenAdEvents interstitialEvents_;
    FullscreenAdEvents rewardedEvents_;
    Subject<AdEvent> onAnyRevenue_;
};

const char* AdFormatName(AdFormat format);  // "Interstitial", "Rewarded", "Banner", "Rectangle"

}  // namespace quill
