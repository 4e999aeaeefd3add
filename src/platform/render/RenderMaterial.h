#pragma once
// RenderMaterial: how a surface looks to the renderer — colour with alpha, the blend factors,
// depth writes, alpha test and the render queue. Materials are shared: every renderer that
// holds the same pointer shows the same change.
//
//   BlendFactor     the engine's blend-factor numbering (0 zero ... 10 one minus source alpha)
//   MaterialBlend   the four surface modes of the standard lit shader (opaque, cutout, fade,
//                   transparent) and what each sets
//   RenderQueue     the queue numbers: geometry, alpha test, transparent
//   SurfaceStyle    the pattern a surface shows over its colour (course ground, walls, ...)
//   RenderMaterial  the material itself

#include <memory>
#include <string>

#include "platform/core/Color.h"

namespace quill {

// Blend factors in the engine's numbering, so data and game code can pass the numbers through.
enum class BlendFactor {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

// The surface modes of the standard lit shader.
enum class MaterialBlend {
    Opaque = 0,       // no blending, writes depth
    Cutout = 1,       // alpha test against the cutoff, writes depth
    Fade = 2,         // source-alpha blending of colour and lighting, no depth writes
    Transparent = 3,  // premultiplied: lighting stays, the surface colour is weighted by alpha
};

namespace RenderQueue {
constexpr int FromShader = -1;    // the shader's own queue (geometry)
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int Transparent = 3000;
constexpr int LastOpaque = 2500;  // queues above this are drawn back to front without depth writes
}  // namespace RenderQueue

// A pattern drawn over the colour, in the material's pattern colour, laid out in world units.
// Every style but Flat also rounds the edges of boxes (a bevel that catches the light).
enum class SurfaceStyle {
    Flat = 0,         // the colour alone, sharp edges
    Ground = 1,       // two-unit tiles in alternating shades with thin joints
    Blocks = 2,       // courses of blocks on the sides (a wall to climb), a plain top
    Stripes = 3,      // diagonal warning stripes on the sides (an obstacle to vault)
    Posts = 4,        // posts along the length and a pale top (a barrier)
    Bevelled = 5,     // no pattern, rounded edges
};

class RenderMaterial {
public:
    RenderMaterial() = default;
    explicit RenderMaterial(std::string name, Color color = Color{1, 1, 1, 1},
                            MaterialBlend blend = MaterialBlend::Opaque);

    // A new material with the same settings (a runtime copy the caller owns).
    std::shared_ptr<RenderMaterial> Clone() const { return std::make_shared<RenderMaterial>(*this); }

    // ---- Appearance ------------------------------------------------------------------------
    std::string name;                                   // for logs and tools
    Color color = Color{1, 1, 1, 1};                       // surface colour; alpha used by blending
    SurfaceStyle surface = SurfaceStyle::Flat;
    Color patternColor = Color{1, 1, 1, 1};                // the pattern's colour (alpha unused)

    // ---- Blending (what SetMode writes; may also be set one by one) -------------------------
    BlendFactor srcBlend = BlendFactor::One;
    BlendFactor dstBlend = BlendFactor::Zero;
    bool zWrite = true;
    bool alphaTest = false;                             // discard below alphaCutoff
    bool alphaPremultiply = false;                      // colour weighted by alpha in the shader
    float alphaCutoff = 0.5f;
    int renderQueue = RenderQueue::FromShader;

    // Sets blending, depth writes, keywords and queue as the standard lit shader's mode does.
    void SetMode(MaterialBlend mode);
    // The mode last set by SetMode (Opaque for a new material).
    MaterialBlend Mode() const { return mode_; }
    // The queue actually used: renderQueue, or the geometry queue when it is FromShader.
    int EffectiveQueue() const;
    // True when the renderer draws this in the transparent pass (back to front, after opaques).
    bool IsTransparentPass() const { return EffectiveQueue() > RenderQueue::LastOpaque; }

private:
    MaterialBlend mode_ = MaterialBlend::Opaque;
};

}  // namespace quill
