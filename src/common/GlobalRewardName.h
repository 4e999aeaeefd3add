#pragma once
// Reward names.

namespace quill::GlobalRewardName {

inline constexpr const char* Gem = "Gem";
inline constexpr const char* Music = "Music";

}  // namespace quill::GlobalRewardName
