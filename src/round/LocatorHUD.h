#pragma once
// LocatorHUD: the marker that points at an NPC outside the screen. This is the part the round
// sets: the colour of every direction and whether it draws (the component's enabled flag).
// The drawing itself joins this class with the round HUD.

#include <array>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace quill {

class LocatorHUD final : public Component {
    QUILL_COMPONENT(LocatorHUD)
public:
    static constexpr int NumDirections = 9;
    static constexpr Color Red{1, 0, 0, 1};
    static constexpr Color Blue{0, 0, 1, 1};

    void SetColorToAll(Color color) { directionColor.fill(color); }

    std::array<Color, NumDirections> directionColor{};
};

}  // namespace quill
