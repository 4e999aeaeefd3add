#include "platform/camera/Camera.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/camera/CameraRegistry.h"

namespace quill {

Matrix4 Camera::WorldToCameraMatrix() const {
    const Transform* t = GetTransform();
    return Matrix4::TRS(t->Position(), t->Rotation(), Vector3::One()).Inverse();
}

namespace {
// The projection's scale of camera-space y (x is this over the aspect).
float FocalLength(float fieldOfView) {
    return 1.0f / std::tan(Mathf::Clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
}

float SafeAspect(float aspect) { return aspect > 0 ? aspect : 1.0f; }
}  // namespace

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n + 1e-3f);
    const float focal = FocalLength(fieldOfView);
    const float a = SafeAspect(aspect);
    // Camera space looks along +z, so clip w is +z and depth maps near -> -1, far -> +1.
    Matrix4 p;
    p.m[0][0] = focal / a;
    p.m[1][1] = focal;
    p.m[2][2] = (f + n) / (f - n);
    p.m[2][3] = -2.0f * f * n / (f - n);
    p.m[3][2] = 1.0f;
    p.m[3][3] = 0.0f;
    return p;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world, float aspect) const {
    const Vector3 c = WorldToCameraMatrix().MultiplyPoint(world);
    // Only the projection's x and y scales matter here (the same values ProjectionMatrix holds).
    const float focal = FocalLength(fieldOfView);
    const float x = focal / SafeAspect(aspect) * c.x;
    const float y = focal * c.y;
    const float w = std::fabs(c.z) < 1e-6f ? 1e-6f : c.z;
    return {(x / w + 1.0f) * 0.5f, (y / w + 1.0f) * 0.5f, c.z};
}

Camera* Camera::Main() {
    const CameraRegistry* registry = CameraRegistry::Find();
    if (registry == nullptr) return nullptr;
    Camera* best = nullptr;
    for (Camera* c : registry->Cameras()) {
        if (!c->IsActiveAndEnabled() || !c->Owner()->CompareTag(MainCameraTag) || c->targetTexture) continue;
        if (best == nullptr || c->depth > best->depth) best = c;
    }
    return best;
}

void Camera::OnEnable() { CameraRegistry::Current().Add(this); }

void Camera::OnDisable() {
    if (CameraRegistry* registry = CameraRegistry::Find()) registry->Remove(this);
}

}  // namespace quill
