#pragma once
// Object tags of a course.

namespace quill::GlobalTagName {

inline constexpr const char* Cone = "Cone";
inline constexpr const char* Skin = "Skin";
inline constexpr const char* Wall = "Wall";    // climbable wall
inline constexpr const char* Vault = "Vault";  // low obstacle to vault

}  // namespace quill::GlobalTagName
