#include "world/StageItemManager.h"

#include "platform/core/World.h"
#include "round/InGameUtility.h"

namespace quill {

void StageItemManager::ActivateSideGuards(bool isActive) {
    if (!_sideGuards) {
        // Hidden objects are not found by name: walk the scene's trees.
        for (const auto& root : World::Current().Roots()) {
            if (root->Name() == "SideGuards") _sideGuards = root.get();
            for (SceneObject* child : InGameUtility::GetAllChild(*root))
                if (!_sideGuards && child->Name() == "SideGuards") _sideGuards = child;
            if (_sideGuards) break;
        }
    }
    if (SceneObject* guards = _sideGuards.Get()) guards->SetActive(isActive);
}

void StageItemManager::DestroyAllItems() {
    World& world = World::Current();
    for (SceneObject* warp : world.FindObjectsWithTag("Warp")) world.Destroy(warp);
}

}  // namespace quill
