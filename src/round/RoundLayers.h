#pragma once
// The physics layers a character moves between: its own ("Player", "CreativePlayer" in the
// recording scenes, or "Npc") and "Jumping" while in the air.

namespace quill {

class SceneObject;

namespace RoundLayers {

void SetCharacterLayer(SceneObject& character, bool isPlayer);  // back to its own layer
void SetJumpingLayer(SceneObject& character);
int LayerOf(const char* name);                                  // 0 (default) when the table lacks it

}  // namespace RoundLayers
}  // namespace quill
