/*
 * Forwards template loading and registry access to VelResource, and registers code-built templates
 * under the built-in path.
 */
#include "screens/BuiltInResources.h"

#include "common/ResourcesData.h"
#include "common/VelResource.h"

namespace quill {

SceneObject* LoadBuiltInTemplate(const std::string& resourcePath) { return VelResource::LoadTemplate(resourcePath); }

void RegisterBuiltInTemplate(AssetRegistry& registry, const std::string& resourcePath,
                             std::shared_ptr<SceneObject> root) {
    // LoadBuiltInTemplate can find the entry only when this is the registry VelResource loads
    // from.
    registry.Register(std::string(ResourcesData::BuildInPath) + "/" + resourcePath,
                      std::make_shared<TemplateAsset>(std::move(root)));
}

AssetRegistry& BuiltInRegistry() { return VelResource::Registry(); }

}  // namespace quill
