/*
 * Turns the round's popup requests into scene popups, either of which may be absent; only the
 * chase offer reports back whether it could be shown.
 */
#include "screens/InGamePopups.h"

#include "platform/core/SceneObject.h"
#include "screens/ChasePopup.h"
#include "screens/HalfTimePopup.h"

namespace quill {

bool InGamePopups::ShowChaseOffer(std::function<void()> next) {
    ChasePopup* popup = chasePopup_.Get();
    // False means next was neither stored nor called.
    if (popup == nullptr) return false;
    popup->Init();
    popup->NextAction.push_back(std::move(next));
    popup->Owner()->SetActive(true);
    return true;
}

void InGamePopups::ShowHalfTimeBreak() {
    HalfTimePopup* popup = halfTimePopup_.Get();
    if (popup == nullptr) return;
    popup->Owner()->SetActive(true);
    popup->Init();
}

}  // namespace quill
