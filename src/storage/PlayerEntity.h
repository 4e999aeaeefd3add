#pragma once
// PlayerEntity: the player's one row of progress and settings ("player_info", id 1).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "storage/PlayerColumn.h"
#include "storage/VelPlayerEntityBase.h"

namespace quill {

class PlayerEntity : public VelPlayerEntityBase {
public:
    static constexpr const char* TableName = "player_info";
    static constexpr const char* ClassName = "PlayerEntity";
    static const std::vector<PlayerColumn<PlayerEntity>>& Columns();  // persisted, in order

    int Index() const override { return Id; }
    bool operator==(const PlayerEntity&) const = default;

    // ---- persisted ----------------------------------------------------------------------
    int32_t Id = 0;
    std::string AppVersion;
    std::string OldAppVersion;
    int32_t GameVersion = 0;
    std::string CurrentResourceVersion;
    float SeVolume = 0.0f;
    float BgmVolume = 0.0f;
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
    int64_t LastRankingLoadedAt = 0;
    std::string PlayerName;
    bool IsAgreeServiceTerms = false;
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
    int32_t LaseSendTenjinClearOrderId = 0;

    // ---- memory only (the gimmick service's; reset at every start) ------------------------
    int32_t NextGimmickId = 0;
    int32_t NextGimmickSeasonId = 0;
    int32_t AfterNextGimmickId = 0;
    int32_t AfterNextGimmickSeasonId = 0;
    bool HasInitGimmick = false;
};

// The record of a "player_info" row, or nothing when a column does not convert.
std::optional<PlayerEntity> ConvertToPlayerEntity(const DataRow& row);

}  // namespace quill
