#pragma once
// Graphic: the base of everything the UI draws (Image, RawImage, Text). It has a colour (its
// alpha fades it, times the opacity groups above it) and says whether it catches touches
// (RaycastTarget): only graphics are hit by the pointer, and the control a touch reaches is
// the nearest one on the hit graphic's object or above it.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/LayoutInputs.h"

namespace quill {

class Graphic : public Component {
public:
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    float Alpha() const { return color_.a; }          // the colour's alpha (fade tweens use it)
    void SetAlpha(float alpha);                       // clamped to 0..1
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; LayoutInputs::Changed(); }

private:
    Color color_{1, 1, 1, 1};
    bool raycastTarget_ = true;
};

// RectMask2D: clips what is drawn below this object to its rectangle, and touches too.
class RectMask2D final : public Component {
    QUILL_COMPONENT(RectMask2D)
};

}  // namespace quill
