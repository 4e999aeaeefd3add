#pragma once
// PlayerAnalyticsEntity: the one row of analytics counters ("player_analytics", id 1).

#include <cstdint>
#include <optional>
#include <vector>

#include "storage/PlayerColumn.h"
#include "storage/VelPlayerEntityBase.h"

namespace quill {

class PlayerAnalyticsEntity : public VelPlayerEntityBase {
public:
    static constexpr const char* TableName = "player_analytics";
    static constexpr const char* ClassName = "PlayerAnalyticsEntity";
    static const std::vector<PlayerColumn<PlayerAnalyticsEntity>>& Columns();

    int Index() const override { return Id; }
    bool operator==(const PlayerAnalyticsEntity&) const = default;

    int32_t Id = 0;
    int32_t InGamePlayCount = 0;
    int32_t OutGameStartUpCount = 0;
    int32_t OutGameSkinUnlockCount = 0;
    int32_t AppStartCount = 0;
};

std::optional<PlayerAnalyticsEntity> ConvertToPlayerAnalyticsEntity(const DataRow& row);

}  // namespace quill
