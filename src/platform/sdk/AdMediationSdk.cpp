/*
 * Simulates an ad mediation SDK inside the game: loads take a configured time, a random draw
 * decides whether they fill, and ads appear as local overlays with fixed revenue figures. Calls
 * find or create a UnitRecord, change its state and use Schedule for later steps and events. A
 * fullscreen unit goes from Idle through Loading and Ready to Showing and back to Idle, with
 * showing_ holding the one ad on screen. Banners instead become visible while they are both filled
 * and wanted. Tick runs the countdown of the ad on screen.
 */
#include "platform/sdk/AdMediationSdk.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/routine/TimeKind.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace quill {
namespace {

// Indexed by the numeric value of AdFormat in MakeEvent, so a new or reordered format needs its
// entry changed here too.
constexpr double kRevenue[] = {0.012, 0.025, 0.0008, 0.0015};  // per impression, by format

const char* StateName(AdUnitState state) {
    switch (state) {
        case AdUnitState::Idle: return "idle";
        case AdUnitState::Loading: return "loading";
        case AdUnitState::Ready: return "ready";
        case AdUnitState::Showing: return "showing";
    }
    return "?";
}

bool IsFullscreen(AdFormat format) { return format == AdFormat::Interstitial || format == AdFormat::Rewarded; }

}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::Banner: return "Banner";
        case AdFormat::Rectangle: return "Rectangle";
    }
    return "?";
}

AdMediationSdk::AdMediationSdk(World& world) : world_(world), dispatcher_(world, kHookOrder) {
    Configure(SdkSettings::Current().ads);
    hook_ = world_.AddHook(FramePhase::Update, kHookOrder + 1, [this] { Tick(); });
}

// The hook's lambda captures `this`, so it has to go before the object does.
AdMediationSdk::~AdMediationSdk() { world_.RemoveHook(hook_); }

void AdMediationSdk::Configure(const AdSdkSettings& settings) {
    settings_ = settings;
    // Reseeding restarts the sequence of draws: the same seed, settings and order of loads give
    // the same fills and failures.
    random_.seed(settings.seed);
}

// ---- Start-up ---------------------------------------------------------------------------------

void AdMediationSdk::SetSdkKey(std::string key) { sdkKey_ = std::move(key); }

void AdMediationSdk::InitializeSdk() {
    // A repeated call while starting or once started does nothing, so onInitialized_ fires once.
    if (initializing_ || initialized_) return;
    initializing_ = true;
    Schedule(settings_.initializeSeconds, [this] {
        initializing_ = false;
        initialized_ = true;
        onInitialized_.OnNext(Unit{});
    });
}

// ---- Units ------------------------------------------------------------------------------------

const AdUnitSettings& AdMediationSdk::UnitSettings(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial: return settings_.interstitial;
        case AdFormat::Rewarded: return settings_.rewarded;
        case AdFormat::Banner: return settings_.banner;
        case AdFormat::Rectangle: return settings_.rectangle;
    }
    return settings_.interstitial;
}

FullscreenAdEvents& AdMediationSdk::Events(AdFormat format) {
    return format == AdFormat::Rewarded ? rewardedEvents_ : interstitialEvents_;
}

// Creates the record on first use. The key pairs format with id, so one id used for two formats
// gives two units; unitOrder_ remembers the order of first use for the diagnostics list.
AdMediationSdk::UnitRecord& AdMediationSdk::Record(AdFormat format, const std::string& id) {
    const auto key = std::make_pair(static_cast<int>(format), id);
    auto it = units_.find(key);
    if (it == units_.end()) {
        UnitRecord unit;
        unit.format = format;
        unit.id = id;
        it = units_.emplace(key, std::move(unit)).first;
        unitOrder_.push_back(key);
    }
    return it->second;
}

// Looks up without creating, so asking about an unknown unit leaves no entry behind.
const AdMediationSdk::UnitRecord* AdMediationSdk::FindUnit(AdFormat format, const std::string& id) const {
    const auto it = units_.find(std::make_pair(static_cast<int>(format), id));
    return it == units_.end() ? nullptr : &it->second;
}

AdEvent AdMediationSdk::MakeEvent(const UnitRecord& unit) const {
    AdEvent event;
    event.adUnitId = unit.id;
    event.info.adUnitId = unit.id;
    event.info.format = unit.format;
    event.info.revenue = kRevenue[static_cast<int>(unit.format)];
    return event;
}

AdUnitState AdMediationSdk::UnitState(AdFormat format, const std::string& id) const {
    const UnitRecord* unit = FindUnit(format, id);
    return unit == nullptr ? AdUnitState::Idle : unit->state;
}

