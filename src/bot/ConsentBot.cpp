/*
 * Answers the two consent popups according to the chosen policy, looking for them afresh on each
 * update. A popup that is hiding or already confirmed is passed over, so an answer is repeated
 * until it takes effect. Where the policy does not let the bot finish, ReportWaiting passes the
 * popup's title, description and a reason to a callback.
 */
#include "bot/ConsentBot.h"

#include "platform/core/World.h"
#include "screens/consent/ConfirmationOfTermsPopup.h"
#include "screens/consent/GDPRConfigPopup.h"

namespace quill {
namespace {

// The fallback serves both a missing text object and one whose plain text is empty.
std::string TextOf(const Ref<Text>& text, const char* fallback) {
    const Text* shown = text.Get();
    const std::string plain = shown != nullptr ? shown->PlainText() : std::string();
    return plain.empty() ? std::string(fallback) : plain;
}

// Presses the popup's yes button; false while it cannot be pressed yet (not started, locked).
bool PressYes(BasePopup& popup) {
    Button* yes = popup.yesBtn_.Get();
    return yes != nullptr && yes->Click();
}

}  // namespace

void ConsentBot::Update() {
    AnswerTerms();
    AnswerSharing();
}

void ConsentBot::AnswerTerms() {
    for (ConfirmationOfTermsPopup* popup : World::Current().FindObjectsOfType<ConfirmationOfTermsPopup>()) {
        if (popup->IsHiding() || popup->IsOk()) continue;
        // Both Decline and Nobody stop here, with the toggle and button untouched; the policy only
        // selects the reason given.
        if (policy != ConsentPolicy::Accept) {
            ReportWaiting(*popup, policy == ConsentPolicy::Decline
                                      ? "--consent decline does not accept the terms of use, and the game is "
                                        "played only with them accepted"
                                      : "the terms of use wait for a person to accept them (--consent accept "
                                        "lets the bot accept them)");
            continue;
        }
        // The agreement is set before the button is pressed, and set again on each retry.
        if (Toggle* agree = popup->agreeAllToggle_.Get()) agree->SetIsOn(true);
        PressYes(*popup);  // tried again next frame until it goes through
    }
}

void ConsentBot::AnswerSharing() {
    for (GDPRConfigPopup* popup : World::Current().FindObjectsOfType<GDPRConfigPopup>()) {
        if (popup->IsHiding() || popup->IsOk()) continue;
        // Has to come before the toggle is written, so that without a policy to answer the
        // person's own choice stays as it is.
        if (policy == ConsentPolicy::Nobody) {
            ReportWaiting(*popup, "the data-sharing choice waits for a person (--consent answers it)");
            continue;
        }
        // Runs on each update while the popup is open, so under Decline a toggle switched on by
        // hand is switched off again.
        if (Toggle* share = popup->shareMyDataToggle_.Get()) share->SetIsOn(policy == ConsentPolicy::Accept);
        if (policy == ConsentPolicy::Decline) {
            // The choice is saved with the toggle; the yes button shows only with sharing on.
            ReportWaiting(*popup, "--consent decline turned sharing off, and the popup goes on only with sharing "
                                  "on: it waits for a person");
            continue;
        }
        PressYes(*popup);
    }
}

void ConsentBot::ReportWaiting(BasePopup& popup, const char* why) {
    // Update comes here every frame while a popup waits, and the set lets each popup through once.
    // The insertion happens first, so a popup counts as reported even when no callback is set.
    if (!reported_.insert(&popup).second || !waitingForPerson) return;
    waitingForPerson(TextOf(popup.title_, "Consent"), TextOf(popup.description_, ""), why);
}

}  // namespace quill
