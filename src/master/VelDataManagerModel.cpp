#include "master/VelDataManagerModel.h"

#include "app/VelUtil.h"
#include "master/MasterArchivePath.h"

namespace quill {
namespace {

bool IsAddressSafe(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.';
}

}  // namespace

std::string VelDataManagerModel::MasterEnvForAddress() const {
    const std::string env = PlayerEntity && !PlayerEntity->MasterEnv().empty() ? PlayerEntity->MasterEnv()
                                                                                : GlobalMasterEnv::Prd;
    // A name from remote configuration must not be able to leave its path segment.
    std::string out;
    for (const char c : env) {
        if (IsAddressSafe(c) && !(c == '.' && (env == "." || env == ".."))) {
            out.push_back(c);
            continue;
        }
        static const char* hex = "0123456789ABCDEF";
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += hex[byte >> 4];
        out += hex[byte & 0xF];
    }
    return out;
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
