/*
 * Tells the coins whether the recording scene wants them hidden, through a hook set at start-up.
 */
#include "creative/CreativeEnvironment.h"

#include "app/VelGameManager.h"
#include "platform/core/World.h"
#include "world/items/CoinLook.h"

namespace quill {
namespace {

// The coins ask the recording scene whether they are hidden.
[[maybe_unused]] const bool installed = [] {
    CoinLook::HidesEveryCoin = &CreativeEnvironment::HidesCoins;
    return true;
}();

}  // namespace

bool CreativeEnvironment::HidesCoins() {
    const VelGameManager* manager = VelGameManager::I();
    // The mode is tested before the scene is searched, so outside creative mode the coins cause no
    // search.
    if (manager == nullptr || !manager->IsCreativeMode) return false;
    const CreativeEnvironment* environment = World::Current().FindObjectOfType<CreativeEnvironment>(true);
    return environment != nullptr && environment->IsHideCoinItem;
}

}  // namespace quill
