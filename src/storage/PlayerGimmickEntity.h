#pragma once
// PlayerGimmickEntity: one unlocked gimmick ("player_gimmick", one row per gimmick).

#include <cstdint>
#include <optional>
#include <vector>

#include "storage/PlayerColumn.h"
#include "storage/VelPlayerEntityBase.h"

namespace quill {

class PlayerGimmickEntity : public VelPlayerEntityBase {
public:
    static constexpr const char* TableName = "player_gimmick";
    static constexpr const char* ClassName = "PlayerGimmickEntity";
    static const std::vector<PlayerColumn<PlayerGimmickEntity>>& Columns();

    int Index() const override { return Id; }
    bool operator==(const PlayerGimmickEntity&) const = default;

    int32_t Id = 0;
    int32_t GimmickId = 0;
};

std::optional<PlayerGimmickEntity> ConvertToPlayerGimmickEntity(const DataRow& row);

}  // namespace quill
