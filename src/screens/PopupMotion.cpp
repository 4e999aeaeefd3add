/*
 * Works out a popup window's look afresh each frame from the animator's current state, keeping no
 * progress of its own.
 */
#include "screens/PopupMotion.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"

namespace quill {

void PopupMotion::LateUpdate() {
    const Animator* animator = Owner()->GetComponent<Animator>();
    if (animator == nullptr) return;
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    const float t = Mathf::Clamp01(info.normalizedTime);
    float shown = 1;                             // 0 hidden .. 1 fully shown
    if (info.IsName("Show")) shown = t;
    else if (info.IsName("Hide")) shown = 1 - t;
    // Quadratic ease-out for the scale only; the opacity stays linear. Halfway, shown = 0.5 gives
    // eased = 0.75 and a scale of 0.85 + 0.15 * 0.75 = 0.9625.
    const float eased = 1 - (1 - shown) * (1 - shown);
    if (Transform* w = window.Get()) {
        const float scale = kSmallestScale + (1 - kSmallestScale) * eased;
        w->SetLocalScale({scale, scale, 1});
    }
    if (CanvasGroup* g = group.Get()) g->SetAlpha(shown);
}

void PopupMotion::RemapReferences(const RefMap& map) {
    map.Remap(window);
    map.Remap(group);
}

}  // namespace quill
