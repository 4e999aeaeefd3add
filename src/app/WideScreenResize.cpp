/*
 * Compares height over width with the judge rate: 1080 / 1920 = 0.5625 is wide, giving 1.
 */
#include "app/WideScreenResize.h"

namespace quill {

float WideScreenResize::WideScreenMatch(float screenWidth, float screenHeight, float currentMatch) const {
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) return currentMatch;
    return screenHeight / screenWidth < WideScreenJudgeRate ? 1.0f : currentMatch;
}

}  // namespace quill
