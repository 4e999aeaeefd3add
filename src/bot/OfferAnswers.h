#pragma once
// OfferAnswers: the bot's answers to the offers a round puts up — the chase offer before the
// start and the half-time popup. A moment after an offer opens (kThinkSeconds of real time) the
// bot decides, with the engine random, whether to watch its rewarded video (kVideoChance): at
// half time it then taps one of the two gimmick panels' video buttons, for the chase offer the
// chase button; otherwise it taps the half-time popup's next button and lets the chase offer
// run out. A half-time video that does not bring the round back (none ready, cancelled) is
// followed by the next button after kGiveUpSeconds. Every tap goes through the UI's hit test
// at the button's centre, as a finger would; a button under something else is not tapped.

#include "platform/core/Ref.h"

namespace quill {

class Button;
class SceneObject;

class OfferAnswers {
public:
    static constexpr double kThinkSeconds = 0.8;   // real seconds before answering an offer
    static constexpr double kGiveUpSeconds = 3;    // real seconds a half-time video may take to start
    static constexpr float kVideoChance = 0.5f;

    explicit OfferAnswers(int pointerId, float videoChance = kVideoChance)
        : pointerId_(pointerId), videoChance_(videoChance) {}

    // Looks at the screen once; call every frame.
    void Look();

private:
    void AnswerHalfTime();
    void AnswerChase();
    bool Open(SceneObject* popup);   // true while `popup` is the offer being answered
    bool Tap(Button* button) const;

    int pointerId_;
    float videoChance_;
    Ref<SceneObject> offer_;         // the offer being answered
    double openFor_ = 0;             // real seconds it has been open
    bool decided_ = false;
    bool watch_ = false;
    double videoTappedAt_ = -1;      // when the video button was tapped
    bool nextTapped_ = false;
};

}  // namespace quill
