#pragma once
// PlayerSkinEntity: one owned skin ("player_skin", one row per skin).

#include <cstdint>
#include <optional>
#include <vector>

#include "storage/PlayerColumn.h"
#include "storage/VelPlayerEntityBase.h"

namespace quill {

class PlayerSkinEntity : public VelPlayerEntityBase {
public:
    static constexpr const char* TableName = "player_skin";
    static constexpr const char* ClassName = "PlayerSkinEntity";
    static const std::vector<PlayerColumn<PlayerSkinEntity>>& Columns();

    int Index() const override { return Id; }
    bool operator==(const PlayerSkinEntity&) const = default;

    int32_t Id = 0;
    int32_t SkinId = 0;
};

std::optional<PlayerSkinEntity> ConvertToPlayerSkinEntity(const DataRow& row);

}  // namespace quill
