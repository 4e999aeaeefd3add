#pragma once
// CreativeEnvironment: settings of a promotional recording scene. This is the part the stage
// items read — whether every coin is hidden (installed as CoinLook::HidesEveryCoin); the rest of the recording scenes joins this class
// with the creative scenes.

#include "platform/core/Component.h"

namespace quill {

class CreativeEnvironment final : public Component {
    QUILL_COMPONENT(CreativeEnvironment)
public:
    bool IsHideCoinItem = false;                    // hide every coin of the course

    // True in creative mode when the scene's environment hides coins.
    static bool HidesCoins();
};

}  // namespace quill
