/*
 * Describes a background row as name and member pairs, with the release versions held in the
 * shared base.
 */
#pragma once
// "parkour_bg": a background.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "master/entities/CommonUnlockEntity.h"

namespace quill {

struct ParkourBgEntity : CommonUnlockEntity {
    static constexpr std::string_view TableName = "parkour_bg";

    int32_t Id = 0;      // key
    std::string BgName;  // resource name of the background

    static constexpr auto Columns() {
        // The base lists no columns itself, so its two version columns have to be named here; an
        // empty version counts as released.
        return std::tuple{
            Column{"id", &ParkourBgEntity::Id},
            Column{"bg_name", &ParkourBgEntity::BgName},
            Column{"version_ios", &ParkourBgEntity::VersionIOS},
            Column{"version_android", &ParkourBgEntity::VersionAndroid},
        };
    }
};

}  // namespace quill
