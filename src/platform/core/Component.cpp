/*
 * Handles a component's enabled flag and the liveness tests. SetEnabled stores the flag first,
 * then has the world run the enabling or disabling only for a live component on an active,
 * non-template object.
 */
#include "platform/core/Component.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace quill {

// Copies carry the enabled flag only; owner and life-cycle state belong to the original.
Component::Component(const Component& other) : std::enable_shared_from_this<Component>(), enabled_(other.enabled_) {}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ != nullptr && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Counted even when the owner is inactive, because the flag itself has changed.
    ++enabledGeneration_;
    if (owner_ != nullptr && owner_->IsUiNode()) SceneObject::UiTreeChanged();
    if (owner_ == nullptr || owner_->IsTemplate() || !owner_->ActiveInHierarchy() || destroyed_) return;
    World& world = World::Current();
    if (enabled) {
        world.EnableComponent(*this);
    } else {
        world.DisableComponent(*this);
    }
}

bool IsAlive(const Component* component) { return component != nullptr && !component->IsDestroyed(); }
// Null counts as not alive, so callers need no separate check.
bool IsAlive(const SceneObject* object) { return object != nullptr && !object->IsDestroyed(); }

}  // namespace quill
