#pragma once
// Names of the events of the stage flow, published on the app-wide message bus or sent to
// analytics.

namespace quill::GlobalEventName {

inline constexpr const char* GameOver = "GameOver";
inline constexpr const char* Clear = "Clear";
inline constexpr const char* InterstitialError = "InterstitialError";

}  // namespace quill::GlobalEventName
