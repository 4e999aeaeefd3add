#pragma once
// CanvasGroup (opacity group): fades and locks a whole UI subtree. Its alpha multiplies the
// alpha of everything below it (nested groups multiply); Interactable false makes every
// control below it non-interactable; BlocksRaycasts false lets touches pass through
// everything below it to what lies behind.

#include "platform/core/Component.h"
#include "platform/ui/LayoutInputs.h"

namespace quill {

class CanvasGroup final : public Component {
    QUILL_COMPONENT(CanvasGroup)
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);                      // clamped to 0..1
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; LayoutInputs::Changed(); }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

// What the groups above an object (and on it) say together.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
class SceneObject;
GroupState GroupStateOf(const SceneObject& object);

}  // namespace quill
