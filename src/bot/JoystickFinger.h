#pragma once
// JoystickFinger: one finger on the round's on-screen joystick, driven through the input layer
// as a person's touch is — it goes down on the stick's touch area, drags to push the stick in a
// direction and lifts. The autoplay bot and a scripted input file both steer the player this
// way, so the joystick cannot tell them from a person.

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace quill {

class Joystick;

class JoystickFinger {
public:
    explicit JoystickFinger(int pointerId) : pointerId_(pointerId) {}

    // Holds the stick pushed towards `direction` (length 1 is the stick's edge); puts the
    // finger down first when it is up. Does nothing while the round has no laid-out joystick.
    void Drag(Vector2 direction);
    // Lets the stick go (nothing when the finger is up).
    void Lift();

    bool Down() const { return down_; }

private:
    int pointerId_;
    Ref<Joystick> joystick_;
    bool down_ = false;
    Vector2 centre_;               // where the finger went down (screen pixels)
};

}  // namespace quill
