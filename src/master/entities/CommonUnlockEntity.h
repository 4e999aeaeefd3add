#pragma once
// The base of records whose rows are released from an app version on ("skin",
// "parkour_stage", "assort", "parkour_gimmick", "parkour_bg"). The release test itself is
// VelUtil::IsUnlock below: an empty value, "null" or a text that is not a version counts as
// released (VelUtil::IsUnlockTargetAppVer).

#include <string>

#include "common/VelAppVersion.h"
#include "common/VelUtil.h"
#include "storage/VelEntityMaster.h"

namespace quill {

struct CommonUnlockEntity : VelEntityMaster {
    std::string VersionIOS;      // "version_ios": first app version that offers the row on iOS
    std::string VersionAndroid;  // "version_android": the same on Android; the desktop build reads it

    // The running platform's first version: this build reads the Android column.
    const std::string& Version() const { return VersionAndroid; }
};

namespace VelUtil {

// The release test of a record against the running app's version.
inline bool IsUnlock(const CommonUnlockEntity& Entity) {
    return IsUnlockTargetAppVer(Entity.Version(), VelAppVersion::GetAppVersion());
}

}  // namespace VelUtil
}  // namespace quill
