#include "platform/render/Renderer.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/RenderRegistry.h"

namespace quill {

// ---- Bounds --------------------------------------------------------------------------------

Bounds Bounds::Transformed(const Matrix4& m) const {
    Bounds out;
    out.center = m.MultiplyPoint(center);
    const float e[3] = {extents.x, extents.y, extents.z};
    float r[3];
    for (int row = 0; row < 3; ++row)
        r[row] = std::fabs(m.m[row][0]) * e[0] + std::fabs(m.m[row][1]) * e[1] + std::fabs(m.m[row][2]) * e[2];
    out.extents = {r[0], r[1], r[2]};
    return out;
}

Bounds Bounds::Union(const Bounds& a, const Bounds& b) {
    const Vector3 lo = Vector3::Min(a.Min(), b.Min());
    const Vector3 hi = Vector3::Max(a.Max(), b.Max());
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// ---- Renderer ------------------------------------------------------------------------------

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<RenderMaterial>> materials) {
    materials_ = std::move(materials);
}

void Renderer::SetSharedMaterial(std::shared_ptr<RenderMaterial> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        return;
    }
    materials_.front() = std::move(material);
}

RenderMaterial* Renderer::MaterialForSlot(int slot) const {
    if (materials_.empty()) return nullptr;
    const size_t index = std::min(static_cast<size_t>(std::max(slot, 0)), materials_.size() - 1);
    return materials_[index].get();
}

void Renderer::OnEnable() { RenderRegistry::Enrol(this); }

void Renderer::OnDisable() { RenderRegistry::Withdraw(this); }

// ---- MeshRenderer --------------------------------------------------------------------------

namespace {
// Diameter and total height of a round solid (capsule, cylinder) from a size.
struct RoundSize {
    float diameter;
    float height;
};
RoundSize RoundSizeOf(PrimitiveShape shape, Vector3 size) {
    const float d = std::max(size.x, 0.0f);
    const float h = shape == PrimitiveShape::Capsule ? std::max(size.y, d) : std::max(size.y, 0.0f);
    return {d, h};
}
}  // namespace

void MeshRenderer::AppendParts(std::vector<DrawPart>& out) const {
    DrawPart part;
    part.shape = shape;
    const Quaternion none = Quaternion::Identity();
    switch (shape) {
    case PrimitiveShape::Box:
        part.local = Matrix4::TRS(center, none, size);
        break;
    case PrimitiveShape::Sphere:
        part.local = Matrix4::TRS(center, none, {size.x, size.x, size.x});
        break;
    case PrimitiveShape::Cylinder: {
        const RoundSize r = RoundSizeOf(shape, size);
        part.local = Matrix4::TRS(center, none, {r.diameter, r.height, r.diameter});
        break;
    }
    case PrimitiveShape::Capsule: {
        const RoundSize r = RoundSizeOf(shape, size);
        if (r.diameter <= 0) return;
        part.local = Matrix4::TRS(center, none, {r.diameter, r.diameter, r.diameter});
        part.capsuleHeight = r.height / r.diameter;
        break;
    }
    }
    out.push_back(part);
}

Bounds MeshRenderer::LocalBounds() const {
    switch (shape) {
    case PrimitiveShape::Box:
        return {center, size * 0.5f};
    case PrimitiveShape::Sphere:
        return {center, Vector3::One() * (size.x * 0.5f)};
    case PrimitiveShape::Capsule:
    case PrimitiveShape::Cylinder: {
        const RoundSize r = RoundSizeOf(shape, size);
        return {center, {r.diameter * 0.5f, r.height * 0.5f, r.diameter * 0.5f}};
    }
    }
    return {center, size * 0.5f};
}

// ---- SkinnedMeshRenderer -------------------------------------------------------------------

namespace {
// Proportions of the figure for a height of 1 (feet at 0, crown at 1).
constexpr float kHipY = 0.47f, kHipX = 0.07f, kLegLength = 0.45f, kLegWidth = 0.11f;
constexpr float kTorsoY = 0.64f, kTorsoHeight = 0.34f, kTorsoWidth = 0.28f, kTorsoDepth = 0.17f;
constexpr float kShoulderY = 0.79f, kShoulderX = 0.185f, kArmLength = 0.36f, kArmWidth = 0.085f;
constexpr float kHeadY = 0.9f, kHeadSize = 0.2f;
constexpr float kTeleportDistance = 2.0f;  // a jump this long in one frame is a warp, not a stride
constexpr float kMovingSpeed = 0.3f;       // units per second above which the figure strides

// A limb hanging from `pivot`, swung forward or back by `swingDeg` around the x axis.
DrawPart Limb(Vector3 pivot, float length, float width, float swingDeg, float scale) {
    DrawPart part;
    part.shape = PrimitiveShape::Capsule;
    part.capsuleHeight = length / width;
    const Matrix4 at = Matrix4::TRS(pivot * scale, Quaternion::Euler(swingDeg, 0, 0), Vector3::One());
    const Matrix4 hang = Matrix4::TRS({0, -length * 0.5f * scale, 0}, Quaternion::Identity(),
                                      Vector3::One() * (width * scale));
    part.local = at * hang;
    return part;
}
}  // namespace

float SkinnedMeshRenderer::LimbSwing() const {
    return std::sin(stridePhase_ * 2.0f * Mathf::PI) * strideDegrees * swingWeight_;
}

void SkinnedMeshRenderer::AdvanceStride(float distance) {
    if (strideLength <= 0) return;
    stridePhase_ = Mathf::Repeat(stridePhase_ + distance / strideLength, 1.0f);
}

void SkinnedMeshRenderer::Start() { lastPosition_ = GetTransform()->Position(); }

void SkinnedMeshRenderer::LateUpdate() {
    const float dt = Time::DeltaTime();
    if (dt <= 0) return;
    const Vector3 now = GetTransform()->Position();
    Vector3 step = now - lastPosition_;
    step.y = 0;
    lastPosition_ = now;
    const float distance = step.Magnitude();
    if (distance > kTeleportDistance) return;
    AdvanceStride(distance);
    const float target = distance / dt > kMovingSpeed ? 1.0f : 0.0f;
    swingWeight_ = Mathf::MoveTowards(swingWeight_, target, dt * 5.0f);
}

void SkinnedMeshRenderer::AppendParts(std::vector<DrawPart>& out) const {
    const float s = height;
    const float swing = LimbSwing();
    const Quaternion none = Quaternion::Identity();
    out.push_back(Limb({-kHipX, kHipY, 0}, kLegLength, kLegWidth, -swing, s));
    out.push_back(Limb({kHipX, kHipY, 0}, kLegLength, kLegWidth, swing, s));
    out.push_back(Limb({-kShoulderX, kShoulderY, 0}, kArmLength, kArmWidth, swing, s));
    out.push_back(Limb({kShoulderX, kShoulderY, 0}, kArmLength, kArmWidth, -swing, s));
    DrawPart torso;
    torso.shape = PrimitiveShape::Box;
    torso.local = Matrix4::TRS({0, kTorsoY * s, 0}, none, Vector3(kTorsoWidth, kTorsoHeight, kTorsoDepth) * s);
    out.push_back(torso);
    DrawPart head;
    head.shape = PrimitiveShape::Sphere;
    head.materialSlot = 1;
    head.local = Matrix4::TRS({0, kHeadY * s, 0}, none, Vector3::One() * (kHeadSize * s));
    out.push_back(head);
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    const float halfWidth = (kShoulderX + kArmWidth) * height;
    return {{0, height * 0.5f, 0}, {halfWidth, height * 0.5f, halfWidth * 0.6f}};
}

}  // namespace quill
