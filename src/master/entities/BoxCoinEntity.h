#pragma once
// "box_coin": a treasure-box coin amount.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct BoxCoinEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "box_coin";

    int32_t Id = 0;    // key
    int32_t Coin = 0;  // coins in a box

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &BoxCoinEntity::Id},
            Column{"coin", &BoxCoinEntity::Coin},
        };
    }
};

}  // namespace quill