int AdMediationSdk::LoadCount(AdFormat format, const std::string& id) const {
    const UnitRecord* unit = FindUnit(format, id);
    return unit == nullptr ? 0 : unit->loads;
}

void AdMediationSdk::Load(AdFormat format, const std::string& id) {
    UnitRecord& unit = Record(format, id);
    // Counts requests, including those ignored below and banner retries, so it can exceed fills
    // plus failures.
    ++unit.loads;
    if (unit.state == AdUnitState::Loading || unit.state == AdUnitState::Showing) return;
    if (unit.state == AdUnitState::Ready) {
        Schedule(0, [this, format, id] {
            const UnitRecord* ready = FindUnit(format, id);
            // The ad may have been shown in the meantime, so the state is looked up again before
            // the loaded event is repeated.
            if (ready != nullptr && ready->state == AdUnitState::Ready) Events(format).OnAdLoadedEvent.OnNext(MakeEvent(*ready));
        });
        return;
    }
    unit.state = AdUnitState::Loading;
    // The ticket ties the delayed completion to this load: FinishLoad compares it with
    // unit.loadTicket and drops a completion whose number is no longer the current one.
    const uint64_t ticket = unit.loadTicket = nextTicket_++;
    Schedule(UnitSettings(format).loadSeconds, [this, format, id, ticket] { FinishLoad(format, id, ticket); });
}

void AdMediationSdk::FinishLoad(AdFormat format, const std::string& id, uint64_t ticket) {
    UnitRecord& unit = Record(format, id);
    if (unit.loadTicket != ticket || unit.state != AdUnitState::Loading) return;
    const AdUnitSettings& settings = UnitSettings(format);
    // The draw is made for every load, so a fill rate reads as a share of loads.
    const double draw = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    AdEvent event = MakeEvent(unit);
    // The draw lies in [0, 1): with a fill rate of 0.8, a draw of 0.79 fills and 0.8 does not; a
    // rate of 0 fills nothing. A forced load failure still uses up a draw, so later loads keep
    // their place in the sequence.
    if (settings.failure == AdFailureMode::Load || draw >= settings.fillRate) {
        // Idle before the event goes out, so a failure handler can call Load again and get a new
        // attempt.
        unit.state = AdUnitState::Idle;
        ++unit.failures;
        event.error.code = settings.failure == AdFailureMode::Load ? AdErrorInfo::kNetworkError : AdErrorInfo::kNoFill;
        event.error.message = settings.failure == AdFailureMode::Load ? "the load failed" : "no fill";
        if (IsFullscreen(format)) {
            Events(format).OnAdLoadFailedEvent.OnNext(event);
        } else {
            // Banners send no failure event; they retry by themselves after a delay. The Idle
            // check drops a retry when the unit is already loading or filled by then.
            Schedule(kBannerRetrySeconds, [this, format, id] {
                const UnitRecord* banner = FindUnit(format, id);
                if (banner != nullptr && banner->state == AdUnitState::Idle) Load(format, id);
            });
        }
        return;
    }
    // Set before notifying, so a handler may call Show straight away.
    unit.state = AdUnitState::Ready;
    ++unit.fills;
    if (IsFullscreen(format)) Events(format).OnAdLoadedEvent.OnNext(event);
    else RefreshBannerArea(unit);
}

bool AdMediationSdk::IsReady(AdFormat format, const std::string& id) const {
    const UnitRecord* unit = FindUnit(format, id);
    return unit != nullptr && unit->state == AdUnitState::Ready;
}

