/*
 * Takes the app's data folder from AppFolders and returns it as text.
 */
#include "common/VelAndroidPath.h"

#include "platform/os/AppFolders.h"

namespace quill::VelAndroidPath {

std::string GetInternalFilePath() { return AppFolders::DataDir().string(); }

}  // namespace quill::VelAndroidPath
