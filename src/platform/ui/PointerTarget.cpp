/*
 * Decides whether a target takes pointer events, from its enabled state and its owner's group
 * state.
 */
#include "platform/ui/PointerTarget.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace quill {

bool PointerTarget::IsInteractable() const {
    return IsActiveAndEnabled() && Owner() != nullptr && GroupStateOf(*Owner()).interactable;
}

}  // namespace quill
