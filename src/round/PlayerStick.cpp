/*
 * Passes the raw joystick value through the installed tap, if there is one.
 */
#include "round/PlayerStick.h"

#include "round/InGameInstance.h"
#include "round/InGameModel.h"

namespace quill::PlayerStick {
namespace {

PlayerStickTap* installed = nullptr;

}  // namespace

void SetTap(PlayerStickTap* tap) { installed = tap; }

PlayerStickTap* Tap() { return installed; }

Vector2 Read(Vector2 stick) {
    const InGameModel* round = InGameInstance::Model();
    // The tap needs a frame number, which only a round can give, so without either the raw value
    // goes back unchanged.
    if (installed == nullptr || round == nullptr) return stick;
    return installed->Read(round->FrameCount(), stick);
}

}  // namespace quill::PlayerStick
