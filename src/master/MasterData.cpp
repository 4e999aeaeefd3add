#include "master/MasterData.h"

#include "master/VelDataManager.h"
#include "platform/core/World.h"

namespace quill {

VelDataManagerModel* CurrentMasterData() {
    if (!World::HasCurrent()) return nullptr;
    VelDataManager* manager = World::Current().FindObjectOfType<VelDataManager>(true);
    return manager != nullptr ? &manager->Model() : nullptr;
}

}  // namespace quill
