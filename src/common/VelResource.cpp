/*
 * Turns short resource paths into registry paths and picks the registry that serves them.
 */
#include "common/VelResource.h"

#include "common/ResourcesData.h"

namespace quill {

namespace {

AssetRegistry* g_registry = nullptr;

}  // namespace

AssetRegistry& VelResource::Registry() { return g_registry != nullptr ? *g_registry : AssetRegistry::Main(); }

void VelResource::UseRegistry(AssetRegistry* registry) { g_registry = registry; }

std::string VelResource::BuildInPath(const std::string& path) {
    return std::string(ResourcesData::BuildInPath) + "/" + path;
}

// The result points into the asset, and the local shared_ptr lets go on return, so something else
// must keep the asset loaded.
SceneObject* VelResource::LoadTemplate(const std::string& path, LoadType type) {
    const auto asset = Load<TemplateAsset>(path, type);
    return asset ? &asset->Root() : nullptr;
}

}  // namespace quill
