#pragma once
// "sdk_ids": an identifier for an outside service, looked up by keyword (ad units).

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct SdkIdsEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "sdk_ids";

    int32_t Id = 0;       // key
    std::string Keyword;  // name of the identifier
    std::string IOS;      // value on iOS
    std::string Android;  // value on Android (and desktop)

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &SdkIdsEntity::Id},
            Column{"keyword", &SdkIdsEntity::Keyword},
            Column{"ios", &SdkIdsEntity::IOS},
            Column{"android", &SdkIdsEntity::Android},
        };
    }
};

}  // namespace quill
