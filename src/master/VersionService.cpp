/*
 * Compares the app and game versions in the shared model with the player record. RefreshAppVersion
 * ends the state IsAppVersionUp reports, so ShouldUpdateGameMaster must be asked first if an app
 * update is to trigger the download.
 */
#include "master/VersionService.h"

#include "common/VelUtil.h"

namespace quill {

bool VersionService::IsAppVersionUp() const {
    return !model_.PlayerEntity || model_.AppVersion != model_.PlayerEntity->OldAppVersion();
}

void VersionService::RefreshAppVersion() {
    // Without a player row the version counts as changed, but there is no record to write to.
    if (!IsAppVersionUp() || !model_.PlayerEntity) return;
    MasterPlayerRecord& player = *model_.PlayerEntity;
    player.OldAppVersion() = model_.AppVersion;
    player.EnableReview() = true;
    player.ClearCountForReview() = 0;
    player.SavePlayerEntity();
}

bool VersionService::IsLocalGameMasterVersionOld() const {
    const int32_t local = model_.PlayerEntity ? model_.PlayerEntity->GameVersion() : 0;
    // With no player row the local version is 0, so a server version of 1 already counts as newer.
    return local < model_.VersionEntity.GameVersion;
}

bool VersionService::ShouldUpdateGameMaster() const {
    if (model_.IsReady(DownloadTypes::Game)) return false;
    // Any non-zero value asks for the download, as the column is documented.
    return IsAppVersionUp() || model_.VersionEntity.EveryTimeUpdate != 0 || IsLocalGameMasterVersionOld();
}

bool VersionService::IsForceUpdateAppVersion() const {
    return !VelUtil::IsUnlockTargetAppVer(model_.VersionEntity.MinVersionAndroid, model_.AppVersion);
}

}  // namespace quill
