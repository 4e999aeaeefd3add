/*
 * Holds one set of chaser values as plain floats and pairs each with its column. An NPC reaches
 * its row through ParkourNpcEntity::ChaseId, so several NPCs can share one set.
 */
#pragma once
// "parkour_npc_chase": movement values of an NPC chaser.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct ParkourNpcChaseEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "parkour_npc_chase";

    int32_t Id = 0;                    // key
    float MoveSpeed = 0.0f;
    float ClimbSpeed = 0.0f;
    // Lower and upper value are separate columns; the struct itself does not put them in order.
    float MinResearchTime = 0.0f;
    float MaxResearchTime = 0.0f;
    float ImitateEscapeRadius = 0.0f;
    float RotateSpeed = 0.0f;
    // Power, speed and gravity each exist in a big and a small variant, so tuning one kind of jump
    // means changing three columns.
    float BigJumpPower = 0.0f;
    float SmallJumpPower = 0.0f;
    float BigJumpSpeed = 0.0f;
    float SmallJumpSpeed = 0.0f;
    float BigJumpGravity = 0.0f;
    float SmallJumpGravity = 0.0f;

    static constexpr auto Columns() {
        // All twelve values are floats, so a name paired with the wrong member still compiles and
        // silently exchanges values; keep each pair matched when adding or moving one.
        return std::tuple{
            Column{"id", &ParkourNpcChaseEntity::Id},
            Column{"move_speed", &ParkourNpcChaseEntity::MoveSpeed},
            Column{"climb_speed", &ParkourNpcChaseEntity::ClimbSpeed},
            Column{"min_research_time", &ParkourNpcChaseEntity::MinResearchTime},
            Column{"max_research_time", &ParkourNpcChaseEntity::MaxResearchTime},
            Column{"imitate_escape_radius", &ParkourNpcChaseEntity::ImitateEscapeRadius},
            Column{"rotate_speed", &ParkourNpcChaseEntity::RotateSpeed},
            Column{"big_jump_power", &ParkourNpcChaseEntity::BigJumpPower},
            Column{"small_jump_power", &ParkourNpcChaseEntity::SmallJumpPower},
            Column{"big_jump_speed", &ParkourNpcChaseEntity::BigJumpSpeed},
            Column{"small_jump_speed", &ParkourNpcChaseEntity::SmallJumpSpeed},
            Column{"big_jump_gravity", &ParkourNpcChaseEntity::BigJumpGravity},
            Column{"small_jump_gravity", &ParkourNpcChaseEntity::SmallJumpGravity},
        };
    }
};

}  // namespace quill
