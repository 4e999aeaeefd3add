#pragma once
// Resource folders of effects and UI pieces.

namespace quill::GlobalResourcePath {

inline constexpr const char* Effects = "Prefabs/Effects";
inline constexpr const char* UI = "Prefabs/UI";

}  // namespace quill::GlobalResourcePath