void AdMediationSdk::Show(AdFormat format, const std::string& id) {
    UnitRecord& unit = Record(format, id);
    const AdUnitSettings& settings = UnitSettings(format);
    AdEvent event = MakeEvent(unit);
    // One fullscreen ad at a time: if unit B is Ready while A is on screen, showing B reports
    // kNotReady and B keeps its ad.
    const bool ready = unit.state == AdUnitState::Ready && showing_ == nullptr;
    if (!ready || settings.failure == AdFailureMode::Display) {
        if (ready) unit.state = AdUnitState::Idle;  // the ad was used up by the failed display
        event.error.code = ready ? AdErrorInfo::kDisplayFailed : AdErrorInfo::kNotReady;
        event.error.message = ready ? "the ad could not be displayed" : "no ad is ready";
        Schedule(0, [this, format, event] { Events(format).OnAdDisplayFailedEvent.OnNext(event); });
        return;
    }
    unit.state = AdUnitState::Showing;
    ++unit.shows;
    showing_ = std::make_unique<ShowingAd>();
    showing_->format = format;
    showing_->id = id;
    showing_->endsAt = Now() + settings.durationSeconds;
    const FullscreenOverlay overlay =
        AdOverlay::Fullscreen(format == AdFormat::Rewarded ? "Rewarded video" : "Interstitial ad",
                              "Local test ad - unit '" + id + "'", kOverlaySortingOrder, [this] { Close(); },
                              [this] { Clicked(); });
    showing_->root.Reset(overlay.root);
    showing_->closeButton.Reset(overlay.closeButton);
    showing_->countdown.Reset(overlay.countdown);
    // The event is captured by value, so it does not depend on the ad still being up. Listeners
    // get the displayed event before the revenue ones.
    Schedule(0, [this, format, event] {
        Events(format).OnAdDisplayedEvent.OnNext(event);
        Events(format).OnAdRevenuePaidEvent.OnNext(event);
        onAnyRevenue_.OnNext(event);
    });
}

void AdMediationSdk::DurationOver() {
    if (showing_ == nullptr || showing_->durationOver) return;
    // Set before a handler runs, so a later Tick does not give the reward for this ad a second
    // time.
    showing_->durationOver = true;
    if (Text* countdown = showing_->countdown.Get()) countdown->SetText("");
    const AdUnitSettings& settings = UnitSettings(showing_->format);
    if (showing_->format == AdFormat::Rewarded) {
        AdEvent event = MakeEvent(Record(showing_->format, showing_->id));
        rewardedEvents_.OnAdReceivedRewardEvent.OnNext(event);
        if (showing_ == nullptr) return;  // a handler closed it
    }
    // Leaves the overlay up without revealing the close button, to imitate an ad that does not let
    // the player out; PressClose then returns false.
    if (settings.failure == AdFailureMode::NeverClose) return;
    if (settings.close == AdCloseMode::Auto) {
        Close();
        return;
    }
    if (SceneObject* button = showing_->closeButton.Get()) button->SetActive(true);
}

// A tap on the ad: the clicked event follows on the next frame (the ad stays up, as the real
// kind's does while it opens the advertiser's page).
void AdMediationSdk::Clicked() {
    if (showing_ == nullptr) return;
    UnitRecord& unit = Record(showing_->format, showing_->id);
    ++unit.clicks;
    const AdFormat format = showing_->format;
    const AdEvent event = MakeEvent(unit);
    Schedule(0, [this, format, event] { Events(format).OnAdClickedEvent.OnNext(event); });
}

void AdMediationSdk::Close() {
    if (showing_ == nullptr) return;
    // Taken out of showing_ first, so a second Close does nothing and a handler of the hidden
    // event can show another ready unit at once. The local also keeps the format and id alive for
    // the rest of this function.
    const std::unique_ptr<ShowingAd> closed = std::move(showing_);
    if (SceneObject* root = closed->root.Get()) world_.Destroy(root);
    UnitRecord& unit = Record(closed->format, closed->id);
    unit.state = AdUnitState::Idle;
    Events(closed->format).OnAdHiddenEvent.OnNext(MakeEvent(unit));
}

bool AdMediationSdk::PressAd() {
    if (showing_ == nullptr) return false;
    SceneObject* root = showing_->root.Get();
    // The name has to match the object AdOverlay builds; if it is not found, the press returns
    // false.
    Transform* backdrop = root == nullptr ? nullptr : root->GetTransform()->Find("Backdrop");
    Button* button = backdrop == nullptr ? nullptr : backdrop->Owner()->GetComponent<Button>();
    return button != nullptr && button->Click();
}

SceneObject* AdMediationSdk::OverlayRoot() const { return showing_ == nullptr ? nullptr : showing_->root.Get(); }

bool AdMediationSdk::IsCloseButtonShown() const {
    if (showing_ == nullptr) return false;
    const SceneObject* button = showing_->closeButton.Get();
    return button != nullptr && button->ActiveSelf();
}

bool AdMediationSdk::PressClose() {
    if (!IsCloseButtonShown()) return false;
    showing_->closeButton.Get()->GetComponent<Button>()->Click();
    return showing_ == nullptr;
}

// ---- Banners ----------------------------------------------------------------------------------

void AdMediationSdk::Create(AdFormat format, const std::string& id, BannerPosition position) {
    UnitRecord& unit = Record(format, id);
    // Updated on repeated calls too, but read only when RefreshBannerArea builds an area, so a
    // banner already on screen stays where it is.
    unit.position = position;
    if (unit.created) return;
    unit.created = true;
    Load(format, id);
}

