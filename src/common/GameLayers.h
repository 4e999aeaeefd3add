#pragma once
// GameLayers: the game's physics layers. The names ("Player", "Npc", "Jumping",
// "CreativePlayer", "EscapeTrigger", "ChaseTrigger", "WallFade", "CoinMagnet", "Item" beside
// the engine's own) and which pairs collide ship as data, assets/physics/layers.json; every
// program of the game installs that table before it builds a scene. A table that cannot be read
// is an error that names the file. The wall-fade volume meets the course (the default layer)
// alone, the coin magnet the items alone, and the items all the default layer meets but the
// fade volume: what those volumes would meet beyond that, they never use.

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
