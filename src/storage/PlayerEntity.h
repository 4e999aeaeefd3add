/*
 * Defines the player record together with the description of its columns. Columns() pairs each
 * stored name with a member pointer, a type and a default, and ConvertToPlayerEntity makes a
 * record from a row through ConvertToEntity. PlayerDataStore keeps the loaded record in an
 * observer and saves it back as row 1. The members after the persisted ones have no column, so
 * they are not part of the stored row.
 */
#pragma once
// PlayerEntity: the player's one row of progress and settings ("player_info", id 1).

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "storage/PlayerColumn.h"
#include "storage/VelPlayerEntityBase.h"

namespace quill {

class PlayerEntity : public VelPlayerEntityBase {
public:
    static constexpr const char* TableName = "player_info";
    static constexpr const char* ClassName = "PlayerEntity";

    // Gives the primary key through the base class interface, so code that works on entities in
    // general need not know the Id member.
    int Index() const override { return Id; }
    // Compares the base and every member, including the ones kept only in memory. Two records with
    // the same column values are therefore unequal when, say, only NextGimmickId differs.
    bool operator==(const PlayerEntity&) const = default;

    // The persisted fields, in column order, with their SQL types and defaults.
    static constexpr auto Columns() {
        using T = PlayerEntity;
        using A = PlayerAttributeType;
        // A tuple lets each entry have its own type, so columns tied to int32_t, float, bool and
        // std::string members can stand in one list. A new persisted member needs an entry here as
        // well; without one it has no column.
        return std::tuple{
            PlayerColumn{"id", &T::Id, A::PrimaryKey, ""},
            PlayerColumn{"app_version", &T::AppVersion, A::Text, "'0.0.0'"},
            PlayerColumn{"old_app_version", &T::OldAppVersion, A::Text, "'0.0.0'"},
            PlayerColumn{"game_version", &T::GameVersion, A::Integer, "0"},
            PlayerColumn{"current_resource_version", &T::CurrentResourceVersion, A::Text, "0"},
            PlayerColumn{"se_volume", &T::SeVolume, A::Real, "1"},
            PlayerColumn{"bgm_volume", &T::BgmVolume, A::Real, "1"},
            PlayerColumn{"enable_review", &T::EnableReview, A::Integer, "0"},
            PlayerColumn{"enable_noti", &T::EnableNoti, A::Integer, "0"},
            PlayerColumn{"enable_vibe", &T::EnableVibe, A::Integer, "1"},
            PlayerColumn{"key", &T::Key, A::Integer, "0"},
            PlayerColumn{"coin", &T::Coin, A::Integer, "0"},
            PlayerColumn{"enable_light_mode", &T::EnableLightMode, A::Integer, "0"},
            PlayerColumn{"enable_bg_movie", &T::EnableBgMovie, A::Integer, "1"},
            PlayerColumn{"is_first_review", &T::IsFirstReview, A::Integer, "1"},
            PlayerColumn{"clear_count_for_review", &T::ClearCountForReview, A::Integer, "0"},
            PlayerColumn{"is_tutorial", &T::IsTutorial, A::Integer, "1"},
            PlayerColumn{"is_push_on_appealed", &T::IsPushOnAppealed, A::Integer, "0"},
            PlayerColumn{"last_ranking_loaded_at", &T::LastRankingLoadedAt, A::Integer, "0"},
            PlayerColumn{"player_name", &T::PlayerName, A::Text, "Player"},
            PlayerColumn{"is_agree_service_terms", &T::IsAgreeServiceTerms, A::Integer, "0"},
            PlayerColumn{"is_recived_cooperate_app_install_reward", &T::IsRecivedCooperateAppInstallReward, A::Integer, "0"},
            PlayerColumn{"last_movie_ad_watched_at", &T::LastMovieAdWatchedAt, A::Integer, "0"},
            PlayerColumn{"last_fullscreen_ad_watched_at", &T::LastFullScreenAdWatchedAt, A::Integer, "0"},
            PlayerColumn{"master_env", &T::MasterEnv, A::Text, "prd"},
            PlayerColumn{"current_stage_num", &T::CurrentStageNum, A::Integer, "1"},
            PlayerColumn{"player_skin_id", &T::PlayerSkinId, A::Integer, "1"},
            PlayerColumn{"player_normal_skin_param_count", &T::PlayerNormalSkinParamCount, A::Integer, "0"},
            PlayerColumn{"player_item_id", &T::PlayerItemId, A::Integer, "1"},
            PlayerColumn{"player_item_param_count", &T::PlayerItemParamCount, A::Integer, "0"},
            PlayerColumn{"game_started_at", &T::GameStartedAt, A::Integer, "0"},
            PlayerColumn{"is_share_my_data", &T::IsShareMyData, A::Integer, "1"},
            PlayerColumn{"last_send_start_order_id", &T::LastSendStartOrderId, A::Integer, "0"},
            PlayerColumn{"power_enhance_level", &T::PowerEnhanceLevel, A::Integer, "0"},
            PlayerColumn{"income_enhance_level", &T::IncomeEnhanceLevel, A::Integer, "0"},
            PlayerColumn{"player_skill_param_count", &T::PlayerSkillParamCount, A::Integer, "0"},
            PlayerColumn{"last_send_tenjin_clear_order_id", &T::LaseSendTenjinClearOrderId, A::Integer, "0"},
        };
    }

