#pragma once
// "stage_order": one stage of the sequence the player plays (row id = stage number).

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "storage/EntityConversion.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct StageOrderEntity : VelEntityMaster {
    static constexpr std::string_view TableName = "stage_order";

    int32_t Id = 0;                      // key
    int32_t AssortId = 0;                // assortment id ("assort")
    int32_t StageId = 0;                 // course id ("parkour_stage")
    int32_t Coin = 0;                    // coin reward of the stage
    int32_t NormalSkinParameter = 0;     // added to the normal-skin gauge on clear
    int32_t ItemParameter = 0;           // added to the item gauge on clear
    bool IsShowAds = false;              // may show an interstitial after the clear
    int32_t TimeId = 0;                  // time-of-day id ("parkour_time")
    int32_t LimitTime = 0;               // round length, seconds
    bool IsShowKey = false;              // a key item is placed on the course
    float ChaseStartRate = 0.0f;         // chase start rate
    float PlayerEscapeTouchTime = 0.0f;  // minimum time between touches for the player as escaper, seconds
    int32_t BgId = 0;                    // background id ("parkour_bg")
    std::string HalfTimeGimmickIds;      // two gimmick ids offered at half time, "a,b"
    int32_t SkillParam = 0;              // added to the skill gauge on clear

    static constexpr auto Columns() {
        return std::tuple{
            Column{"id", &StageOrderEntity::Id},
            Column{"assort_id", &StageOrderEntity::AssortId},
            Column{"stage_id_and", &StageOrderEntity::StageId},
            Column{"coin", &StageOrderEntity::Coin},
            Column{"normal_skin_parameter", &StageOrderEntity::NormalSkinParameter},
            Column{"item_parameter", &StageOrderEntity::ItemParameter},
            Column{"is_show_ads_and", &StageOrderEntity::IsShowAds},
            Column{"time_id", &StageOrderEntity::TimeId},
            Column{"limit_time_and", &StageOrderEntity::LimitTime},
            Column{"is_show_key", &StageOrderEntity::IsShowKey},
            Column{"chase_start_rate", &StageOrderEntity::ChaseStartRate},
            Column{"player_escape_touch_time_and", &StageOrderEntity::PlayerEscapeTouchTime},
            Column{"bg_id", &StageOrderEntity::BgId},
            Column{"half_time_gimmick_ids_and", &StageOrderEntity::HalfTimeGimmickIds},
            Column{"skill_param_and", &StageOrderEntity::SkillParam},
        };
    }
};

}  // namespace quill
