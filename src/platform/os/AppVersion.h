#pragma once
// What the app knows of its own package.
//
//   AppVersionName   the version name of the build (the QR_APP_VERSION build setting)
//   AppPackageName   the package name the app is installed under

namespace quill {

// The version name set at build time, such as "1.0.0".
const char* AppVersionName();
// The package name of the app.
const char* AppPackageName();

}  // namespace quill
