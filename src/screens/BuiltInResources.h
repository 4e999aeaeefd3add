#pragma once
// The built-in resources as the screens reach them: templates loaded below "BuildIn/" (through
// VelResource) and code-built templates registered there.
//
// This header names no asset type on purpose: the asset layer's sprite and the UI layer's
// sprite are two different types of one name, so a file that includes UI headers must not
// include the asset registry's. Screens include this instead.

#include <memory>
#include <string>

namespace quill {

class AssetRegistry;
class SceneObject;

// The template at "BuildIn/" + `resourcePath`, or nullptr when there is none.
SceneObject* LoadBuiltInTemplate(const std::string& resourcePath);
// Serves the code-built template `root` at "BuildIn/" + `resourcePath` of `registry`.
void RegisterBuiltInTemplate(AssetRegistry& registry, const std::string& resourcePath,
                             std::shared_ptr<SceneObject> root);
// The registry VelResource loads from.
AssetRegistry& BuiltInRegistry();

}  // namespace quill
