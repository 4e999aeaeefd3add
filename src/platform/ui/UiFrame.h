#pragma once
// UiFrame: what the UI looks like this frame, as a flat list the renderer draws in order (later
// items on top). Everything is resolved: positions in window pixels after the canvas scale,
// colours with the opacity groups' alpha multiplied in, clipping rectangles of the masks.
// The renderer needs nothing else from the UI layer to draw it.
//
// Coordinates are window pixels: origin at the top-left corner, y down (the draw-list
// convention), unlike input and layout, which use y up.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTypes.h"

namespace quill {

enum class UiDrawKind { Image, RawImage, Text };

struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Image;
    uint64_t objectId = 0;           // the scene object it belongs to
    int canvasOrder = 0;             // sorting order of its canvas

    // ---- Where -------------------------------------------------------------------------------
    // The element's corners in its own orientation: top-left, top-right, bottom-right,
    // bottom-left. An unrotated element gives an axis-aligned quad.
    Vector2 corners[4];
    Rect bounds;                     // bounding box of the corners
    float rotationDegrees = 0;       // clockwise on screen, of the element's x axis
    float scale = 1;                 // pixels per canvas unit along the element's axes
                                     // (world-space items: world units per canvas unit)
    bool clipped = false;            // draw only inside `clip`
    Rect clip;
    // World-space canvases: the corners in the world (same order); `corners` is then unset.
    bool worldSpace = false;
    Vector3 worldCorners[4];

    // ---- How ---------------------------------------------------------------------------------
    Color color{1, 1, 1, 1};         // tint; alpha includes the opacity groups

    // Image: the sprite (none: a plain rectangle of `color`) and its fill.
    SpriteRef sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // RawImage: a texture by name and the part of it shown (0..1, y up).
    std::string texture;
    Rect uv{0, 0, 1, 1};

    // Text: the string (with markup when richText), size in pixels, placement in `corners`.
    std::string text;
    float fontSizePixels = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    bool richText = false;
    float lineSpacing = 1;
    Color outlineColor{0, 0, 0, 0};  // alpha includes the opacity groups; 0: no outline
    float outlineWidthPixels = 0;
};

struct UiFrame {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<UiDrawItem> items;   // back to front
};

}  // namespace quill
