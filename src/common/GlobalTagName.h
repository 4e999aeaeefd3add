#pragma once
// Object tags of a course: what the course's boxes and markers are, as the round reads them.

namespace quill::GlobalTagName {

inline constexpr const char* Cone = "Cone";
inline constexpr const char* Skin = "Skin";
inline constexpr const char* Wall = "Wall";                                  // climbable wall
inline constexpr const char* Vault = "Vault";                                // low obstacle to vault
inline constexpr const char* Field = "Field";                                // ground and platforms
inline constexpr const char* SideGuard = "SideGuard";                        // barrier along the course
inline constexpr const char* SpawnPoint = "SpawnPoint";                      // a field coin's place
inline constexpr const char* KeySpawnPoint = "KeySpawnPoint";                // where the key may appear
inline constexpr const char* HalfTimeGimmickPoint = "HalfTimeGimmickPoint";  // a half-time item's place
inline constexpr const char* ChaserSpawnPoint = "ChaserSpawnPoint";          // a chaser's start
inline constexpr const char* EscaperSpawnPoint = "EscaperSpawnPoint";        // an escaper's start
inline constexpr const char* Item = "Item";                                  // a course item's trigger
inline constexpr const char* Warp = "Warp";                                  // a warp gate

}  // namespace quill::GlobalTagName
