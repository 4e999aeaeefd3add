#pragma once
// StageItemManager: the course's pick-ups and side guards. This is the part the round calls:
// showing the side guards when play begins, the active or inactive look of the items, removing
// the items at the finish, and the chase-reward coin animation. Placing, collecting and
// respawning items join this class with the stage items.

#include "app/SceneSingleton.h"
#include "platform/core/Ref.h"

namespace quill {

class SceneObject;
class Transform;

class StageItemManager : public SceneSingleton<StageItemManager> {
    QUILL_COMPONENT(StageItemManager)
public:
    // Shows or hides the course's side guards (the object "SideGuards"), if it has them.
    void ActivateSideGuards(bool isActive);
    // Gives every item its active or inactive look.
    void SetStageItemActive(bool value) { _itemsActive = value; }
    // Destroys the field items and every warp.
    void DestroyAllItems();
    // The display coins fly from the player to the character it caught.
    void AnimateChaseGetCoin(Transform& playerTrn, Transform& catchTrn) {}

    bool ItemsActive() const { return _itemsActive; }

private:
    Ref<SceneObject> _sideGuards;
    bool _itemsActive = false;
};

}  // namespace quill
