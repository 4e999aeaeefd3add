#include "platform/ui/Button.h"

namespace quill {

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick_.Invoke();
    return true;
}

}  // namespace quill
