/*
 * Turns layer names into numbers and puts characters on them.
 */
#include "round/RoundLayers.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/LayerSettings.h"
#include "common/Service.h"

namespace quill::RoundLayers {

int LayerOf(const char* name) {
    const int layer = LayerMask::NameToLayer(name);
    return layer < 0 ? 0 : layer;
}

void SetCharacterLayer(SceneObject& character, bool isPlayer) {
    // Creative mode matters for the player alone; an NPC gets "Npc" in either mode, and the mode
    // is not even asked.
    const char* name = "Npc";
    if (isPlayer) {
        name = Service::Modes().IsCreativeMode ? "CreativePlayer" : "Player";
    }
    character.SetLayer(LayerOf(name));
}

void SetJumpingLayer(SceneObject& character) { character.SetLayer(LayerOf("Jumping")); }

}  // namespace quill::RoundLayers
