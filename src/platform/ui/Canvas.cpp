/*
 * Converts between screen pixels and canvas units, and keeps enabled canvases registered with the
 * UI system. An overlay canvas derives its size from the scaler on its own object, while a
 * world-space one bypasses scaling and takes its RectTransform's size.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace quill {

float Canvas::ScaleFactor() const {
    if (renderMode_ == CanvasRenderMode::WorldSpace) return 1;
    const CanvasScaler* scaler = Owner() != nullptr ? Owner()->GetComponent<CanvasScaler>() : nullptr;
    if (scaler == nullptr) return 1;
    return scaler->FactorFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

Vector2 Canvas::Size() const {
    if (renderMode_ == CanvasRenderMode::WorldSpace) {
        const RectTransform* rect = Owner() != nullptr ? Owner()->GetComponent<RectTransform>() : nullptr;
        return rect != nullptr ? rect->SizeDelta() : Vector2(100, 100);
    }
    const float factor = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / factor, static_cast<float>(Screen::Height()) / factor};
}

void Canvas::OnEnable() {
    // Templates are never registered, so they do not take part as live canvases.
    if (Owner() != nullptr && !Owner()->IsTemplate()) World::Current().System<UiSystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
    if (auto* system = World::Current().FindSystem<UiSystem>()) system->RemoveCanvas(this);
}

void CanvasScaler::SetReferenceResolution(Vector2 r) {
    // Sides of at least 1 keep the divisions and logarithms in FactorFor finite.
    referenceResolution_ = {std::max(1.0f, r.x), std::max(1.0f, r.y)};
    LayoutInputs::Changed();
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
    constantFactor_ = factor > 0 ? factor : 1.0f;
    LayoutInputs::Changed();
}

// Blends in log space so that opposite ratios cancel. With reference 640 x 1136, a 1280 x 568
// screen gives logs 1 and -1; match 0.5 yields 0, so factor 1, where a plain average would give
// 1.25.
float CanvasScaler::FactorFor(float width, float height) const {
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return constantFactor_;
    const float byWidth = std::log2(std::max(1.0f, width) / referenceResolution_.x);
    const float byHeight = std::log2(std::max(1.0f, height) / referenceResolution_.y);
    return std::exp2(byWidth + (byHeight - byWidth) * match_);
}

}  // namespace quill
