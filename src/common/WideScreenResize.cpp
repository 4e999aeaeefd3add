/*
 * Chooses, once on waking, whether the UI scaler follows the screen's height.
 */
#include "common/WideScreenResize.h"

#include "platform/core/SceneObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"

namespace quill {

float WideScreenResize::WideScreenMatch(float screenWidth, float screenHeight, float currentMatch) const {
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) return currentMatch;
    // At the default rate of 1.775, a 1536 x 2048 screen gives 1.33 and gets 1; 1080 x 2400 gives
    // 2.22 and keeps its match. The reference shape itself is not below the rate, so it is
    // unchanged too.
    return screenHeight / screenWidth < WideScreenJudgeRate ? 1.0f : currentMatch;
}

void WideScreenResize::Awake() {
    CanvasScaler* scaler = Owner()->GetComponent<CanvasScaler>();
    if (scaler == nullptr) return;
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    scaler->SetMatchWidthOrHeight(WideScreenMatch(width, height, scaler->MatchWidthOrHeight()));
}

}  // namespace quill
