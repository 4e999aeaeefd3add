#pragma once
// SceneRenderer: draws the current world through its main camera with OpenGL 3.3 core.
// Needs a current GL context (the Window makes one) for its whole life.
//
// A frame, in order:
//   1. the shadow map: the depth of every opaque caster near the view, seen from the sun
//   2. clear to the sky's horizon (or the camera's background colour without a sky)
//   3. opaque and cutout parts in view, front to back, depth written, instanced by shape
//   4. the sky's gradient behind them (drawn at the far plane, where nothing else is)
//   5. fade and transparent parts, back to front, depth tested but not written
// Lighting: one directional light (the first enabled Light) with its filtered shadow, a sky /
// ground ambient, a rim of light on figures, surface patterns and bevelled box edges from the
// material, and distance fog: the registry's SceneLook says how much of each.
//
//   FrameStats      what the last frame drew
//   SceneRenderer   Draw(width, height) into the bound framebuffer

#include <cstdint>
#include <memory>
#include <vector>

namespace quill {
class Camera;
}

namespace quill::render {

struct FrameStats {
    int drawCalls = 0;                              // GL draws of every pass
    int opaqueParts = 0;                            // parts drawn in view
    int transparentParts = 0;
    int shadowCasters = 0;                          // parts drawn into the shadow map
    int culledParts = 0;                            // parts outside the view
};

class SceneRenderer {
public:
    SceneRenderer();                                // compiles shaders, uploads meshes
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the current world's scene through `camera` (the main camera when nullptr) into
    // the bound framebuffer of `width` x `height` pixels. With no camera the view is cleared
    // to a neutral sky colour.
    void Draw(int width, int height, const Camera* camera = nullptr);
    const FrameStats& LastFrame() const { return stats_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    FrameStats stats_;
};

}  // namespace quill::render
