#pragma once
// Object tags of a round: the characters and their triggers.

namespace quill::GlobalInGameTag {

inline constexpr const char* Player = "Player";                // the player's character
inline constexpr const char* NpcChase = "NpcChase";            // an NPC chaser
inline constexpr const char* NpcEscape = "NpcEscape";          // an NPC escaper
inline constexpr const char* CreativePlayer = "CreativePlayer";  // the player of a recording scene
inline constexpr const char* ChaseTrigger = "ChaseTrigger";    // a chaser's catch trigger
inline constexpr const char* EscapeTrigger = "EscapeTrigger";  // an escaper's body trigger

}  // namespace quill::GlobalInGameTag
