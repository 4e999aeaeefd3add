/*
 * Makes the manager by copying its built-in template into the current world, and offers a routine
 * that ends after one frame.
 */
#include "screens/consent/AttManager.h"

#include "screens/BuiltInResources.h"
#include "platform/core/World.h"

namespace quill {

AttManager* AttManager::CreateInstance() {
    const SceneObject* original = LoadBuiltInTemplate(kResource);
    if (original == nullptr) return nullptr;
    SceneObject* created = World::Current().Instantiate(*original);
    return created->GetComponent<AttManager>();
}

Routine AttManager::ShowAttPopup() { co_await NextFrame(); }

}  // namespace quill
