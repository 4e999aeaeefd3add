/*
 * Keeps a material's named values in separate maps and falls back to the shader's defaults when a
 * name was never set. The getters look a name up without storing anything, so reading a property
 * never makes it count as present.
 */
#include "platform/assets/Material.h"

namespace quill {
namespace {

// The standard shader's defaults for the properties the game and the renderer read: an opaque
// white surface.
float DefaultFloat(const std::string& name) {
    if (name == "_SrcBlend" || name == "_ZWrite") return 1.0f;
    if (name == "_Cutoff") return 0.5f;
    return 0.0f;  // "_Mode" (opaque), "_DstBlend" (zero), everything else
}

}  // namespace

// True only for values set explicitly: on a fresh material this is false for "_Color", although
// ColorProperty returns white for it.
bool Material::HasProperty(const std::string& name) const {
    return floats_.count(name) != 0 || colors_.count(name) != 0 || textures_.count(name) != 0;
}

float Material::Float(const std::string& name) const {
    const auto it = floats_.find(name);
    return it == floats_.end() ? DefaultFloat(name) : it->second;
}

Color Material::ColorProperty(const std::string& name) const {
    const auto it = colors_.find(name);
    if (it != colors_.end()) return it->second;
    return name == "_Color" ? Color{1, 1, 1, 1} : Color{0, 0, 0, 0};
}

std::string Material::Texture(const std::string& name) const {
    const auto it = textures_.find(name);
    return it == textures_.end() ? std::string() : it->second;
}

std::string Material::Tag(const std::string& tag) const {
    const auto it = tags_.find(tag);
    return it == tags_.end() ? std::string() : it->second;
}

void Material::SetOverrideTag(const std::string& tag, std::string value) {
    // Tag returns an empty string for a missing tag, so erasing reads the same as storing an empty
    // value.
    if (value.empty())
        tags_.erase(tag);
    else
        tags_[tag] = std::move(value);
}

}  // namespace quill
