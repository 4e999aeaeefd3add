#pragma once
// Scene names.

namespace quill {

namespace GlobalSceneName {
inline constexpr const char* Loading = "Loading";    // boot
inline constexpr const char* InGame = "InGame";      // home and round; opened at the end of boot
inline constexpr const char* Skin = "Skin";          // skin screen
inline constexpr const char* Creative = "Creative";  // recording scenes; opened instead of InGame in creative mode
}  // namespace GlobalSceneName

// The parts of the round scene.
namespace GlobalIngameSceneName {
inline constexpr const char* In = "In";
inline constexpr const char* Out = "Out";
inline constexpr const char* Other = "Other";
}  // namespace GlobalIngameSceneName

}  // namespace quill
