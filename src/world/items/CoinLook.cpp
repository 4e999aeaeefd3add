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
    MeshRenderer* body = _diamondBody.Get();
    if (body == nullptr) return;
    _copiedMaterial = ItemLooks::OwnCopy(*body, _copiedMaterial);
    _copiedMaterial->color.a = ItemLooks::AlphaOf(active);
}

void CoinLook::Remap(const RefMap& map) { map.Remap(_diamondBody); }

}  // namespace quill
