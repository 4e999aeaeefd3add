/*
 * Builds archive names and paths by joining strings, without checking the environment name.
 */
#include "master/MasterArchivePath.h"

namespace quill {
namespace {

bool IsTestEnv(const std::string& env) { return env.find("test") != std::string::npos; }

}  // namespace

std::string VersionArchiveName(const std::string& env) {
    // "test" counts anywhere in the name, so "latest" gets "version" too.
    return env == "dev" || IsTestEnv(env) ? "version" : "version_2";
}

std::string GameArchiveName(const std::string& env, bool newVariant) {
    // "dev" is no exception here: it gets "game_new2" or "game_old2".
    return std::string("game_") + (newVariant ? "new" : "old") + (IsTestEnv(env) ? "" : "2");
}

std::string MasterArchivePath(const std::string& env, const std::string& archiveName) {
    return "/master/" + env + "/" + archiveName + kMasterArchiveSuffix;
}

}  // namespace quill
