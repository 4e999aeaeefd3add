/*
 * Returns the registered model first and otherwise looks up the scene's data manager on each call.
 */
#include "master/MasterData.h"

#include "master/VelDataManager.h"
#include "platform/core/World.h"

namespace quill {
namespace {

// Not owned, and read and written without a lock.
const VelDataManagerModel* cached = nullptr;

}  // namespace

const VelDataManagerModel* CurrentMasterData() {
    if (cached != nullptr) return cached;
    if (!World::HasCurrent()) return nullptr;
    VelDataManager* manager = World::Current().FindObjectOfType<VelDataManager>(true);
    // A model found this way is not registered, so a later registration takes over at once.
    return manager != nullptr ? &manager->Model() : nullptr;
}

void UseMasterData(const VelDataManagerModel* model) { cached = model; }

void ForgetMasterData(const VelDataManagerModel* model) {
    if (cached == model) cached = nullptr;
}

}  // namespace quill
