/*
 * Each frame Look tries the half-time popup and then the chase popup. Both go through Open, which
 * holds the state of one offer at a time and resets it when a popup newly opens. Open lets an
 * answer through only after the thinking time, with watch_ decided once per offer. videoTappedAt_
 * and nextTapped_ then keep a button from being tapped twice for the same offer.
 */
#include "bot/OfferAnswers.h"

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "screens/ingame/ChasePopup.h"
#include "screens/ingame/HalfGimmickPanel.h"
#include "screens/ingame/HalfTimePopup.h"

namespace quill {

void OfferAnswers::Look() {
    AnswerHalfTime();
    AnswerChase();
}

bool OfferAnswers::Open(SceneObject* popup) {
    if (popup == nullptr || !popup->ActiveInHierarchy()) {
        // Look may ask about both popups in one frame, so a closed popup clears only its own state
        // and not that of the other offer.
        if (offer_.Get() == popup) offer_ = {};
        return false;
    }
    if (offer_.Get() != popup) {
        offer_ = popup;
        openFor_ = 0;
        decided_ = false;
        nextTapped_ = false;
        videoTappedAt_ = -1;
    }
    openFor_ += Time::UnscaledDeltaTime();
    if (openFor_ < kThinkSeconds) return false;
    if (!decided_) {
        decided_ = true;
        // With a chance of 0 nothing is drawn here, so the engine random is left as it was.
        watch_ = videoChance_ > 0 && Random::Value() < videoChance_;
    }
    return true;
}

void OfferAnswers::AnswerHalfTime() {
    HalfTimePopup* popup = World::Current().FindObjectOfType<HalfTimePopup>();
    if (popup == nullptr || popup->HasResumed() || !Open(popup->Owner()) || nextTapped_) return;
    if (watch_ && videoTappedAt_ < 0) {
        HalfGimmickPanel* panel = Random::Value() < 0.5f ? popup->leftGimmickPanel_.Get() : popup->rightGimmickPanel_.Get();
        if (panel != nullptr && Tap(panel->unlockBtn_.Get())) {
            videoTappedAt_ = openFor_;
            return;
        }
    }
    // A video tapped at 1.0 holds the next button back until 4.0; when no video tap has landed,
    // next is tried in this same frame.
    if (videoTappedAt_ >= 0 && openFor_ - videoTappedAt_ < kGiveUpSeconds) return;
    nextTapped_ = Tap(popup->nextBtn_.Get());
}

void OfferAnswers::AnswerChase() {
    ChasePopup* popup = World::Current().FindObjectOfType<ChasePopup>();
    if (popup == nullptr || popup->HasGoneOn() || !Open(popup->Owner())) return;
    if (!watch_ || videoTappedAt_ >= 0) return;   // let the offer run out
    if (Tap(popup->rewardBtn_.Get())) videoTappedAt_ = openFor_;
}

bool OfferAnswers::Tap(Button* button) const {
    if (button == nullptr || !button->Owner()->ActiveInHierarchy()) return false;
    UiSystem& ui = World::Current().System<UiSystem>();
    const Vector2 centre = ui.ScreenCenter(*button->Owner());
    if (ui.InteractableAt(centre) != button) return false;
    ui.Tap(centre, pointerId_);
    return true;
}

}  // namespace quill
