#pragma once
// PlayerAnalyticsEntity: the one row of analytics counters ("player_analytics", id 1).

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "storage/PlayerColumn.h"
#include "storage/VelPlayerEntityBase.h"

namespace quill {

class PlayerAnalyticsEntity : public VelPlayerEntityBase {
public:
    static constexpr const char* TableName = "player_analytics";
    static constexpr const char* ClassName = "PlayerAnalyticsEntity";

    int Index() const override { return Id; }
    bool operator==(const PlayerAnalyticsEntity&) const = default;

    // The persisted fields, in column order, with their SQL types and defaults.
    static constexpr auto Columns() {
        using T = PlayerAnalyticsEntity;
        using A = PlayerAttributeType;
        return std::tuple{
            PlayerColumn{"id", &T::Id, A::PrimaryKey, ""},
            PlayerColumn{"in_game_play_count", &T::InGamePlayCount, A::Integer, "0"},
            PlayerColumn{"out_game_start_up_count", &T::OutGameStartUpCount, A::Integer, "0"},
            PlayerColumn{"out_game_skin_unlock_count", &T::OutGameSkinUnlockCount, A::Integer, "0"},
            PlayerColumn{"app_start_count", &T::AppStartCount, A::Integer, "0"},
        };
    }

    int32_t Id = 0;
    int32_t InGamePlayCount = 0;
    int32_t OutGameStartUpCount = 0;
    int32_t OutGameSkinUnlockCount = 0;
    int32_t AppStartCount = 0;
};

// The record of a "player_analytics" row, or nothing when a column does not convert.
inline std::optional<PlayerAnalyticsEntity> ConvertToPlayerAnalyticsEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<PlayerAnalyticsEntity>(row, error);
}

}  // namespace quill
