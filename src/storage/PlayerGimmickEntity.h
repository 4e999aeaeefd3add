#pragma once
// PlayerGimmickEntity: one unlocked gimmick ("player_gimmick", one row per gimmick).

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "storage/PlayerColumn.h"
#include "storage/VelPlayerEntityBase.h"

namespace quill {

class PlayerGimmickEntity : public VelPlayerEntityBase {
public:
    static constexpr const char* TableName = "player_gimmick";
    static constexpr const char* ClassName = "PlayerGimmickEntity";

    int Index() const override { return Id; }
    bool operator==(const PlayerGimmickEntity&) const = default;

    // The persisted fields, in column order, with their SQL types and defaults.
    static constexpr auto Columns() {
        using T = PlayerGimmickEntity;
        using A = PlayerAttributeType;
        return std::tuple{
            PlayerColumn{"id", &T::Id, A::PrimaryKey, ""},
            PlayerColumn{"gimmick_id", &T::GimmickId, A::Integer, "0"},
        };
    }

    int32_t Id = 0;
    int32_t GimmickId = 0;
};

// The record of a "player_gimmick" row, or nothing when a column does not convert.
inline std::optional<PlayerGimmickEntity> ConvertToPlayerGimmickEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<PlayerGimmickEntity>(row, error);
}

}  // namespace quill
