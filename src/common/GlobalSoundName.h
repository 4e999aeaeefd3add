#pragma once
// Names of sound effects and music tracks.

namespace quill {

namespace GlobalSEName {
inline constexpr const char* Cheer = "cheer";
}  // namespace GlobalSEName

namespace GlobalBGMName {
inline constexpr const char* Muteki = "bgm_muteki";                        // while invincible
inline constexpr const char* InGameNightBGM = "bgm_in_game_night_bgm";
inline constexpr const char* InGameNoonBGM = "bgm_in_game_noon_bgm";
}  // namespace GlobalBGMName

}  // namespace quill
