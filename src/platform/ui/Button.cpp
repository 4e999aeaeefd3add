/*
 * Taps and scripted clicks both go through Click, which invokes the listeners only while
 * interactable.
 */
#include "platform/ui/Button.h"

#include "platform/ui/UiStreams.h"

namespace quill {

Observable<Unit> Button::OnClickAsObservable() { return ListenerStream(this, &Button::OnClick); }

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick_.Invoke();
    return true;
}

}  // namespace quill
