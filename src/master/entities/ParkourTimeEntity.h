#pragma once
// "parkour_time": a time-of-day kind; loaded, read by no feature.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct ParkourTimeEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "parkour_time";

    int32_t Id = 0;    // key
    std::string Type;  // kind name

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &ParkourTimeEntity::Id},
            Column{"type", &ParkourTimeEntity::Type},
        };
    }
};

}  // namespace quill
