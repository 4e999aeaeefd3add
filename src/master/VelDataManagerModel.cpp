#include "master/VelDataManagerModel.h"

#include "common/VelUtil.h"
#include "master/MasterArchivePath.h"
#include "platform/os/Uri.h"

namespace quill {
std::string VelDataManagerModel::MasterEnvForAddress() const {
    const std::string env = PlayerEntity && !PlayerEntity->MasterEnv().empty() ? PlayerEntity->MasterEnv()
                                                                                : GlobalMasterEnv::Prd;
    // A name from remote configuration must not be able to leave its path segment: everything
    // but the unreserved characters is escaped, and so are the dot segments "." and "..".
    if (env == "." || env == "..") return env == "." ? "%2E" : "%2E%2E";
    return EscapeDataString(env);
}

std::string VelDataManagerModel::GetDownloadURL(DownloadTypes Type) const {
    const std::string env = MasterEnvForAddress();
    std::string name;
    if (Type == DownloadTypes::Game) {
        const bool newVariant = VelUtil::IsUnlockTargetAppVer(VersionEntity.LoadNewMasterVersion, AppVersion);
        name = GameArchiveName(env, newVariant);
    } else {
        name = VersionArchiveName(env);
    }
    const int64_t now = Now ? Now() : 0;
    return VelUtil::GetTimeStampUrl(CloudFrontUrl + MasterArchivePath(env, name), now);
}

}  // namespace quill
