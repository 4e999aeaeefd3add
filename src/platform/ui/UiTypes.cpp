/*
 * Does the arithmetic behind the UI's rectangles, 2D maps and text anchors; each result depends on
 * the arguments alone.
 */
#include "platform/ui/UiTypes.h"

#include <algorithm>
#include <cmath>

namespace quill {

// Clamping keeps sizes from going negative: x spans 0..10 and 15..20 give x 15, width 0. Contains
// still accepts that corner, its edges being inclusive.
Rect Rect::Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
            a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
}

// The translation is undone after the 2x2 part: scale 2 with tx 10 inverts to scale 0.5 with tx
// -5.
Affine2 Affine2::Inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
}

Affine2 Affine2::Rotation(float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs, -sn, sn, cs, 0, 0};
}

// Dropping z foreshortens: a 60 degree turn about y halves the x axis.
Affine2 Affine2::FromRotationScale(Quaternion rotation, Vector3 scale) {
    const Vector3 xAxis = rotation * Vector3(scale.x, 0, 0);
    const Vector3 yAxis = rotation * Vector3(0, scale.y, 0);
    return {xAxis.x, yAxis.x, xAxis.y, yAxis.y, 0, 0};
}

// Relies on TextAnchor's row-by-row order: LowerCenter is 7, so column 1, row 2, giving (0.5, 0).
Vector2 AnchorPoint(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    const int column = index % 3;
    const int row = index / 3;  // 0 upper, 1 middle, 2 lower
    return {column * 0.5f, 1.0f - row * 0.5f};
}

}  // namespace quill
