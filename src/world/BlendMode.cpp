/*
 * Switches a material to a blend mode, either by handing the mode's number to a drawn material or
 * by writing one table row of shader settings into a material resource.
 */
#include "world/BlendMode.h"

#include <string_view>

#include "platform/assets/Material.h"
#include "platform/render/RenderMaterial.h"

namespace quill {

void SetBlendMode(RenderMaterial& material, BlendMode mode) {
    // The drawn material knows the same four modes by the same numbers.
    material.SetMode(static_cast<MaterialBlend>(static_cast<int>(mode)));
}

void SetBlendMode(Material& material, BlendMode mode) {
    struct Settings {
        const char* renderType;
        float src, dst, zWrite;
        const char* keywordOn;
        int queue;
    };
    static constexpr const char* kKeywords[] = {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"};
    static constexpr Settings kModes[] = {
        {"", 1, 0, 1, nullptr, Material::kQueueFromShader},
        {"TransparentCutout", 1, 0, 1, "_ALPHATEST_ON", 2450},
        {"Transparent", 5, 10, 0, "_ALPHABLEND_ON", 3000},
        {"Transparent", 1, 10, 0, "_ALPHAPREMULTIPLY_ON", 3000},
    };
    // The mode's number is the row index, so the rows must keep the order of the enum: Fade is 2
    // and picks blend 5, 10 with depth writes 0.
    const Settings& s = kModes[static_cast<int>(mode)];
    material.SetFloat("_Mode", static_cast<float>(static_cast<int>(mode)));
    material.SetOverrideTag("RenderType", s.renderType);
    material.SetFloat("_SrcBlend", s.src);
    material.SetFloat("_DstBlend", s.dst);
    material.SetFloat("_ZWrite", s.zWrite);
    // Each switch sets all three keywords, so one left on by the previous mode goes off. Opaque
    // has no keyword and turns all three off.
    for (const char* keyword : kKeywords) {
        if (s.keywordOn != nullptr && std::string_view(keyword) == s.keywordOn) material.EnableKeyword(keyword);
        else material.DisableKeyword(keyword);
    }
    material.SetRenderQueue(s.queue);
}

}  // namespace quill
