#pragma once
// Analytics events. This is the part the round sends: where an interstitial was shown, and
// plain named events. The event files and the SDK stand-ins join this class with the analytics
// service itself; until then the events go nowhere.

#include <cstdint>
#include <string>

#include "monetization/AdService.h"

namespace quill {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // An interstitial of the given kind is about to show in the stage order `orderId`.
    virtual void SendInterstitialType(InterstitialType type, int32_t orderId) {}
    // A design event by name ("InterstitialError", ...).
    virtual void SendEvent(const std::string& eventName) {}
};

}  // namespace quill
