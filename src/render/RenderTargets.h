#pragma once
// RenderTargets: the GPU side of the render textures cameras draw into. Each frame, after the
// world's step and before the UI is laid out, DrawCameras draws every enabled camera of the
// current world that has a target texture into that texture's framebuffer (a colour texture
// and a depth buffer of the texture's size) and names the colour texture in the texture cache,
// so a RawImage showing that name draws it. Targets whose RenderTexture is gone are freed.
// Needs the GL context.

#include <map>
#include <memory>
#include <string>

namespace quill {
class RenderTexture;
}

namespace quill::render {

class SceneRenderer;
class TextureCache;

class RenderTargets {
public:
    RenderTargets() = default;
    ~RenderTargets();
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;

    // Draws the target cameras; leaves the framebuffer unbound (the window's).
    void DrawCameras(SceneRenderer& scene, TextureCache& textures);
    size_t Alive() const { return targets_.size(); }

private:
    struct Target {
        std::weak_ptr<const RenderTexture> texture;
        unsigned framebuffer = 0;
        unsigned colour = 0;
        unsigned depth = 0;
    };
    Target* Prepare(const std::shared_ptr<RenderTexture>& texture, TextureCache& textures);
    void FreeGone(TextureCache& textures);
    static void Free(Target& target);

    std::map<std::string, Target> targets_;
};

}  // namespace quill::render
