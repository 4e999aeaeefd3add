#pragma once
// Sprite: a rectangle of a texture image that the UI and sprite renderers draw, with its pivot,
// scale (pixels per world unit) and nine-slice border. The pixels stay in the texture file;
// the renderer loads them by the texture path.

#include <string>

#include "platform/assets/Asset.h"
#include "platform/core/Math.h"

namespace quill {

struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;   // in texture pixels, from the bottom left
};

class Sprite final : public Asset {
public:
    static constexpr const char* kKind = "sprite";
    const char* KindName() const override { return kKind; }

    std::string texture;                  // registry path of the texture image file
    int textureWidth = 0;                 // size of the whole image in pixels
    int textureHeight = 0;
    PixelRect rect;                       // the sprite's part of the image
    Vector2 pivot{0.5f, 0.5f};            // 0..1 of the rect
    float pixelsPerUnit = 100;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;  // nine-slice, pixels

    Vector2 Size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }  // world units
};

}  // namespace quill
