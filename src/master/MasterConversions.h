/*
 * Gives each master record type a function with a plain name that turns one DataRow into that
 * record. Each one passes its row and its error pointer on to ConvertToEntity<T> and returns the
 * result as it comes, so a rule that should hold for every record belongs in that template and not
 * here. The functions keep no state and can be called in any order. Including this header brings
 * in all the entity headers, so a change to one record recompiles everything that includes it.
 */
#pragma once
// The row conversion of every master record by its own name, as the master data model calls
// them. Each is ConvertToEntity<T> (EntityConversion.h): no record when a column fails.

#include <optional>
#include <string>

#include "storage/EntityConversion.h"
#include "master/entities/ABTestEntity.h"
#include "master/entities/AssortEntity.h"
#include "master/entities/BoxCoinEntity.h"
#include "master/entities/EnhanceLevelEntity.h"
#include "master/entities/GDPRPartnerLinkEntity.h"
#include "master/entities/IapProductEntity.h"
#include "master/entities/ParameterEntity.h"
#include "master/entities/ParkourBgEntity.h"
#include "master/entities/ParkourGimmickEntity.h"
#include "master/entities/ParkourNpcAppearEntity.h"
#include "master/entities/ParkourNpcChaseEntity.h"
#include "master/entities/ParkourNpcEntity.h"
#include "master/entities/ParkourNpcEscapeEntity.h"
#include "master/entities/ParkourNpcNameEntity.h"
#include "master/entities/ParkourSeasonEntity.h"
#include "master/entities/ParkourStageEntity.h"
#include "master/entities/ParkourTimeEntity.h"
#include "master/entities/PushEntity.h"
#include "master/entities/ReleasedResourceEntity.h"
#include "master/entities/SdkIdsEntity.h"
#include "master/entities/SkinEntity.h"
#include "master/entities/StageOrderEntity.h"
#include "master/entities/TenjinEventEntity.h"
#include "master/entities/VersionEntity.h"
#include "master/entities/WordEntity.h"

namespace quill {

// Test the returned optional before using it, as an empty one holds no record. The error pointer
// may be left out and is then null. The model holds this record as a single VersionEntity, not as
// a list.
inline std::optional<VersionEntity> ConvertToVersionEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<VersionEntity>(row, error);
}
// RunMasterLoad does not add these records to its row count.
inline std::optional<ReleasedResourceEntity> ConvertToReleasedResourceEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<ReleasedResourceEntity>(row, error);
}
// Converts one row per call, so a caller that fills a list decides itself whether a failed row
// costs that row or the whole table.
inline std::optional<ParameterEntity> ConvertToParameterEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<ParameterEntity>(row, error);
}
// The optional holds the record by value, so it can be moved into a list without another copy of
// its strings.
inline std::optional<WordEntity> ConvertToWordEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<WordEntity>(row, error);
}
inline std::optional<SdkIdsEntity> ConvertToSdkIdsEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<SdkIdsEntity>(row, error);
}
// The model's list is spelled IAPProductList, while the record and this function write Iap.
inline std::optional<IapProductEntity> ConvertToIapProductEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<IapProductEntity>(row, error);
}
inline std::optional<PushEntity> ConvertToPushEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<PushEntity>(row, error);
}
inline std::optional<SkinEntity> ConvertToSkinEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<SkinEntity>(row, error);
}
inline std::optional<BoxCoinEntity> ConvertToBoxCoinEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<BoxCoinEntity>(row, error);
}
// The one function here whose name differs from its record: it leaves out "Parkour" and returns a
// ParkourStageEntity.
inline std::optional<ParkourStageEntity> ConvertToStageEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<ParkourStageEntity>(row, error);
}
// Not to be mixed up with the stage record above: the model keeps StageList and StageOrderList
// apart.
inline std::optional<StageOrderEntity> ConvertToStageOrderEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<StageOrderEntity>(row, error);
}
inline std::optional<GDPRPartnerLinkEntity> ConvertToGDPRPartnerLinkEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<GDPRPartnerLinkEntity>(row, error);
}
inline std::optional<AssortEntity> ConvertToAssortEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<AssortEntity>(row, error);
}
// This and the next four functions serve five separate record types, which the model keeps in five
// lists, from ParkourNpcList to ParkourNpcAppearList. Each table needs the function of its own
// record.
inline std::optional<ParkourNpcEntity> ConvertToParkourNpcEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<ParkourNpcEntity>(row, error);
}
inline std::optional<ParkourNpcNameEntity> ConvertToParkourNpcNameEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<ParkourNpcNameEntity>(row, error);
}
inline std::optional<ParkourNpcChaseEntity> ConvertToParkourNpcChaseEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<ParkourNpcChaseEntity>(row, error);
}
inline std::optional<ParkourNpcEscapeEntity> ConvertToParkourNpcEscapeEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<ParkourNpcEscapeEntity>(row, error);
}
inline std::optional<ParkourNpcAppearEntity> ConvertToParkourNpcAppearEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<ParkourNpcAppearEntity>(row, error);
}
inline std::optional<ParkourSeasonEntity> ConvertToParkourSeasonEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<ParkourSeasonEntity>(row, error);
}
inline std::optional<ParkourTimeEntity> ConvertToParkourTimeEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<ParkourTimeEntity>(row, error);
}
inline std::optional<ParkourGimmickEntity> ConvertToParkourGimmickEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<ParkourGimmickEntity>(row, error);
}
inline std::optional<ParkourBgEntity> ConvertToParkourBgEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<ParkourBgEntity>(row, error);
}
inline std::optional<ABTestEntity> ConvertToABTestEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<ABTestEntity>(row, error);
}
// This record and the income one below have no header of their own name among the includes;
// EnhanceLevelEntity.h is the include without a function of its name.
inline std::optional<PowerEnhanceEntity> ConvertToPowerEnhanceEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<PowerEnhanceEntity>(row, error);
}
inline std::optional<IncomeEnhanceEntity> ConvertToIncomeEnhanceEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<IncomeEnhanceEntity>(row, error);
}
// A new record needs its header in the list above and one more function of this shape, handing on
// both `row` and `error`.
inline std::optional<TenjinEventEntity> ConvertToTenjinEventEntity(const DataRow& row, std::string* error = nullptr) {
    return ConvertToEntity<TenjinEventEntity>(row, error);
}

}  // namespace quill
