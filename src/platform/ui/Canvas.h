#pragma once
// Canvas: the root of a UI tree. An overlay canvas covers the screen and draws over the 3D
// scene; a world-space canvas is a flat panel placed by its object's Transform (name labels
// above characters). Canvases draw in SortingOrder (then creation order), later on top.
//
// CanvasScaler (on the canvas object) sets the scale from canvas units to screen pixels:
// with ScaleWithScreenSize the reference resolution (640 x 1136) fits the screen by width
// (match 0), by height (match 1) or in between (a logarithmic blend); ConstantPixelSize uses
// a fixed factor. A canvas without a scaler uses factor 1.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/LayoutInputs.h"

namespace quill {

enum class CanvasRenderMode {
    ScreenSpaceOverlay,   // screen pixels, over the scene
    WorldSpace,           // canvas units through the object's Transform into the world
};

class Canvas final : public Component {
    QUILL_COMPONENT(Canvas)
public:
    CanvasRenderMode RenderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; LayoutInputs::Changed(); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; LayoutInputs::Changed(); }
    // Canvas units to screen pixels (the scaler's factor, or 1).
    float ScaleFactor() const;
    // The canvas's size in canvas units: the screen divided by the factor (overlay), or the
    // object's RectTransform size (world space).
    Vector2 Size() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
};

enum class CanvasScaleMode {
    ConstantPixelSize,    // ScaleFactor as set
    ScaleWithScreenSize,  // fit the reference resolution to the screen
};

class CanvasScaler final : public Component {
    QUILL_COMPONENT(CanvasScaler)
public:
    static constexpr Vector2 kReferenceResolution{640, 1136};

    CanvasScaleMode ScaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; LayoutInputs::Changed(); }
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 r);             // each side at least 1
    // 0 fits the width, 1 the height.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = Mathf::Clamp01(match); LayoutInputs::Changed(); }
    float ConstantScaleFactor() const { return constantFactor_; }
    void SetConstantScaleFactor(float factor);          // above 0
    // The factor for a screen of `width` x `height` pixels.
    float FactorFor(float width, float height) const;

private:
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_ = kReferenceResolution;
    float match_ = 0;
    float constantFactor_ = 1;
};

}  // namespace quill
