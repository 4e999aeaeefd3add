/*
 * Finds the record type that reads a given table and reports the first of its columns that is
 * absent, going through a fixed list of record types at compile time.
 */
#include "master/MasterRecordColumns.h"

#include "master/MasterConversions.h"

namespace quill {
namespace {

// The fold compares `table` with each record's TableName and runs the column check on a match;
// without a match the result stays empty.
template <class... Records>
std::string MissingOf(std::string_view table, const std::vector<std::string>& names) {
    std::string missing;
    ((table == Records::TableName ? (void)(missing = MissingColumn<Records>(names)) : (void)0), ...);
    return missing;
}

}  // namespace

std::string MissingRecordColumn(std::string_view table, const std::vector<std::string>& columnNames) {
    // A record type left out of this list has its table accepted without a column check.
    return MissingOf<ABTestEntity, AssortEntity, BoxCoinEntity, PowerEnhanceEntity, IncomeEnhanceEntity,
                     GDPRPartnerLinkEntity, IapProductEntity, ParameterEntity, ParkourBgEntity,
                     ParkourGimmickEntity, ParkourNpcAppearEntity, ParkourNpcChaseEntity, ParkourNpcEntity,
                     ParkourNpcEscapeEntity, ParkourNpcNameEntity, ParkourSeasonEntity, ParkourStageEntity,
                     ParkourTimeEntity, PushEntity, ReleasedResourceEntity, SdkIdsEntity, SkinEntity,
                     StageOrderEntity, TenjinEventEntity, VersionEntity, WordEntity>(table, columnNames);
}

}  // namespace quill
