#pragma once
// The running app's package information and version name.

#include <string>

namespace quill {

// What the system reports of the installed package.
struct PackageInfo {
    std::string packageName;
    std::string versionName;
};

namespace VelAppVersion {

// The installed package's information, asked anew on every call.
PackageInfo GetPackageInfo();
// The version name of the running app, such as "1.0.0".
std::string GetAppVersion();

}  // namespace VelAppVersion
}  // namespace quill
