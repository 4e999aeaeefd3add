/*
 * Expands a surface mode into the blend, depth, alpha-test and queue settings held by the
 * material, and resolves the queue number used for sorting.
 */
#include "platform/render/RenderMaterial.h"

namespace quill {

RenderMaterial::RenderMaterial(std::string name_, Color color_, MaterialBlend blend)
    : name(std::move(name_)), color(color_) {
    SetMode(blend);
}

// Each case writes all six settings, so nothing lingers from the previous mode; values set by hand
// are overwritten, while colour and alphaCutoff stay.
void RenderMaterial::SetMode(MaterialBlend mode) {
    mode_ = mode;
    switch (mode) {
    case MaterialBlend::Opaque:
        srcBlend = BlendFactor::One;
        dstBlend = BlendFactor::Zero;
        zWrite = true;
        alphaTest = false;
        alphaPremultiply = false;
        renderQueue = RenderQueue::FromShader;
        return;
    case MaterialBlend::Cutout:
        srcBlend = BlendFactor::One;
        dstBlend = BlendFactor::Zero;
        zWrite = true;
        alphaTest = true;
        alphaPremultiply = false;
        renderQueue = RenderQueue::AlphaTest;
        return;
    case MaterialBlend::Fade:
        srcBlend = BlendFactor::SrcAlpha;
        dstBlend = BlendFactor::OneMinusSrcAlpha;
        zWrite = false;
        alphaTest = false;
        alphaPremultiply = false;
        renderQueue = RenderQueue::Transparent;
        return;
    case MaterialBlend::Transparent:
        // The source factor is One because the shader has already weighted the colour by alpha;
        // SrcAlpha here would apply alpha twice.
        srcBlend = BlendFactor::One;
        dstBlend = BlendFactor::OneMinusSrcAlpha;
        zWrite = false;
        alphaTest = false;
        alphaPremultiply = true;
        renderQueue = RenderQueue::Transparent;
        return;
    }
}

int RenderMaterial::EffectiveQueue() const {
    return renderQueue == RenderQueue::FromShader ? RenderQueue::Geometry : renderQueue;
}

}  // namespace quill
