#pragma once
// "version_info": the version row of the master data (one row, id 1).

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct VersionEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "version_info";

    int32_t Id = 0;                      // key
    std::string LoadNewMasterVersion;    // app version from which the "new" game master is loaded
    int32_t GameVersion = 0;             // version number of the game master on the server
    std::string MinVersionIos;           // lowest app version allowed on iOS
    std::string MinVersionAndroid;       // lowest app version allowed on Android (and desktop)
    std::string ForceUpdateLinkIos;      // store page of the forced-update popup on iOS
    std::string ForceUpdateLinkAndroid;  // store page of the forced-update popup on Android (and desktop)
    int32_t EveryTimeUpdate = 0;         // non-zero: download the game master at every start

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &VersionEntity::Id},
            Column{"load_new_master_version", &VersionEntity::LoadNewMasterVersion},
            Column{"game_version", &VersionEntity::GameVersion},
            Column{"min_version_ios", &VersionEntity::MinVersionIos},
            Column{"min_version_android", &VersionEntity::MinVersionAndroid},
            Column{"force_update_link_ios", &VersionEntity::ForceUpdateLinkIos},
            Column{"force_update_link_android", &VersionEntity::ForceUpdateLinkAndroid},
            Column{"every_time_update", &VersionEntity::EveryTimeUpdate},
        };
    }
};

}  // namespace quill
