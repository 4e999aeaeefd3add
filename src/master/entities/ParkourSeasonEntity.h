#pragma once
// "parkour_season": a season and the gimmick it unlocks.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct ParkourSeasonEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "parkour_season";

    int32_t Id = 0;                // key
    int32_t SeasonCount = 0;       // number of stages in the season
    int32_t GimmickId = 0;         // gimmick unlocked by the season
    std::string SeasonColor;       // colour code of the season
    std::string SeasonWallColor;   // wall colour code
    std::string SeasonFieldColor;  // ground colour code

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &ParkourSeasonEntity::Id},
            Column{"season_count", &ParkourSeasonEntity::SeasonCount},
            Column{"gimmick_id_and", &ParkourSeasonEntity::GimmickId},
            Column{"season_color", &ParkourSeasonEntity::SeasonColor},
            Column{"season_wall_color", &ParkourSeasonEntity::SeasonWallColor},
            Column{"season_field_color", &ParkourSeasonEntity::SeasonFieldColor},
        };
    }
};

}  // namespace quill
