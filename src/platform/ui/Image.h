#pragma once
// Image: a sprite (or a plain rectangle of its colour when it has none) tinted by its colour.
// A Filled image shows only part of itself: Horizontal and Vertical fills grow from one edge,
// Radial360 sweeps round the centre from the origin side, clockwise or not; FillAmount 0..1.
// RawImage shows a whole texture by name (a render target, a camera picture) with a UV rect.

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"

namespace quill {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Fill origins: Horizontal Left = 0 / Right = 1; Vertical Bottom = 0 / Top = 1;
// Radial360 Bottom = 0, Right = 1, Top = 2, Left = 3.
enum class FillOrigin : int { Left = 0, Right = 1, Bottom = 0, Top = 1, RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

class Image final : public Graphic {
    QUILL_COMPONENT(Image)
public:
    const SpriteRef& GetSprite() const { return sprite_; }
    void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    ImageType Type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    int GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = static_cast<int>(origin); }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);                 // clamped to 0..1
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

private:
    SpriteRef sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

class RawImage final : public Graphic {
    QUILL_COMPONENT(RawImage)
public:
    const std::string& Texture() const { return texture_; }
    void SetTexture(std::string texture) { texture_ = std::move(texture); }
    const Rect& UvRect() const { return uvRect_; }
    void SetUvRect(const Rect& uv) { uvRect_ = uv; }

private:
    std::string texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace quill
