#pragma once
// ConsentBot: answers the consent popups of the boot in place of a person, through their
// buttons, by a stated policy (`quillrun --consent accept|decline`):
//
//   Accept    the terms popup: switch agree-to-all on, press yes; the data-sharing popup: leave
//             sharing on, press yes
//   Decline   the data-sharing popup: switch sharing off (the choice is saved); the terms
//             cannot be accepted on a person's behalf and have no "no", and the data-sharing
//             popup shows its yes button only with sharing on, so both are then reported as
//             waiting for a person: a declining player does not get past the boot in a
//             data-protection zone, and the run says so
//   Nobody    no answer at all: every consent popup on screen is reported as waiting for a
//             person (a headless run without the bot stops there instead of waiting for ever)
//
// Put it on an object that survives the scene loads (the game manager's); it finds the popups
// by itself each frame. `waitingForPerson` hears the popup's title and text, and why nobody
// answers it, once per popup.

#include <functional>
#include <set>
#include <string>

#include "platform/core/Component.h"

namespace quill {

class BasePopup;

enum class ConsentPolicy { Nobody, Accept, Decline };

class ConsentBot final : public Component {
    QUILL_COMPONENT(ConsentBot)
public:
    ConsentPolicy policy = ConsentPolicy::Nobody;
    std::function<void(const std::string& title, const std::string& text, const std::string& why)> waitingForPerson;

    void Update() override;

private:
    void AnswerTerms();
    void AnswerSharing();
    void ReportWaiting(BasePopup& popup, const char* why);

    std::set<const BasePopup*> reported_;  // popups already reported as waiting
};

}  // namespace quill
