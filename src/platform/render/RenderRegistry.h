#pragma once
// RenderRegistry: the per-world list of what can be drawn — enabled renderers and lights, in
// the order they were enabled — and the scene's ambient settings. Components add and remove
// themselves; the renderer backend reads it each frame. (Cameras sit in the CameraRegistry.)

#include <algorithm>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/World.h"

namespace quill {

class World;
class Renderer;
class Light;

struct AmbientSettings {
    Color sky{0.62f, 0.68f, 0.78f, 1.0f};           // ambient from above
    Color ground{0.36f, 0.33f, 0.30f, 1.0f};        // ambient from below
};

// The scene's sky, fog, shadows and the rim of light on figures. The defaults draw the camera's
// background colour, no fog, soft shadows and a faint rim.
struct SceneLook {
    struct Sky {
        bool gradient = false;                      // false: the camera's background colour
        Color top{0.24f, 0.6f, 0.94f, 1};           // straight up
        Color horizon{0.81f, 0.94f, 1.0f, 1};
        Color bottom{0.9f, 0.96f, 1.0f, 1};         // straight down (seen through gaps)
    } sky;
    struct Fog {
        bool enabled = false;
        Color color{0.81f, 0.94f, 1.0f, 1};
        float start = 40;                           // distance from the camera, world units
        float end = 120;                            // fully fogged from here on
    } fog;
    struct Shadows {
        bool enabled = true;
        float strength = 0.55f;                     // 0 none, 1 no sunlight at all in shadow
        float distance = 22;                        // half the width of the shadowed area
    } shadows;
    Color rimColor{1, 1, 1, 1};                     // the light round a figure's outline
    float rimStrength = 0.35f;
};

class RenderRegistry {
public:
    explicit RenderRegistry(World&) {}

    // ---- Registration (called by the components) -------------------------------------------
    void Add(Renderer* r) { AddOnce(renderers_, r); }
    void Remove(Renderer* r) { std::erase(renderers_, r); }
    void Add(Light* l) { AddOnce(lights_, l); }
    void Remove(Light* l) { std::erase(lights_, l); }

    // Adds / removes a renderer or light in the current world's registry (their
    // OnEnable / OnDisable call these).
    template <class T>
    static void Enrol(T* item) { World::Current().System<RenderRegistry>().Add(item); }
    template <class T>
    static void Withdraw(T* item) {
        if (auto* registry = World::Current().FindSystem<RenderRegistry>()) registry->Remove(item);
    }

    // ---- Reading ---------------------------------------------------------------------------
    const std::vector<Renderer*>& Renderers() const { return renderers_; }
    const std::vector<Light*>& Lights() const { return lights_; }
    AmbientSettings ambient;                          // scene setting
    SceneLook look;                                   // scene setting

private:
    template <class T>
    static void AddOnce(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
};

}  // namespace quill
