/*
 * Lists the two columns of an owned skin, built once on first use and shared by reference, and
 * converts a row to a record through ConvertPlayerRow.
 */
#include "storage/PlayerSkinEntity.h"

namespace quill {

const std::vector<PlayerColumn<PlayerSkinEntity>>& PlayerSkinEntity::Columns() {
    using T = PlayerSkinEntity;
    static const std::vector<PlayerColumn<T>> columns = {
        {"id", PlayerAttributeType::PrimaryKey, "", &T::Id},
        {"skin_id", PlayerAttributeType::Integer, "0", &T::SkinId},
    };
    return columns;
}

std::optional<PlayerSkinEntity> ConvertToPlayerSkinEntity(const DataRow& row) {
    return ConvertPlayerRow<PlayerSkinEntity>(row);
}

}  // namespace quill
