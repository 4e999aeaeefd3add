#pragma once
// Renderers: the components that make an object visible. The renderer backend (src/render)
// reads them; game code sets shapes and materials and never touches graphics calls.
//
//   PrimitiveShape   the unit solids the backend can draw
//   Bounds           an axis-aligned box (centre and half extents)
//   DrawPart         one solid of a renderer: shape, placement in the object's space, slot
//   Renderer         base: shared material slots, shadow blob flag, the parts it draws
//   MeshRenderer     one primitive solid (box, sphere, capsule, cylinder) of a given size
//   SkinnedMeshRenderer  a low-poly character figure (body, head, limbs) that strides as it moves

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/RenderMaterial.h"

namespace quill {

// Unit solids, centred on the origin: a box of side 1, a sphere and a cylinder of diameter 1
// (the cylinder 1 high along y), a capsule of diameter 1 whose total height along y is
// DrawPart::capsuleHeight.
enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder };

struct Bounds {
    Vector3 center;                                 // centre of the box
    Vector3 extents;                                // half the size on each axis
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    // The axis-aligned box around this one after `m` moves, turns and scales it.
    Bounds Transformed(const Matrix4& m) const;
    // Bounds holding both.
    static Bounds Union(const Bounds& a, const Bounds& b);
};

struct DrawPart {
    PrimitiveShape shape = PrimitiveShape::Box;
    Matrix4 local;                                  // unit solid -> the renderer's object space
    int materialSlot = 0;                           // index into the renderer's materials
    float capsuleHeight = 2.0f;                     // capsules only: height in diameters
};

class Renderer : public Component {
public:
    // ---- Materials -------------------------------------------------------------------------
    // The shared material slots (the same pointers other renderers may hold).
    const std::vector<std::shared_ptr<RenderMaterial>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<RenderMaterial>> materials);
    // The first slot (nullptr when there is none).
    RenderMaterial* SharedMaterial() const { return materials_.empty() ? nullptr : materials_.front().get(); }
    std::shared_ptr<RenderMaterial> SharedMaterialPtr() const {
        return materials_.empty() ? nullptr : materials_.front();
    }
    // Replaces the first slot (adds it when there is none).
    void SetSharedMaterial(std::shared_ptr<RenderMaterial> material);
    // The material a part of `slot` is drawn with: the slot, else the last slot, else nullptr.
    RenderMaterial* MaterialForSlot(int slot) const;

    // ---- Drawing ---------------------------------------------------------------------------
    bool castsShadowBlob = false;                   // draw a soft shadow on the ground below
    // The solids to draw, in the object's local space.
    virtual void AppendParts(std::vector<DrawPart>& out) const = 0;
    // The box around every part, in the object's local space.
    virtual Bounds LocalBounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<RenderMaterial>> materials_;
};

class MeshRenderer final : public Renderer {
    QUILL_COMPONENT(MeshRenderer)
public:
    PrimitiveShape shape = PrimitiveShape::Box;
    // Box: the side lengths. Sphere: x is the diameter. Capsule and cylinder: x is the
    // diameter and y the total height.
    Vector3 size = Vector3::One();
    Vector3 center;                                 // offset of the solid from the object origin

    void AppendParts(std::vector<DrawPart>& out) const override;
    Bounds LocalBounds() const override;
};

class SkinnedMeshRenderer final : public Renderer {
    QUILL_COMPONENT(SkinnedMeshRenderer)
public:
    SkinnedMeshRenderer() { castsShadowBlob = true; }

    // Slot 0 dresses the body and limbs, slot 1 (when present) the head.
    float height = 1.8f;                            // from the feet (object origin) to the crown
    float strideDegrees = 35.0f;                    // limb swing at full stride; 0 stands still
    float strideLength = 1.1f;                      // distance covered by one full limb cycle

    // Current limb angle in degrees (positive: left leg forward).
    float LimbSwing() const;
    // Moves the stride on by a horizontal distance travelled (done each late frame from the
    // object's own motion).
    void AdvanceStride(float distance);

    void Start() override;
    void LateUpdate() override;
    void AppendParts(std::vector<DrawPart>& out) const override;
    Bounds LocalBounds() const override;

private:
    float stridePhase_ = 0;                         // 0..1 through one limb cycle
    float swingWeight_ = 0;                         // eases the swing in and out when moving
    Vector3 lastPosition_;
};

}  // namespace quill
