/*
 * Builds the analytics column list, pairing each column's name, kind and default with its record
 * field, and converts a row through ConvertPlayerRow.
 */
#include "storage/PlayerAnalyticsEntity.h"

namespace quill {

const std::vector<PlayerColumn<PlayerAnalyticsEntity>>& PlayerAnalyticsEntity::Columns() {
    using T = PlayerAnalyticsEntity;
    using A = PlayerAttributeType;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<PlayerColumn<T>> columns = {
        {"id", A::PrimaryKey, "", &T::Id},
        {"in_game_play_count", A::Integer, "0", &T::InGamePlayCount},
        {"out_game_start_up_count", A::Integer, "0", &T::OutGameStartUpCount},
        {"out_game_skin_unlock_count", A::Integer, "0", &T::OutGameSkinUnlockCount},
        {"app_start_count", A::Integer, "0", &T::AppStartCount},
    };
    return columns;
}

std::optional<PlayerAnalyticsEntity> ConvertToPlayerAnalyticsEntity(const DataRow& row) {
    return ConvertPlayerRow<PlayerAnalyticsEntity>(row);
}

}  // namespace quill
