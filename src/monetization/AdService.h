#pragma once
// The one place through which the game shows ads. This is the part the round calls: showing a
// full-screen interstitial with its three callbacks, and the flag that tells the result flow
// that the game-over interstitial was already shown when the player was caught. The ad units,
// the SDK start-up and the show rules join this class with the ad service itself.

#include <functional>

namespace quill {

// Where an interstitial was shown, for analytics.
enum class InterstitialType { Result = 0, InGame = 1, Home = 2, HalfTime = 3, Start = 4 };

class AdService {
public:
    using Callback = std::function<void()>;

    virtual ~AdService() = default;

    // Shows an interstitial when one may be shown: `onWillShow` runs just before it appears and
    // `onSuccess` when it closes. When none is shown, `onFailed` runs at once. Empty callbacks
    // are skipped. Without an initialised ad SDK no interstitial is available, so this base
    // reports the failure at once.
    virtual void ShowFullScreenAd(Callback onSuccess, Callback onFailed, Callback onWillShow);

    // The result interstitial was shown the moment the player was caught.
    bool HasShowGameOverAd = false;
};

}  // namespace quill
