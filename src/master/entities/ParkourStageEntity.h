/*
 * Describes a course row; stage_order and parkour_npc_appear refer to it by Id, so renumbering a
 * course means changing those rows too.
 */
#pragma once
// "parkour_stage": a course.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "master/entities/CommonUnlockEntity.h"

namespace quill {

struct ParkourStageEntity : CommonUnlockEntity {
    static constexpr std::string_view TableName = "parkour_stage";

    int32_t Id = 0;            // key
    std::string TemplateName;  // resource name of the course template

    static constexpr auto Columns() {
        // The column is called prefab_name although the member is TemplateName; the text here must
        // keep the table's spelling.
        return std::tuple{
            Column{"id", &ParkourStageEntity::Id},
            Column{"prefab_name", &ParkourStageEntity::TemplateName},
            Column{"version_ios", &ParkourStageEntity::VersionIOS},
            Column{"version_android", &ParkourStageEntity::VersionAndroid},
        };
    }
};

}  // namespace quill
