#pragma once
// The colliders the recording scenes switch on and off on their characters.
//
//   DisableChildCapsule   the first capsule collider below the character's root, off
//   AddTriggerCapsule     a trigger capsule (upright, centred at half its height) on the root
//   ColliderDeleter       a scene component: when its scene loads, every mesh and box
//                         collider of the scene is switched off (props that only show)

#include "platform/core/Component.h"

namespace quill {

class CapsuleCollider;
class SceneObject;

void DisableChildCapsule(SceneObject& character);
CapsuleCollider& AddTriggerCapsule(SceneObject& character, float radius, float height);

class ColliderDeleter final : public Component {
    QUILL_COMPONENT(ColliderDeleter)
public:
    void Awake() override;
};

}  // namespace quill
