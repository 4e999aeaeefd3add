/*
 * Works out where a UI rectangle sits in its parent and on screen. Anchors, pivot and size delta
 * give the size and a reference point, the Transform's local x and y add the offset, and the
 * screen methods map the local rectangle through the matrix stored by the last layout. A watcher
 * compares the Transform with the pose that layout read and reports a difference to LayoutInputs.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Transform.h"

namespace quill {

namespace {
template <typename T>
bool SameBits(const T& a, const T& b) {
    // Comparing bits lets a NaN match itself instead of reporting a move every time; 0 and -0
    // differ, which costs only an extra layout.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void RectTransform::PoseWatch::Remember(Transform& transform, uint64_t walk, uint32_t root) {
    // Registers only when not already watching this transform; the pose below is noted again on
    // each call.
    if (Watched() != &transform) transform.AddPoseWatcher(*this);
    walk_ = walk;
    root_ = root;
    position_ = transform.LocalPosition();
    rotation_ = transform.LocalRotation();
    scale_ = transform.LocalScale();
}

void RectTransform::PoseWatch::PoseChanged() {
    const Transform* t = Watched();
    if (t == nullptr) return;
    if (!SameBits(t->LocalPosition(), position_) || !SameBits(t->LocalRotation(), rotation_) ||
        !SameBits(t->LocalScale(), scale_))
        LayoutInputs::PoseMoved(walk_, root_);
}

void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    LayoutInputs::Changed();
    SetAnchoredPosition({0, 0});
}

Vector2 RectTransform::AnchoredPosition() const {
    const Transform* t = GetTransform();
    if (t == nullptr) return {};
    const Vector3 p = t->LocalPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Transform* t = GetTransform();
    if (t == nullptr) return;
    const Vector3 old = t->LocalPosition();
    t->SetLocalPosition({p.x, p.y, old.z});
}

Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
    // Anchors at 0.25 and 0.75 in a parent 400 wide with a delta of 20 give 0.5 * 400 + 20 = 220.
    return {(anchorMax_.x - anchorMin_.x) * parentSize.x + sizeDelta_.x,
            (anchorMax_.y - anchorMin_.y) * parentSize.y + sizeDelta_.y};
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& parentRect) const {
    // The pivot picks a point between the anchors. For a parent from x = -200, width 400, and
    // anchors 0.25 and 0.75, pivot 0 gives -100 and pivot 0.5 gives 0.
    return {parentRect.x + parentRect.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
            parentRect.y + parentRect.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    LayoutInputs::Changed();
    const Vector2 span = anchorMax_ - anchorMin_;
    if (axis == 0) {
        // Solves SizeIn for the delta: size 300 with a span of 0.5 in a parent 400 wide needs 100.
        sizeDelta_.x = size - span.x * parentSize_.x;
        // Lets Size() and LocalRect() return the new size before the next layout; the screen
        // matrix stays as it was.
        laidOutSize_.x = size;
    } else {
        sizeDelta_.y = size - span.y * parentSize_.y;
        laidOutSize_.y = size;
    }
}

Rect RectTransform::LocalRect() const {
    const Vector2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::ScreenCorners(Vector2 out[4]) const {
    const Rect r = LocalRect();
    out[0] = localToScreen_.Apply({r.x, r.y});
    out[1] = localToScreen_.Apply({r.x, r.YMax()});
    out[2] = localToScreen_.Apply({r.XMax(), r.YMax()});
    out[3] = localToScreen_.Apply({r.XMax(), r.y});
}

Rect RectTransform::ScreenRect() const {
    Vector2 c[4];
    ScreenCorners(c);
    // Starts from a real corner, not zero, so the box does not stretch to the screen origin. All
    // four corners are compared because rotation can make any of them the extreme.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace quill
