#include "services/SkinService.h"

#include "master/MasterData.h"
#include "master/VelDataManagerModel.h"

namespace quill {

const SkinEntity* SkinService::GetSkinEntity(int32_t skinId) const {
    const VelDataManagerModel* model = CurrentMasterData();
    if (model == nullptr) return nullptr;
    for (const SkinEntity& skin : model->SkinList)
        if (skin.Id == skinId) return &skin;
    return nullptr;
}

}  // namespace quill
