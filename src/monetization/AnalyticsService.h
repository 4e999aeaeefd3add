#pragma once
// Analytics events and the remote configuration. This is the part the round and the game
// manager call: where an interstitial was shown, plain named events, the enhancement events of
// the player service, and the remote-configuration wait and look-up of the master-data load. The
// event files and the SDK stand-ins join this class with the analytics service itself; until
// then the events go nowhere and the remote configuration never arrives, so every look-up gives
// its default and the wait ends at its 2-s bound.

#include <cstdint>
#include <string>

#include "monetization/AdService.h"
#include "platform/routine/Routine.h"

namespace quill {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // An interstitial of the given kind is about to show in the stage order `orderId`.
    virtual void SendInterstitialType(InterstitialType type, int32_t orderId) {}
    // A design event by name ("InterstitialError", ...).
    virtual void SendEvent(const std::string& eventName) {}
    // The power / income enhancement level was raised on stage number `orderId`.
    virtual void SendPowerEnhanceEvent(int32_t orderId) {}
    virtual void SendIncomeEnhanceEvent(int32_t orderId) {}

    // ---- Remote configuration ---------------------------------------------------------------
    // Ends once the remote configuration is ready, or after 2 s of real time at the latest.
    virtual Routine RemoteConfigsReady();
    // The remote value of `key`; `defaultValue` while the configuration is not ready or has no
    // such key.
    virtual std::string GetRemoteConfigValue(const std::string& key, const std::string& defaultValue) {
        return defaultValue;
    }
};

}  // namespace quill
