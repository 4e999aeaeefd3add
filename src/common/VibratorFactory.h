#pragma once
// VibratorFactory: makes the vibrator of the platform, already initialised. The desktop build
// has no haptics and gives an EmptyVibrator, as the Android build does. A haptics stand-in (or
// a test) can put its own maker in place.

#include <functional>
#include <memory>

#include "common/IVibrate.h"

namespace quill {

class VibratorFactory {
public:
    using Maker = std::function<std::shared_ptr<IVibrate>()>;

    // The platform's vibrator after its Initialize.
    static std::shared_ptr<IVibrate> GetVibrator();
    // Replaces the platform's maker (nullptr: back to the empty vibrator).
    static void SetMaker(Maker maker);
};

}  // namespace quill
