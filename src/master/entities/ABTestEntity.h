#pragma once
// "ab_test": the value of one experiment flag.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct ABTestEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "ab_test";

    int32_t Id = 0;       // key
    std::string Keyword;  // flag name
    bool IsTest = false;  // flag value

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &ABTestEntity::Id},
            Column{"keyword", &ABTestEntity::Keyword},
            Column{"is_test_and", &ABTestEntity::IsTest},
        };
    }
};

}  // namespace quill
