#pragma once
// Fits the interface of a screen wider than the 640 x 1136 reference: its UI scaler then
// matches by height. The UI component calls WideScreenMatch when its object wakes.

#include "app/GlobalParameter.h"

namespace quill {

struct WideScreenResize {
    // Height over width below which a screen counts as wide (1136 / 640 = 1.775); a value
    // stored with a layout replaces it.
    float WideScreenJudgeRate = GlobalParameter::ScreenSize.height / GlobalParameter::ScreenSize.width;

    // The scaler's width-or-height match for a screen: 1 (by height) on a wide screen, else
    // the current match unchanged. A screen without a size changes nothing.
    float WideScreenMatch(float screenWidth, float screenHeight, float currentMatch) const;
};

}  // namespace quill
