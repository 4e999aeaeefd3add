#pragma once
// Message-bus names of the stage flow.

namespace quill::GlobalEventName {

inline constexpr const char* GameOver = "GameOver";                      // the round was lost
inline constexpr const char* Clear = "Clear";                            // the round was won
inline constexpr const char* InterstitialError = "InterstitialError";    // an interstitial failed to show

}  // namespace quill::GlobalEventName
