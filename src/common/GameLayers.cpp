/*
 * Turns the layer asset into the active collision table; the error check comes before
 * LayerSettings::Use, so a failed read leaves the table alone.
 */
#include "common/GameLayers.h"

#include "platform/assets/AssetRegistry.h"

namespace quill::GameLayers {

Outcome<LayerSettings> Load(AssetRegistry& registry) { return LayerSettings::LoadAsset(registry, kAssetPath); }

Outcome<> Install(AssetRegistry& registry) {
    const Outcome<LayerSettings> table = Load(registry);
    if (!table.ok()) return Outcome<>::Failure(table.error);
    LayerSettings::Use(*table.value);
    return Outcome<>::Success(Done{});
}

}  // namespace quill::GameLayers
