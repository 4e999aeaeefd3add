#pragma once
// "tenjin_event": a stage number that sends an attribution event.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct TenjinEventEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "tenjin_event";

    int32_t Id = 0;       // key
    int32_t OrderId = 0;  // stage number

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &TenjinEventEntity::Id},
            Column{"order_id", &TenjinEventEntity::OrderId},
        };
    }
};

}  // namespace quill
