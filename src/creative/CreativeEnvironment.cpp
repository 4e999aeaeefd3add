#include "creative/CreativeEnvironment.h"

#include "app/VelGameManager.h"
#include "platform/core/World.h"

namespace quill {

bool CreativeEnvironment::HidesCoins() {
    const VelGameManager* manager = VelGameManager::I();
    if (manager == nullptr || !manager->IsCreativeMode) return false;
    const CreativeEnvironment* environment = World::Current().FindObjectOfType<CreativeEnvironment>(true);
    return environment != nullptr && environment->IsHideCoinItem;
}

}  // namespace quill
