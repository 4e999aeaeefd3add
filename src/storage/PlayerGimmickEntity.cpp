/*
 * Lists the two columns of an unlocked gimmick, built once on first use and shared by reference,
 * and converts a row to a record through ConvertPlayerRow.
 */
#include "storage/PlayerGimmickEntity.h"

namespace quill {

const std::vector<PlayerColumn<PlayerGimmickEntity>>& PlayerGimmickEntity::Columns() {
    using T = PlayerGimmickEntity;
    static const std::vector<PlayerColumn<T>> columns = {
        {"id", PlayerAttributeType::PrimaryKey, "", &T::Id},
        {"gimmick_id", PlayerAttributeType::Integer, "0", &T::GimmickId},
    };
    return columns;
}

std::optional<PlayerGimmickEntity> ConvertToPlayerGimmickEntity(const DataRow& row) {
    return ConvertPlayerRow<PlayerGimmickEntity>(row);
}

}  // namespace quill
