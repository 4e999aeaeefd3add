#include "app/VelResource.h"

#include "app/ResourcesData.h"

namespace quill {

// The game's components register their template readers in their own .cpp files. A program
// that reads the game's resources without naming such a component in code would leave the
// file, and its reader, out of its link; naming one function of each file here keeps them in.
void LinkRoundReaders();

namespace {

[[maybe_unused]] const bool kGameReadersLinked = (LinkRoundReaders(), true);

AssetRegistry* g_registry = nullptr;

}  // namespace

AssetRegistry& VelResource::Registry() { return g_registry != nullptr ? *g_registry : AssetRegistry::Main(); }

void VelResource::UseRegistry(AssetRegistry* registry) { g_registry = registry; }

std::string VelResource::BuildInPath(const std::string& path) {
    return std::string(ResourcesData::BuildInPath) + "/" + path;
}

SceneObject* VelResource::LoadTemplate(const std::string& path, LoadType type) {
    const auto asset = Load<TemplateAsset>(path, type);
    return asset ? &asset->Root() : nullptr;
}

}  // namespace quill
