/*
 * Adjusts the colliders of recording scenes: one helper silences a character's own capsule,
 * another adds a trigger capsule, and a component clears scene props.
 */
#include "creative/CreativeColliders.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"

namespace quill {

void DisableChildCapsule(SceneObject& character) {
    const Transform& root = *character.GetTransform();
    // The search starts at the children, so a capsule on the root itself, such as one from
    // AddTriggerCapsule, is not touched.
    for (int i = 0; i < root.ChildCount(); ++i) {
        if (auto* capsule = root.GetChild(i)->Owner()->GetComponentInChildren<CapsuleCollider>(true)) {
            capsule->SetEnabled(false);
            return;
        }
    }
}

CapsuleCollider& AddTriggerCapsule(SceneObject& character, float radius, float height) {
    auto* capsule = character.AddComponent<CapsuleCollider>();
    capsule->SetRadius(radius);
    capsule->SetHeight(height);
    // Half the height puts the capsule's foot at the character's origin: height 2 gives a centre
    // at y = 1.
    capsule->SetCenter({0, height / 2, 0});
    capsule->SetTrigger(true);
    return *capsule;
}

// This is a single pass, so colliders added afterwards stay on; capsules are left alone.
void ColliderDeleter::Awake() {
    World& world = World::Current();
    for (MeshCollider* mesh : world.FindObjectsOfType<MeshCollider>(true)) mesh->SetEnabled(false);
    for (BoxCollider* box : world.FindObjectsOfType<BoxCollider>(true)) box->SetEnabled(false);
}

}  // namespace quill
