/*
 * Checks that a button can be used, finds its centre on the screen and sends a tap there through
 * the UI system.
 */
#include "bot/ButtonTap.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace quill {

bool IsTappable(const Button* button) {
    return button != nullptr && button->Owner()->ActiveInHierarchy() && button->IsInteractable();
}

bool TapButton(const Button& button, int pointerId) {
    if (!IsTappable(&button)) return false;
    UiSystem& ui = World::Current().System<UiSystem>();
    const RectTransform* rect = button.Owner()->GetComponent<RectTransform>();
    const Vector2 centre = ui.ScreenCenter(*button.Owner());
    // Without a layout the centre would not be a meaningful place to tap, so the caller gets false
    // and no tap is sent.
    if (rect == nullptr || !rect->HasLayout()) return false;
    ui.Tap(centre, pointerId);
    return true;
}

}  // namespace quill
