#pragma once
// Small value types of the UI layer.
//
//   Rect       an axis-aligned rectangle (x, y of its minimum corner, width, height)
//   Affine2    a 2D affine map (rotation, scale and shear in 2x2, then a translation)
//   SpriteRef  the sprite an image shows (the resource registry's Sprite)
//   TextAnchor where text sits in its rectangle (nine positions)

#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace quill {

struct Rect {
    float x = 0, y = 0;            // minimum corner
    float width = 0, height = 0;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= XMax() && p.y <= YMax(); }
    // The overlap of two rectangles (zero size when they do not overlap).
    static Rect Intersect(const Rect& a, const Rect& b);
    bool operator==(const Rect&) const = default;
};

struct Affine2 {
    // | a  b  tx |
    // | c  d  ty |
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    Affine2 operator*(const Affine2& o) const;   // this after o
    Affine2 Inverse() const;                     // identity when singular
    static Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine2 Rotation(float degrees);      // counter-clockwise in a y-up space
    // The on-screen part of a 3D rotation and scale: the rotated x and y axes seen along z.
    static Affine2 FromRotationScale(Quaternion rotation, Vector3 scale);
};

// The sprite an image shows: the resource registry's Sprite (platform/assets/Sprite.h), a
// region of a texture loaded by path. One type for both, so a loaded sprite goes straight
// onto an image.
class Sprite;
using SpriteRef = std::shared_ptr<const Sprite>;

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// The 0..1 position an anchor names inside a rectangle, y up (UpperLeft -> (0, 1)).
Vector2 AnchorPoint(TextAnchor anchor);

}  // namespace quill
