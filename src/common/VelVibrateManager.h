#pragma once
// VelVibrateManager: plays a short haptic pattern when something happens (a coin picked up,
// an item used, a button pressed). Lives for the whole process. Whether the player wants
// vibration at all is the callers' concern.

#include <memory>

#include "common/IVibrate.h"
#include "common/SceneSingleton.h"

namespace quill {

class VelVibrateManager : public SceneSingleton<VelVibrateManager> {
    QUILL_COMPONENT(VelVibrateManager)
public:
    VelVibrateManager() = default;
    VelVibrateManager(const VelVibrateManager& other);   // a copy makes its own vibrator

    // The vibrator, made by VibratorFactory on first use.
    IVibrate& Vibrator();
    bool HasVibrator() const { return vibrator_ != nullptr; }
    // None: nothing (no vibrator is made); otherwise the pattern on the vibrator.
    void PlayVibrate(VibrateType Type);

    void OnDestroy() override;   // releases the vibrator and forgets it

private:
    std::shared_ptr<IVibrate> vibrator_;
};

}  // namespace quill
