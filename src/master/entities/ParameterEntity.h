#pragma once
// "parameter": a named balancing number (read through ParameterService).

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct ParameterEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "parameter";

    int32_t Id = 0;       // key
    std::string Keyword;  // parameter name
    float Number = 0.0f;  // value

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &ParameterEntity::Id},
            Column{"keyword", &ParameterEntity::Keyword},
            Column{"number_and", &ParameterEntity::Number},
        };
    }
};

}  // namespace quill
