#pragma once
// The delivery side of master data tests: a served folder in the delivery network's layout,
// the version table, and a frame loop that runs a master load to its end.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "master/MasterArchivePath.h"
#include "master/VelDataManager.h"
#include "platform/core/World.h"
#include "support/MasterArchives.h"
#include "support/TempDir.h"

namespace quill::testing {

// "version_info" with its one row.
inline OrderedJson VersionInfoTable(int gameVersion, int everyTimeUpdate = 0, const std::string& loadNewMasterVersion = "",
                                    const std::string& minVersionAndroid = "") {
    return MasterTable({"id", "load_new_master_version", "game_version", "min_version_ios", "min_version_android",
                        "force_update_link_ios", "force_update_link_android", "every_time_update"},
                       {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL", "INTEGER NOT NULL", "TEXT NOT NULL",
                        "TEXT NOT NULL", "TEXT NOT NULL", "TEXT NOT NULL", "INTEGER NOT NULL"},
                       {{1, loadNewMasterVersion, gameVersion, "", minVersionAndroid, "", "", everyTimeUpdate}});
}

// A folder served as the delivery network's base address.
class ServedMaster {
public:
    // Writes an archive at <root>/master/<env>/<name>.json.encrypted.zip.
    void Put(const std::string& env, const std::string& name, const std::vector<uint8_t>& bytes) const {
        dir_.Write(MasterArchivePath(env, name).substr(1), std::string(bytes.begin(), bytes.end()));
    }
    void PutDocument(const std::string& env, const std::string& name, const std::string& document, uint8_t key) const {
        Put(env, name, ScrambledArchive(document, key));
    }
    const std::filesystem::path& Root() const { return dir_.Path(); }

private:
    TempDir dir_;
};

// Steps the world at a fixed frame time until the load has ended (bounded by a deadline so a
// hang fails the test instead of stalling it). Returns the frames stepped.
inline int RunLoad(World& world, const VelDataManager& manager) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int frames = 0;
    while (manager.IsLoading() && std::chrono::steady_clock::now() < deadline) {
        world.Step(1.0f / 30.0f);
        ++frames;
        std::this_thread::yield();
    }
    return frames;
}

}  // namespace quill::testing
