#pragma once
// The built-in item templates: simple solids in the colours of each item, a capsule trigger
// on the item's root and the item component wired to its parts. A template stands on the
// ground at its origin.
//
//   BuildItemTemplate(type, direct)   "BuildIn/Items/<Type>" or "BuildIn/Items/<Type>_Direct"
//   BuildMagnetTriggerTemplate()      "Characters/MagnetTrigger": the player's magnet volume

#include <memory>

#include "world/ItemType.h"

namespace quill {

class SceneObject;

// The template of a field item (`direct` false) or a hand-placed one; nullptr for the pairs
// that do not exist (a field magnet, a direct key).
std::shared_ptr<SceneObject> BuildItemTemplate(ItemType type, bool direct);
// A trigger sphere of radius 1 (scaled by the magnet radius), moved by the player.
std::shared_ptr<SceneObject> BuildMagnetTriggerTemplate();

}  // namespace quill
