#pragma once
// MaterialLibrary: shared materials by resource path, per world. Loading a path gives every
// caller the same material, so a change to it shows on every renderer that holds it (as a
// loaded resource does). Built-in materials are registered by the code that defines them;
// a path nobody registered loads as nullptr.

#include <map>
#include <memory>
#include <string>

#include "platform/render/RenderMaterial.h"

namespace quill {

class World;

class MaterialLibrary {
public:
    explicit MaterialLibrary(World&) {}

    // The library of the current world.
    static MaterialLibrary& Current();

    // Registers `material` under `path` unless the path already has one; returns the one kept.
    std::shared_ptr<RenderMaterial> Register(const std::string& path, std::shared_ptr<RenderMaterial> material);
    // The material at `path`, or nullptr.
    std::shared_ptr<RenderMaterial> Load(const std::string& path) const;

private:
    std::map<std::string, std::shared_ptr<RenderMaterial>> materials_;
};

}  // namespace quill
