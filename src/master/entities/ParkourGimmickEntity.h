#pragma once
// "parkour_gimmick": a course gimmick.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "master/entities/CommonUnlockEntity.h"

namespace quill {

struct ParkourGimmickEntity : CommonUnlockEntity {
    static constexpr std::string_view TableName = "parkour_gimmick";

    int32_t Id = 0;                  // key
    std::string GimmickName;         // name of the gimmick's objects on the course and in panels
    std::string DisplayGimmickName;  // name shown to the player
    std::string DisplayGimmickDesc;  // description shown to the player
    bool IsDefault = false;          // owned from the first launch

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &ParkourGimmickEntity::Id},
            Column{"gimmick_name", &ParkourGimmickEntity::GimmickName},
            Column{"display_gimmick_name", &ParkourGimmickEntity::DisplayGimmickName},
            Column{"display_gimmick_desc", &ParkourGimmickEntity::DisplayGimmickDesc},
            Column{"is_default_and", &ParkourGimmickEntity::IsDefault},
            Column{"version_ios", &ParkourGimmickEntity::VersionIOS},
            Column{"version_android", &ParkourGimmickEntity::VersionAndroid},
        };
    }
};

}  // namespace quill
