#pragma once
// PlayerStick: the one place a round reads the player's joystick, frame by frame, and a tap on
// it for the program above the round: a recorder sees the exact stick value each frame of play
// reads, a replay hands back the recorded value instead (bit for bit, with no pointer events
// in between that would round the direction).
//
//   PlayerStickTap            what the program implements (Read: the value the round uses)
//   PlayerStick::SetTap(tap)  installs it (nullptr: the joystick alone); the tap outlives use
//   PlayerStick::Read(stick)  the player's input calls it with the joystick's raw value
//
// The frame given to the tap is the round's own (InGameModel::FrameCount), so a record and its
// replay agree on it whatever the boot took.

#include "platform/core/Math.h"

namespace quill {

class PlayerStickTap {
public:
    virtual ~PlayerStickTap() = default;
    // The stick value the round uses at round frame `frame`; `stick` is the joystick's own.
    virtual Vector2 Read(long long frame, Vector2 stick) = 0;
};

namespace PlayerStick {

void SetTap(PlayerStickTap* tap);
PlayerStickTap* Tap();
Vector2 Read(Vector2 stick);

}  // namespace PlayerStick
}  // namespace quill
