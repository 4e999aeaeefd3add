/*
 * Supplies the steering direction for both kinds of input, behind one shared finish check.
 */
#include "round/IInput.h"

#include "platform/ui/Joystick.h"
#include "round/InGameInstance.h"
#include "round/InGameModel.h"
#include "round/PlayerStick.h"

namespace quill {

// Without a round nothing is locked.
bool IsInputLocked() {
    const InGameModel* round = InGameInstance::Model();
    return round != nullptr && round->IsFinishing();
}

Vector2 PlayerInput::GetInputDirection() const {
    const Joystick* joystick = joystick_.Get();
    if (IsInputLocked() || joystick == nullptr) return Vector2::Zero();
    const Vector2 direction = PlayerStick::Read(joystick->Direction());
    // Only the direction counts, not how far the stick is pushed: a reading of (0.3, 0.4) becomes
    // (0.6, 0.8).
    return direction.SqrMagnitude() > 0 ? direction.Normalized() : Vector2::Zero();
}

void PlayerInput::SetJoystick(Joystick* joystick) { joystick_ = joystick; }

void PlayerInput::RemapReferences(const RefMap& map) { map.Remap(joystick_); }

Vector2 NpcInput::GetInputDirection() const { return IsInputLocked() ? Vector2::Zero() : direction_; }

}  // namespace quill
