/*
 * Returns the version text set by the build and a fixed package name.
 */
#include "platform/os/AppVersion.h"

#ifndef QR_APP_VERSION
#error "QR_APP_VERSION must be defined by the build"
#endif

namespace quill {

const char* AppVersionName() { return QR_APP_VERSION; }

const char* AppPackageName() { return "quillrun"; }

}  // namespace quill