void AdMediationSdk::SetBannerShown(AdFormat format, const std::string& id, bool shown) {
    const auto it = units_.find(std::make_pair(static_cast<int>(format), id));
    if (it == units_.end() || !it->second.created) return;  // as the real SDK: a banner never created shows nothing
    // Remembered even before a fill: when the load succeeds, FinishLoad calls RefreshBannerArea,
    // which then shows the banner.
    it->second.wantShown = shown;
    RefreshBannerArea(it->second);
}

void AdMediationSdk::RefreshBannerArea(UnitRecord& unit) {
    // Brings the screen in line with the record: the area is built when both conditions hold and
    // none exists, removed when either fails, and otherwise left alone, so calling this twice
    // builds one area.
    const bool visible = unit.wantShown && unit.state == AdUnitState::Ready;
    SceneObject* area = unit.area.Get();
    if (visible && area == nullptr) {
        const bool rectangle = unit.format == AdFormat::Rectangle;
        area = AdOverlay::Banner(rectangle ? "Ad - rectangle banner" : "Ad - banner",
                                 rectangle ? AdOverlay::kRectangleSize : AdOverlay::kBannerSize,
                                 unit.position == BannerPosition::TopCenter, kOverlaySortingOrder - 1);
        unit.area.Reset(area);
        AdEvent event = MakeEvent(unit);
        // Revenue is reported per area built, so hiding a banner and showing it again reports it
        // once more.
        Schedule(0, [this, event] { onAnyRevenue_.OnNext(event); });
    } else if (!visible && area != nullptr) {
        world_.Destroy(area);
        unit.area.Reset(nullptr);
    }
}

bool AdMediationSdk::IsBannerVisible(AdFormat format, const std::string& id) const {
    const UnitRecord* unit = FindUnit(format, id);
    return unit != nullptr && unit->area.Get() != nullptr;
}

// ---- Diagnostics ------------------------------------------------------------------------------

void AdMediationSdk::ShowMediationDebugger() {
    // An open screen is reused and only its text is refreshed; the text is a snapshot that changes
    // on the next call here.
    if (diagnostics_.Get() == nullptr) {
        Text* body = nullptr;
        diagnostics_.Reset(AdOverlay::Diagnostics(kOverlaySortingOrder + 1, [this] { HideMediationDebugger(); }, &body));
        diagnosticsText_.Reset(body);
    }
    if (Text* body = diagnosticsText_.Get()) body->SetText(DiagnosticsText());
}

void AdMediationSdk::HideMediationDebugger() {
    if (SceneObject* screen = diagnostics_.Get()) world_.Destroy(screen);
    diagnostics_.Reset(nullptr);
    diagnosticsText_.Reset(nullptr);
}

bool AdMediationSdk::IsMediationDebuggerShowing() const { return diagnostics_.Get() != nullptr; }

std::string AdMediationSdk::DiagnosticsText() const {
    std::ostringstream out;
    // The key itself is never shown: only whether one was set.
    out << "SDK key: " << (sdkKey_.empty() ? "missing" : "set") << "\n";
    out << "Initialised: " << (initialized_ ? "yes" : initializing_ ? "starting" : "no") << "\n";
    out << "User consent: " << (userConsent_ ? "yes" : "no") << "\n";
    out << "Age restricted: " << (ageRestricted_ ? "yes" : "no") << "\n";
    out << "Units:\n";
    for (const auto& key : unitOrder_) {
        const UnitRecord& unit = units_.at(key);
        out << "  " << AdFormatName(unit.format) << " '" << unit.id << "': " << StateName(unit.state)
            << " (loads " << unit.loads << ", filled " << unit.fills << ", failed " << unit.failures << ", shown "
            << unit.shows << ", clicked " << unit.clicks << ")\n";
    }
    return out.str();
}

// ---- Frame ------------------------------------------------------------------------------------

void AdMediationSdk::Tick() {
    if (showing_ != nullptr) {
        const double left = showing_->endsAt - Now();
        if (!showing_->durationOver && left <= kClockTolerance) {
            DurationOver();
        } else if (!showing_->durationOver) {
            // Rounded up to whole seconds: 2.4 left shows 3, and 3.000004 shows 3 rather than 4
            // because the tolerance is taken off first. The lowest figure is 1, since a remainder
            // at or under the tolerance went to DurationOver.
            if (Text* countdown = showing_->countdown.Get())
                countdown->SetText(std::to_string(static_cast<int>(std::ceil(left - kClockTolerance))));
        }
    }
}

}  // namespace quill
