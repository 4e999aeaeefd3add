/*
 * Passes haptic requests to a vibrator that is made on demand and released with the component.
 */
#include "common/VelVibrateManager.h"

#include "common/VibratorFactory.h"
#include "platform/assets/ObjectTree.h"

namespace quill {

// vibrator_ is left empty on purpose: if it were shared, destroying one manager would release the
// vibrator the other still uses.
VelVibrateManager::VelVibrateManager(const VelVibrateManager& other) : SceneSingleton(other) {}

IVibrate& VelVibrateManager::Vibrator() {
    if (!vibrator_) vibrator_ = VibratorFactory::GetVibrator();
    return *vibrator_;
}

void VelVibrateManager::PlayVibrate(VibrateType Type) {
    if (Type == VibrateType::None) return;
    Vibrator().PlayVibrate(Type);
}

void VelVibrateManager::OnDestroy() {
    if (!vibrator_) return;
    vibrator_->Release();
    // With the pointer cleared, a later request makes a new vibrator instead of using the released
    // one.
    vibrator_.reset();
}

QUILL_COMPONENT_READER(VelVibrateManager, [](VelVibrateManager& m, const Fields& f) {
    m.IsDontDestroy = f.Bool("IsDontDestroy", m.IsDontDestroy);
});

}  // namespace quill
