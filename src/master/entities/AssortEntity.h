/*
 * Ties a row to its struct: Columns() pairs each column name with the member that holds its value.
 */
#pragma once
// "assort": an assortment name; loaded, read by no feature.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "master/entities/CommonUnlockEntity.h"

namespace quill {

struct AssortEntity : CommonUnlockEntity {
    static constexpr std::string_view TableName = "assort";

    int32_t Id = 0;    // key
    std::string Name;  // name

    static constexpr auto Columns() {
        // The version members are inherited, so their pointers have the type of a
        // CommonUnlockEntity member, not an AssortEntity one.
        return std::tuple{
            Column{"id", &AssortEntity::Id},
            Column{"name", &AssortEntity::Name},
            Column{"version_ios", &AssortEntity::VersionIOS},
            Column{"version_android", &AssortEntity::VersionAndroid},
        };
    }
};

}  // namespace quill
