#pragma once
// Where the master archives of an environment live below the delivery network's base
// address. The game builds its download addresses from these rules and masterpack lays out
// its output folder by them, so both always agree.
//
//   version archive: /master/<env>/version_2.json.encrypted.zip ("version" for "dev" and for
//                    every environment whose name contains "test")
//   game archive:    /master/<env>/game_<variant>2.json.encrypted.zip, variant "new" or "old"
//                    (no "2" for environments whose name contains "test")

#include <string>

namespace quill {

inline constexpr const char* kMasterArchiveSuffix = ".json.encrypted.zip";

std::string VersionArchiveName(const std::string& env);                  // "version_2", "version"
std::string GameArchiveName(const std::string& env, bool newVariant);    // "game_new2", "game_old", ...
// "/master/<env>/<name>.json.encrypted.zip"
std::string MasterArchivePath(const std::string& env, const std::string& archiveName);

}  // namespace quill
