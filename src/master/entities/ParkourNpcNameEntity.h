#pragma once
// "parkour_npc_name": a name of the pool for NPC labels.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct ParkourNpcNameEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "parkour_npc_name";

    int32_t Id = 0;       // key
    std::string NpcName;  // display name

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &ParkourNpcNameEntity::Id},
            Column{"npc_name", &ParkourNpcNameEntity::NpcName},
        };
    }
};

}  // namespace quill
