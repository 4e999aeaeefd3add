#pragma once
// "released_resource": resource versions per app version; loaded, read by no feature.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct ReleasedResourceEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "released_resource";

    int32_t Id = 0;                 // key
    std::string AppVersion;         // app version
    std::string IOsResVersion;      // resource version on iOS
    std::string AndroidResVersion;  // resource version on Android

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &ReleasedResourceEntity::Id},
            Column{"app_version", &ReleasedResourceEntity::AppVersion},
            Column{"ios_res_version", &ReleasedResourceEntity::IOsResVersion},
            Column{"android_res_version", &ReleasedResourceEntity::AndroidResVersion},
        };
    }
};

}  // namespace quill
