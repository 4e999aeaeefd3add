/*
 * Fills the asset registry with templates built in code, leaving paths that are already taken
 * alone. EnsureRegistered may be called again and again: it returns early once its three probe
 * paths exist.
 */
#include "world/templates/WorldTemplates.h"

#include <string>

#include "platform/assets/AssetRegistry.h"
#include "platform/core/SceneObject.h"
#include "world/NameBilboard.h"
#include "world/templates/ItemTemplates.h"

namespace quill::WorldTemplates {
namespace {

// A null root is dropped here, so the loop below can ask for both variants of each type, including
// the direct key and the field magnet.
void Offer(AssetRegistry& registry, const std::string& path, std::shared_ptr<SceneObject> root) {
    if (!root || registry.Exists(path)) return;
    registry.Register(path, std::make_shared<TemplateAsset>(std::move(root)));
}

}  // namespace

void EnsureRegistered(AssetRegistry& registry) {
    if (registry.Exists("Characters/MagnetTrigger") && registry.Exists("BuildIn/Items/Coin") &&
        registry.Exists("BuildIn/Prefabs/UI/Name"))
        return;
    for (int i = 0; i < ItemTypeCount; ++i) {
        const auto type = static_cast<ItemType>(i);
        const std::string name(ItemTypeName(type));
        Offer(registry, "BuildIn/Items/" + name, BuildItemTemplate(type, false));
        Offer(registry, "BuildIn/Items/" + name + "_Direct", BuildItemTemplate(type, true));
    }
    Offer(registry, "Characters/MagnetTrigger", BuildMagnetTriggerTemplate());
    Offer(registry, "BuildIn/Prefabs/UI/Name", NameBilboard::BuildNameLabelTemplate());
}

}  // namespace quill::WorldTemplates
