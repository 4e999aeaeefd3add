#pragma once
// "push": one local reminder of the notification schedule.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct PushEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "push";

    int32_t Id = 0;     // key
    int32_t Time = 0;   // delay of the notification
    std::string Title;  // notification title
    std::string Desc;   // notification text

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &PushEntity::Id},
            Column{"time", &PushEntity::Time},
            Column{"title", &PushEntity::Title},
            Column{"desc", &PushEntity::Desc},
        };
    }
};

}  // namespace quill
