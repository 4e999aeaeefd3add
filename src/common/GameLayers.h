#pragma once
// GameLayers: the game's physics layers. The names ("Player", "Npc", "Jumping",
// "CreativePlayer", "EscapeTrigger", "ChaseTrigger", "WallFade", "CoinMagnet" beside the
// engine's own) and which pairs collide ship as data, assets/physics/layers.json; every program
// of the game installs that table before it builds a scene. A table that cannot be read is an
// error that names the file. The wall-fade volume and the coin magnet meet the default layer
// (the course and its items) alone: what they would meet of the characters they never use.

#include "platform/physics/LayerSettings.h"

namespace quill {

class AssetRegistry;

namespace GameLayers {

inline constexpr const char* kAssetPath = "physics/layers";  // assets/physics/layers.json

// Reads the shipped table from the registry.
Outcome<LayerSettings> Load(AssetRegistry& registry);
// Reads it and makes it the table the physics and LayerMask use; nothing changes on a failure.
Outcome<> Install(AssetRegistry& registry);

}  // namespace GameLayers
}  // namespace quill
