#pragma once
// AutoplayBot: plays the player's character in place of a person, through the same path a
// person uses — a finger on the on-screen joystick. Every reaction time (a fifth of a second
// by default) it looks at the round as the player sees it (the characters on the course, who
// is chasing, who is invisible or caught, the items on show, the extent of the ground), asks
// its AutoplayBrain for a stick direction, and drags its finger there; the input layer hands
// the finger to the joystick like any other. It lifts the finger when the round is over. The
// round's offers (the chase offer, the half-time popup) it answers with a second finger
// (OfferAnswers).
//
// Put it on any object of the round's scene (`--autoplay` does); it finds the round, the
// player and the joystick by itself and does nothing until they exist.

#include <vector>

#include "bot/AutoplayBrain.h"
#include "bot/JoystickFinger.h"
#include "bot/OfferAnswers.h"
#include "platform/core/Component.h"

namespace quill {

class CharacterPresenter;
class SceneObject;

class AutoplayBot final : public Component {
    QUILL_COMPONENT(AutoplayBot)
public:
    static constexpr int kFinger = 9;    // the bot's own pointer id (a touch, never the mouse)

    float reactionSeconds = 0.2f;        // game time between two looks at the round
    float noiseDegrees = 6;              // the thumb's wobble, drawn from the engine random

    void Update() override;
    void OnDisable() override;

    const AutoplayBrain& Brain() const { return brain_; }
    bool FingerDown() const { return finger_.Down(); }
    Vector2 LastDirection() const { return lastDirection_; }

private:
    bool See(BotView& view);
    void FindField();

    AutoplayBrain brain_;
    JoystickFinger finger_{kFinger};
    OfferAnswers offers_{kFinger + 1};   // a second finger taps the round's offers
    double roundTime_ = 0;
    double nextLook_ = 0;
    Vector2 lastDirection_;
    bool fieldKnown_ = false;
    Vector2 fieldMin_, fieldMax_;
    // Kept from look to look, so that a look allocates nothing once they have grown.
    BotView view_;
    std::vector<CharacterPresenter*> characters_;
    std::vector<SceneObject*> items_;
};

}  // namespace quill
