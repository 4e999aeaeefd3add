/*
 * Holds the column list of the player record and a conversion from a table row. Each entry ties a
 * column name, an SQL type and a default to the member that carries the value, so the list is
 * where stored names and C++ names meet. The conversion hands the row to ConvertPlayerRow.
 */
#include "storage/PlayerEntity.h"

namespace quill {

// Returns a reference to one shared list, so callers need not copy it, and it stays valid until
// the program's static objects are destroyed.
const std::vector<PlayerColumn<PlayerEntity>>& PlayerEntity::Columns() {
    using T = PlayerEntity;
    using A = PlayerAttributeType;
    // Built on the first call and reused after that; the language makes this first initialization
    // happen once even when threads call together. Flags use Integer columns and the two volumes
    // use Real. The gimmick fields that live only in memory have no entry here.
    static const std::vector<PlayerColumn<T>> columns = {
        {"id", A::PrimaryKey, "", &T::Id},
        {"app_version", A::Text, "'0.0.0'", &T::AppVersion},
        {"old_app_version", A::Text, "'0.0.0'", &T::OldAppVersion},
        {"game_version", A::Integer, "0", &T::GameVersion},
        {"current_resource_version", A::Text, "0", &T::CurrentResourceVersion},
        {"se_volume", A::Real, "1", &T::SeVolume},
        {"bgm_volume", A::Real, "1", &T::BgmVolume},
        {"enable_review", A::Integer, "0", &T::EnableReview},
        {"enable_noti", A::Integer, "0", &T::EnableNoti},
        {"enable_vibe", A::Integer, "1", &T::EnableVibe},
        {"key", A::Integer, "0", &T::Key},
        {"coin", A::Integer, "0", &T::Coin},
        {"enable_light_mode", A::Integer, "0", &T::EnableLightMode},
        {"enable_bg_movie", A::Integer, "1", &T::EnableBgMovie},
        {"is_first_review", A::Integer, "1", &T::IsFirstReview},
        {"clear_count_for_review", A::Integer, "0", &T::ClearCountForReview},
        {"is_tutorial", A::Integer, "1", &T::IsTutorial},
        {"is_push_on_appealed", A::Integer, "0", &T::IsPushOnAppealed},
        {"last_ranking_loaded_at", A::Integer, "0", &T::LastRankingLoadedAt},
        {"player_name", A::Text, "Player", &T::PlayerName},
        {"is_agree_service_terms", A::Integer, "0", &T::IsAgreeServiceTerms},
        {"is_recived_cooperate_app_install_reward", A::Integer, "0",
         &T::IsRecivedCooperateAppInstallReward},
        {"last_movie_ad_watched_at", A::Integer, "0", &T::LastMovieAdWatchedAt},
        {"last_fullscreen_ad_watched_at", A::Integer, "0", &T::LastFullScreenAdWatchedAt},
        {"master_env", A::Text, "prd", &T::MasterEnv},
        {"current_stage_num", A::Integer, "1", &T::CurrentStageNum},
        {"player_skin_id", A::Integer, "1", &T::PlayerSkinId},
        {"player_normal_skin_param_count", A::Integer, "0", &T::PlayerNormalSkinParamCount},
        {"player_item_id", A::Integer, "1", &T::PlayerItemId},
        {"player_item_param_count", A::Integer, "0", &T::PlayerItemParamCount},
        {"game_started_at", A::Integer, "0", &T::GameStartedAt},
        {"is_share_my_data", A::Integer, "1", &T::IsShareMyData},
        {"last_send_start_order_id", A::Integer, "0", &T::LastSendStartOrderId},
        {"power_enhance_level", A::Integer, "0", &T::PowerEnhanceLevel},
        {"income_enhance_level", A::Integer, "0", &T::IncomeEnhanceLevel},
        {"player_skill_param_count", A::Integer, "0", &T::PlayerSkillParamCount},
        {"last_send_tenjin_clear_order_id", A::Integer, "0", &T::LaseSendTenjinClearOrderId},
    };
    return columns;
}

// Takes no error string, so an empty result comes without a reason.
std::optional<PlayerEntity> ConvertToPlayerEntity(const DataRow& row) {
    return ConvertPlayerRow<PlayerEntity>(row);
}

}  // namespace quill
