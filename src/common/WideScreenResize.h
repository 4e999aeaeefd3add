#pragma once
// WideScreenResize: fits the interface of a screen wider than the 640 x 1136 reference. When
// its object wakes it takes the UI scaler on the same object and, on a wide screen, sets the
// scaler's width-or-height match to 1 so the interface scales by height; otherwise (or without
// a scaler) it changes nothing.
//
//   WideScreenJudgeRate   height over width below which a screen counts as wide
//   WideScreenMatch       the match for a screen (the rule itself, without an object)

#include "common/GlobalParameter.h"
#include "platform/core/Component.h"

namespace quill {

class WideScreenResize final : public Component {
    QUILL_COMPONENT(WideScreenResize)
public:
    // 1136 / 640 = 1.775 at creation; a value stored with a layout replaces it.
    float WideScreenJudgeRate = GlobalParameter::ScreenSize.height / GlobalParameter::ScreenSize.width;

    // The scaler's width-or-height match for a screen: 1 (by height) on a wide screen, else
    // the current match unchanged. A screen without a size changes nothing.
    float WideScreenMatch(float screenWidth, float screenHeight, float currentMatch) const;

    // Applies the match to the CanvasScaler of this object against the current screen.
    void Awake() override;
};

}  // namespace quill
