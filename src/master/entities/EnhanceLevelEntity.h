#pragma once
// One enhancement level: "power_enhance" (speeds the player up) and "income_enhance" (raises
// clear rewards) share their columns.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct EnhanceLevelEntity : VelEntityMaster {
    int32_t Id = 0;       // "id": level
    float Rate = 0.0f;    // "rate": multiplier at this level
    int32_t Cost = 0;     // "cost": coin cost of reaching this level

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &EnhanceLevelEntity::Id},
            Column{"rate", &EnhanceLevelEntity::Rate},
            Column{"cost", &EnhanceLevelEntity::Cost},
        };
    }
};

struct PowerEnhanceEntity : EnhanceLevelEntity {
    static constexpr std::string_view TableName = "power_enhance";
};

struct IncomeEnhanceEntity : EnhanceLevelEntity {
    static constexpr std::string_view TableName = "income_enhance";
};

}  // namespace quill
