#pragma once
// "word": a named text or colour code (read through WordService).

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct WordEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "word";

    int32_t Id = 0;       // key
    std::string Keyword;  // word name
    std::string Text;     // text

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &WordEntity::Id},
            Column{"keyword", &WordEntity::Keyword},
            Column{"text", &WordEntity::Text},
        };
    }
};

}  // namespace quill