    // ---- persisted ----------------------------------------------------------------------
    int32_t Id = 0;
    std::string AppVersion;
    std::string OldAppVersion;
    int32_t GameVersion = 0;
    std::string CurrentResourceVersion;
    // The initial values here are not the column defaults: both volumes start at 0 in memory but
    // have 1 as their column default, and CurrentStageNum starts at 0 against 1. A
    // default-constructed record is therefore not the same as a row filled with the defaults.
    float SeVolume = 0.0f;
    float BgmVolume = 0.0f;
    // The flags are bool in memory but are declared as Integer columns, with 0 or 1 as the
    // default.
    bool EnableReview = false;
    bool EnableNoti = false;
    bool EnableVibe = false;
    int32_t Key = 0;
    int32_t Coin = 0;
    bool EnableLightMode = false;
    bool EnableBgMovie = false;
    bool IsFirstReview = false;
    int32_t ClearCountForReview = 0;
    bool IsTutorial = false;
    bool IsPushOnAppealed = false;
    // This and the other members ending in At are 64 bits wide; an int32_t would not hold a value
    // above 2147483647.
    int64_t LastRankingLoadedAt = 0;
    std::string PlayerName;
    bool IsAgreeServiceTerms = false;
    // The column name has the same spelling as this member. Changing the name in Columns() would
    // refer to a different column from the one existing tables have.
    bool IsRecivedCooperateAppInstallReward = false;
    int64_t LastMovieAdWatchedAt = 0;
    int64_t LastFullScreenAdWatchedAt = 0;
    std::string MasterEnv;
    int32_t CurrentStageNum = 0;
    int32_t PlayerSkinId = 0;
    int32_t PlayerNormalSkinParamCount = 0;
    int32_t PlayerItemId = 0;
    int32_t PlayerItemParamCount = 0;
    int64_t GameStartedAt = 0;
    bool IsShareMyData = false;
    int32_t LastSendStartOrderId = 0;
    int32_t PowerEnhanceLevel = 0;
    int32_t IncomeEnhanceLevel = 0;
    int32_t PlayerSkillParamCount = 0;
    // The column is named last_send_tenjin_clear_order_id. The link is the member pointer in
    // Columns(), not matching names, so the different spelling here does not matter.
    int32_t LaseSendTenjinClearOrderId = 0;

    // ---- memory only (the gimmick service's; reset at every start) ------------------------
    int32_t NextGimmickId = 0;
    // Belongs with NextGimmickId as a pair, as the two AfterNext members do, so an id and its
    // season id should change together.
    int32_t NextGimmickSeasonId = 0;
    int32_t AfterNextGimmickId = 0;
    int32_t AfterNextGimmickSeasonId = 0;
    // Starts false in a newly constructed record and, having no column, cannot be restored from
    // the table.
    bool HasInitGimmick = false;
};

// The record of a "player_info" row, or nothing when a column does not convert.
inline std::optional<PlayerEntity> ConvertToPlayerEntity(const DataRow& row, std::string* error = nullptr) {
    // The error pointer is passed on as given; a caller that leaves it out learns only that the
    // result is empty.
    return ConvertToEntity<PlayerEntity>(row, error);
}

}  // namespace quill
