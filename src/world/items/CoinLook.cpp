/*
 * Shows a coin's side of the round through its body's alpha, or hides its first child.
 */
#include "world/items/CoinLook.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Renderer.h"
#include "services/ABTestService.h"
#include "common/Service.h"
#include "world/items/ItemLooks.h"

namespace quill {

void CoinLook::SetItemActive(SceneObject& coin, bool active) {
    if ((!active && Service::ABTest().IsHideCoin()) || (HidesEveryCoin != nullptr && HidesEveryCoin())) {
        if (!coin.Children().empty()) coin.Children().front()->SetActive(false);
        return;
    }
    MeshRenderer* body = diamondBody_.Get();
    if (body == nullptr) return;
    // While the body still shows the earlier copy, that copy is reused, so repeated side changes
    // create no further materials.
    copiedMaterial_ = ItemLooks::OwnCopy(*body, copiedMaterial_);
    copiedMaterial_->color.a = ItemLooks::AlphaOf(active);
}

void CoinLook::Remap(const RefMap& map) { map.Remap(diamondBody_); }

}  // namespace quill
