#pragma once
// "gdpr_partner_link": a partner privacy link of the data-setting screen.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct GDPRPartnerLinkEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "gdpr_partner_link";

    int32_t Id = 0;     // key
    std::string Title;  // partner name shown
    std::string Url;    // partner privacy page

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &GDPRPartnerLinkEntity::Id},
            Column{"title", &GDPRPartnerLinkEntity::Title},
            Column{"url", &GDPRPartnerLinkEntity::Url},
        };
    }
};

}  // namespace quill
