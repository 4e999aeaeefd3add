#pragma once
// "parkour_npc_appear": which NPCs appear on which course.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct ParkourNpcAppearEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "parkour_npc_appear";

    int32_t Id = 0;             // key
    int32_t StageId = 0;        // course id ("parkour_stage")
    int32_t NpcId = 0;          // NPC id ("parkour_npc")
    int32_t Count = 0;          // how many of this NPC
    bool IsStartChase = false;  // the NPC starts as a chaser

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &ParkourNpcAppearEntity::Id},
            Column{"stage_id", &ParkourNpcAppearEntity::StageId},
            Column{"npc_id", &ParkourNpcAppearEntity::NpcId},
            Column{"count", &ParkourNpcAppearEntity::Count},
            Column{"is_start_chase", &ParkourNpcAppearEntity::IsStartChase},
        };
    }
};

}  // namespace quill
