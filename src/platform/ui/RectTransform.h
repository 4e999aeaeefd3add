#pragma once
// RectTransform: the rectangle of a UI object inside its parent's rectangle. It sits beside
// the object's Transform and reads its local rotation and scale; its anchored position IS the
// Transform's local position (x, y), so moving or tweening a UI object's local position moves
// it on screen. Units are canvas units (reference pixels before the canvas scale).
//
//   anchors    AnchorMin / AnchorMax: where the corners hang in the parent (0..1 each axis)
//   pivot      the point (0..1 in its own rectangle) it is positioned, rotated and scaled about
//   size       SizeDelta: size minus the anchors' span; SetSizeWithCurrentAnchors; Size()
//   position   AnchoredPosition: pivot's offset from the anchor point (= local position x, y)
//   order      sibling order is the Transform's (later siblings draw on top)
//   results    LocalRect (in its own pivot space), ScreenCorners/ScreenRect after a layout

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/ui/LayoutInputs.h"
#include "platform/ui/UiTypes.h"

namespace quill {

class RectTransform final : public Component {
    QUILL_COMPONENT(RectTransform)
public:
    bool PlacesInUiTree() const override { return true; }  // its object is laid out

    // ---- Anchors and pivot -----------------------------------------------------------------
    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; LayoutInputs::Changed(); }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; LayoutInputs::Changed(); }
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min; anchorMax_ = max; LayoutInputs::Changed(); }
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 v) { pivot_ = v; LayoutInputs::Changed(); }
    // Stretches over the whole parent: anchors 0..1, no size delta, no offset.
    void Stretch();

    // ---- Size and position -----------------------------------------------------------------
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; LayoutInputs::Changed(); }
    Vector2 AnchoredPosition() const;                   // local position x, y
    void SetAnchoredPosition(Vector2 p);                // keeps local position z
    // The size inside a parent of `parentSize` (anchor span times parent size plus delta).
    Vector2 SizeIn(Vector2 parentSize) const;
    // The point of a parent rectangle (in the parent's own pivot space) where this object's
    // pivot sits when its anchored position is zero.
    Vector2 AnchorReferenceIn(const Rect& parentRect) const;
    // Places the pivot at `point` of the parent's own pivot space.
    void SetPivotPositionIn(const Rect& parentRect, Vector2 point) { SetAnchoredPosition(point - AnchorReferenceIn(parentRect)); }
    // The size of the last layout (SizeDelta alone before the first).
    Vector2 Size() const { return hasLayout_ ? laidOutSize_ : sizeDelta_; }
    // Sets the size along one axis (0 x, 1 y) keeping the anchors: the delta becomes whatever
    // gives that size in the parent of the last layout.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // ---- Results of the last layout (UiSystem) ---------------------------------------------
    Rect LocalRect() const;                              // own space, pivot at the origin
    const Affine2& LocalToScreen() const { return localToScreen_; }  // y-up screen pixels
    void ScreenCorners(Vector2 out[4]) const;            // bottom-left, top-left, top-right, bottom-right
    Rect ScreenRect() const;                             // bounding box of the corners
    bool HasLayout() const { return hasLayout_; }

private:
    friend class UiSystem;

    // Watches the object's transform once the layout has placed it, and reports a local
    // position, rotation or scale other than the one that layout used (a move of an ancestor
    // alone, such as a character carrying its name label, changes none of them). A copy
    // (Instantiate) watches nothing until its own first layout.
    class PoseWatch final : public PoseWatcher {
    public:
        PoseWatch() = default;
        PoseWatch(const PoseWatch&) : PoseWatcher() {}
        PoseWatch& operator=(const PoseWatch&) = delete;
        // The layout (walk `walk`, root canvas `root`) reads `transform` now: watch it and
        // note the local pose it holds.
        void Remember(Transform& transform, uint64_t walk, uint32_t root);
        void PoseChanged() override;

    private:
        uint64_t walk_ = 0;
        uint32_t root_ = 0;
        Vector3 position_;
        Quaternion rotation_;
        Vector3 scale_;
    };

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};

    // Layout results, written by UiSystem.
    bool hasLayout_ = false;
    Vector2 laidOutSize_;
    Vector2 parentSize_;
    Affine2 localToScreen_;
    PoseWatch poseWatch_;
};

}  // namespace quill
