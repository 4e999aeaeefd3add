/*
 * Holds one set of escaper values, reached through ParkourNpcEntity::EscapeId. Five of its values
 * have the same columns as the chaser's table, but the rows are separate, so a change here leaves
 * chasing untouched.
 */
#pragma once
// "parkour_npc_escape": movement values of an NPC escaper.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct ParkourNpcEscapeEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "parkour_npc_escape";

    int32_t Id = 0;                  // key
    float MoveSpeed = 0.0f;
    float ClimbSpeed = 0.0f;
    float MinResearchTime = 0.0f;
    float MaxResearchTime = 0.0f;
    float DetectChaseRadius = 0.0f;
    float RotateSpeed = 0.0f;

    static constexpr auto Columns() {
        // The six values share the type float, so the compiler cannot notice a column paired with
        // the wrong member.
        return std::tuple{
            Column{"id", &ParkourNpcEscapeEntity::Id},
            Column{"move_speed", &ParkourNpcEscapeEntity::MoveSpeed},
            Column{"climb_speed", &ParkourNpcEscapeEntity::ClimbSpeed},
            Column{"min_research_time", &ParkourNpcEscapeEntity::MinResearchTime},
            Column{"max_research_time", &ParkourNpcEscapeEntity::MaxResearchTime},
            Column{"detect_chase_radius", &ParkourNpcEscapeEntity::DetectChaseRadius},
            Column{"rotate_speed", &ParkourNpcEscapeEntity::RotateSpeed},
        };
    }
};

}  // namespace quill
