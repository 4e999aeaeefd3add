#pragma once
// "iap_product": a store product of the catalogue; loaded, read by no feature.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct IapProductEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "iap_product";

    int32_t Id = 0;              // key
    int32_t IapId = 0;           // product number
    std::string ProductId;       // store product identifier
    std::string ProductIdDebug;  // store product identifier for test builds
    int32_t Amount = 0;          // amount granted

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &IapProductEntity::Id},
            Column{"iap_id", &IapProductEntity::IapId},
            Column{"product_id", &IapProductEntity::ProductId},
            Column{"product_id_debug", &IapProductEntity::ProductIdDebug},
            Column{"amount", &IapProductEntity::Amount},
        };
    }
};

}  // namespace quill
