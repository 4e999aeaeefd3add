/*
 * Answers version queries straight from the platform layer, with nothing cached in between.
 */
#include "common/VelAppVersion.h"

#include "platform/os/AppVersion.h"

namespace quill::VelAppVersion {

PackageInfo GetPackageInfo() { return {AppPackageName(), AppVersionName()}; }

std::string GetAppVersion() { return GetPackageInfo().versionName; }

}  // namespace quill::VelAppVersion
