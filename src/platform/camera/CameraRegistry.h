#pragma once
// CameraRegistry: the per-world lists of enabled cameras and virtual cameras. Components add
// and remove themselves in OnEnable / OnDisable; Camera::Main and the CameraBrain read it.
// Each virtual camera gets an activation stamp so that, among equal priorities, the one
// enabled last wins.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/World.h"

namespace quill {

class Camera;
class VirtualCamera;

class CameraRegistry {
public:
    explicit CameraRegistry(World&) {}

    // ---- Registration (called by the components) -------------------------------------------
    void Add(Camera* camera) { AddOnce(cameras_, camera); }
    void Remove(Camera* camera) { std::erase(cameras_, camera); }
    // Returns the activation stamp the virtual camera keeps while enabled.
    uint64_t Add(VirtualCamera* camera) {
        AddOnce(virtualCameras_, camera);
        return ++activations_;
    }
    void Remove(VirtualCamera* camera) { std::erase(virtualCameras_, camera); }

    // The registry of the current world, made on first use.
    static CameraRegistry& Current() { return World::Current().System<CameraRegistry>(); }
    // The registry of the current world, or nullptr when there is no world or none was made.
    static CameraRegistry* Find() {
        return World::HasCurrent() ? World::Current().FindSystem<CameraRegistry>() : nullptr;
    }

    // ---- Reading ---------------------------------------------------------------------------
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const std::vector<VirtualCamera*>& VirtualCameras() const { return virtualCameras_; }

private:
    template <class T>
    static void AddOnce(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    std::vector<Camera*> cameras_;
    std::vector<VirtualCamera*> virtualCameras_;
    uint64_t activations_ = 0;
};

}  // namespace quill
