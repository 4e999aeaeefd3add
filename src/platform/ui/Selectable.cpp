/*
 * Picks a control's tint from its state; being non-interactable takes precedence over being
 * pressed.
 */
#include "platform/ui/Selectable.h"

namespace quill {

Color Selectable::StateTint() const {
    if (!colorTints_) return {1, 1, 1, 1};
    if (!IsInteractable()) return {0.78f, 0.78f, 0.78f, 0.5f};
    if (pressed_) return {0.78f, 0.78f, 0.78f, 1};
    return {1, 1, 1, 1};
}

}  // namespace quill
