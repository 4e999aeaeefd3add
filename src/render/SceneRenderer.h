#pragma once
// SceneRenderer: draws the current world through its main camera with OpenGL 3.3 core.
// Needs a current GL context (the Window makes one) for its whole life.
//
// A frame, in order:
//   1. clear to the camera's background colour
//   2. opaque and cutout parts, front to back, depth written
//   3. shadow blobs: a soft dark disc on the highest box top under each blob caster, fainter
//      the higher the caster stands (so platforms, gaps and jumps read at a glance)
//   4. fade and transparent parts, back to front, depth tested but not written
// Lighting: one directional light (the first enabled Light) plus a sky / ground ambient.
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
    int drawCalls = 0;                              // parts and blobs drawn
    int opaqueParts = 0;
    int transparentParts = 0;
    int shadowBlobs = 0;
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
