#pragma once
// The master lists held in memory after the master data is loaded, in table order. This is the
// part the round engine reads: enhancement levels, the NPC records and names, and skins. The
// download and caching flow, the ready flags and the other lists join this class with the data
// model itself.

#include <vector>

#include "app/SceneSingleton.h"
#include "master/entities/EnhanceLevelEntity.h"
#include "master/entities/ParkourNpcAppearEntity.h"
#include "master/entities/ParkourNpcChaseEntity.h"
#include "master/entities/ParkourNpcEntity.h"
#include "master/entities/ParkourNpcEscapeEntity.h"
#include "master/entities/ParkourNpcNameEntity.h"
#include "master/entities/SkinEntity.h"

namespace quill {

class VelDataManagerModel : public SceneSingleton<VelDataManagerModel> {
    QUILL_COMPONENT(VelDataManagerModel)
public:
    std::vector<SkinEntity> SkinList;
    std::vector<ParkourNpcEntity> ParkourNpcList;
    std::vector<ParkourNpcNameEntity> ParkourNpcNameList;
    std::vector<ParkourNpcChaseEntity> ParkourNpcChaseList;
    std::vector<ParkourNpcEscapeEntity> ParkourNpcEscapeList;
    std::vector<ParkourNpcAppearEntity> ParkourNpcAppearList;
    std::vector<PowerEnhanceEntity> PowerEnhanceList;
};

}  // namespace quill
