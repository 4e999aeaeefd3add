#pragma once
// "parkour_npc": an NPC: its pair of behaviour rows.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct ParkourNpcEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "parkour_npc";

    int32_t Id = 0;        // key
    int32_t EscapeId = 0;  // row of "parkour_npc_escape" used while escaping
    int32_t ChaseId = 0;   // row of "parkour_npc_chase" used while chasing

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &ParkourNpcEntity::Id},
            Column{"escape_id", &ParkourNpcEntity::EscapeId},
            Column{"chase_id", &ParkourNpcEntity::ChaseId},
        };
    }
};

}  // namespace quill
