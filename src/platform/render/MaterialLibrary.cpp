/*
 * Keeps a map from path to material, reached as a system of the current world.
 */
#include "platform/render/MaterialLibrary.h"

#include "platform/core/World.h"

namespace quill {

MaterialLibrary& MaterialLibrary::Current() { return World::Current().System<MaterialLibrary>(); }

std::shared_ptr<RenderMaterial> MaterialLibrary::Register(const std::string& path,
                                                          std::shared_ptr<RenderMaterial> material) {
    // emplace leaves an existing entry alone and the new material is dropped, so callers must go
    // on with the returned one.
    const auto [it, added] = materials_.emplace(path, std::move(material));
    return it->second;
}

std::shared_ptr<RenderMaterial> MaterialLibrary::Load(const std::string& path) const {
    const auto it = materials_.find(path);
    return it == materials_.end() ? nullptr : it->second;
}

}  // namespace quill
