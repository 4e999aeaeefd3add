#pragma once
// PlayerSkinEntity: one owned skin ("player_skin", one row per skin).

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "storage/PlayerColumn.h"
#include "storage/VelPlayerEntityBase.h"

namespace quill {

class PlayerSkinEntity : public VelPlayerEntityBase {
public:
    static constexpr const char* TableName = "player_skin";
    static constexpr const char* ClassName = "PlayerSkinEntity";

    int Index() const override { return Id; }
    bool operator==(const PlayerSkinEntity&) const = default;

    // The persisted fields, in column order, with their SQL types and defaults.
    static constexpr auto Columns() {
        using T = PlayerSkinEntity;
        using A = PlayerAttributeType;
        return std::tuple{
            PlayerColumn{"id", &T::Id, A::PrimaryKey, ""},
            PlayerColumn{"skin_id", &T::SkinId, A::Integer, "0"},
        };
    }

    int32_t Id = 0;
    int32_t SkinId = 0;
};

// The record of a "player_skin" row, or nothing when a column does not convert.
inline std::optional<PlayerSkinEntity> ConvertToPlayerSkinEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<PlayerSkinEntity>(row, error);
}

}  // namespace quill
