#pragma once
// ScriptedPlayer: plays the player's character from an InputScript (`--input FILE`) through
// the same finger on the joystick the autoplay bot uses. Each frame of play it holds the stick
// as the script's step for the round time says; it lifts the finger on a release step and when
// the round is over. The round's offers (chase, half time) it declines, so a scripted round
// never waits on a popup.
//
// Put it on any object of the round's scene; it does nothing until the round plays.

#include <memory>

#include "bot/InputScript.h"
#include "bot/JoystickFinger.h"
#include "bot/OfferAnswers.h"
#include "platform/core/Component.h"

namespace quill {

class ScriptedPlayer final : public Component {
    QUILL_COMPONENT(ScriptedPlayer)
public:
    static constexpr int kFinger = 8;    // the script's own pointer id (a touch, never the mouse)

    std::shared_ptr<const InputScript> script;

    void Update() override;
    void OnDisable() override;

    double RoundTime() const { return roundTime_; }
    bool FingerDown() const { return finger_.Down(); }

private:
    JoystickFinger finger_{kFinger};
    OfferAnswers offers_{kFinger + 3, 0.0f};   // a script watches no video: it goes on
    double roundTime_ = 0;
};

}  // namespace quill
