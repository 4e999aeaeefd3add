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

private:
    template <class T>
    static void AddOnce(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
};

}  // namespace quill
