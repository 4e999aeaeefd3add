#pragma once
// Renderers: the components that make an object visible. The renderer backend (src/render)
// reads them; game code sets shapes and materials and never touches graphics calls.
//
//   PrimitiveShape   the unit solids the backend can draw
//   Bounds           an axis-aligned box (centre and half extents)
//   DrawPart         one solid of a renderer: shape, placement in the object's space, slot
//   Renderer         base: shared material slots, shadow and rim flags, the parts it draws
//   MeshRenderer     one primitive solid (box, sphere, capsule, cylinder) of a given size
//   SkinnedMeshRenderer  a low-poly character figure (body, head, limbs) that strides as it moves,
//                    or takes the pose that data gives the state its animator plays
//   FigurePose / FigureAccessory   a pose of the figure; a solid worn on its head or body

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Color.h"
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
    Color tint{1, 1, 1, 1};                         // multiplies the material's colour (particles)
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
    bool castsShadows = true;                       // opaque parts darken what lies behind them from the sun
    bool rimLight = false;                          // a rim of light round the outline (figures)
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

// A pose of the figure. Angles in degrees; a limb's pitch swings it forward (+) or back (-)
// from hanging straight down (180 points an arm straight up). Every value may move over one
// play of the state: `wave` swings the limbs to and fro `waves` times, alternating left and
// right; `bounce` lifts the figure that many heights at each wave; `tumble` turns it forward
// about its middle by that many degrees over the play (a roll or a flip).
struct FigurePose {
    float legs[2] = {0, 0};                         // left, right
    float arms[2] = {0, 0};                         // left, right
    float armSpread = 0;                            // both arms out to the sides
    float bodyPitch = 0;                            // the whole figure leans forward about the hips
    float lift = 0;                                 // raised by this share of the height
    float tumble = 0;
    float wave = 0;
    float waves = 1;
    float bounce = 0;
    bool stride = false;                            // limbs swing with the distance run, as in running
};

// A solid worn by the figure: on its head, its body, or in place of its head.
struct FigureAccessory {
    enum class Anchor { Head, Body };
    Anchor anchor = Anchor::Head;
    PrimitiveShape shape = PrimitiveShape::Box;
    Vector3 size = Vector3::One() * 0.1f;           // in heights of the figure
    Vector3 offset;                                 // from the anchor's centre, in heights
    int materialSlot = 2;
};

class SkinnedMeshRenderer final : public Renderer {
    QUILL_COMPONENT(SkinnedMeshRenderer)
public:
    SkinnedMeshRenderer() { rimLight = true; }

    // Slot 0 dresses the body and limbs, slot 1 (when present) the head, further slots the
    // accessories.
    float height = 1.8f;                            // from the feet (object origin) to the crown
    float strideDegrees = 35.0f;                    // limb swing at full stride; 0 stands still
    float strideLength = 1.1f;                      // distance covered by one full limb cycle
    float headSize = 0.2f;                          // head diameter in heights
    bool drawHead = true;                           // false when an accessory takes its place
    std::vector<FigureAccessory> accessories;

    // ---- Poses -----------------------------------------------------------------------------
    // The pose for an animator state (by StringToHash of its name). While the nearest animator
    // on this object or above it plays a state with a pose, the figure takes it; otherwise it
    // strides as it moves. Poses are shared data: many figures may hold the same table.
    using PoseTable = std::map<int, FigurePose>;
    std::shared_ptr<const PoseTable> poses;
    // The pose drawn now (nullptr: the plain stride), and how far through its play (0..1).
    const FigurePose* CurrentPose() const { return currentPose_; }
    float PoseTime() const { return poseTime_; }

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
    void FollowAnimator();

    float stridePhase_ = 0;                         // 0..1 through one limb cycle
    float swingWeight_ = 0;                         // eases the swing in and out when moving
    Vector3 lastPosition_;
    const FigurePose* currentPose_ = nullptr;
    float poseTime_ = 0;
};

}  // namespace quill
