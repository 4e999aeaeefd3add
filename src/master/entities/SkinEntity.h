#pragma once
// "skin": a character or item skin.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "master/entities/CommonUnlockEntity.h"
#include "master/entities/SkinType.h"

namespace quill {

struct SkinEntity : CommonUnlockEntity {
    static constexpr std::string_view TableName = "skin";

    int32_t Id = 0;                                    // key
    std::string Name;                                  // skin name, also the resource name of its model
    quill::SkinType SkinType = quill::SkinType::None;  // kind of skin
    int32_t SortOrder = 0;                             // display order in the skin screen
    int32_t ReleaseOrder = 0;                          // order in which skins are handed out
    int32_t Coin = 0;                                  // coin price

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &SkinEntity::Id},
            Column{"name", &SkinEntity::Name},
            Column{"skin_type", &SkinEntity::SkinType},
            Column{"sort_order", &SkinEntity::SortOrder},
            Column{"release_order", &SkinEntity::ReleaseOrder},
            Column{"coin", &SkinEntity::Coin},
            Column{"version_ios", &SkinEntity::VersionIOS},
            Column{"version_android", &SkinEntity::VersionAndroid},
        };
    }
};

}  // namespace quill
