#pragma once
// VelDataManagerModel: the master lists held in memory once the master data is cached, each in
// table order. Master records are owned here and read-only for everyone else.
//
// This is the part the game manager and the progression services read: the lists their
// constructors and rules take. The download flow, the ready flags, the address rules and the
// other lists join this class with the data model of the master-data delivery, which keeps these
// field names and types.

#include <vector>

#include "master/entities/ABTestEntity.h"
#include "master/entities/ParameterEntity.h"
#include "master/entities/ParkourBgEntity.h"
#include "master/entities/ParkourGimmickEntity.h"
#include "master/entities/ParkourSeasonEntity.h"
#include "master/entities/ParkourStageEntity.h"
#include "master/entities/SkinEntity.h"
#include "master/entities/StageOrderEntity.h"
#include "master/entities/WordEntity.h"

namespace quill {

class VelDataManagerModel {
public:
    std::vector<ParameterEntity> ParameterList;          // "parameter"
    std::vector<WordEntity> WordList;                    // "word"
    std::vector<SkinEntity> SkinList;                    // "skin"
    std::vector<ParkourStageEntity> StageList;           // "parkour_stage": the courses
    std::vector<StageOrderEntity> StageOrderList;        // "stage_order": one row per stage number
    std::vector<ParkourSeasonEntity> ParkourSeasonList;  // "parkour_season"
    std::vector<ParkourGimmickEntity> ParkourGimmickList;  // "parkour_gimmick"
    std::vector<ParkourBgEntity> ParkourBgList;          // "parkour_bg"
    std::vector<ABTestEntity> ABTestList;                // "ab_test"
};

}  // namespace quill
