#pragma once
// GameDataManager: the data manager the game manager works with in the game - the player
// database (PlayerDataStore) and the master-data delivery (VelDataManager) behind IDataManager.
//
// Set-up by whoever builds the boot scene:
//     GameDataManager data;                                   // outlives the boot object
//     auto* master = boot->AddComponent<VelDataManager>(settings, &store, &data.PlayerRecord());
//     data.Attach(*master);
//     with.DataManager = &data;
//     with.MakeVersionService = data.VersionServiceMaker();
// The delivery's load ends by the game manager's OnMasterDataLoaded (its caching handler).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/IDataManager.h"
#include "master/PlayerMasterRecord.h"
#include "master/VelDataManager.h"
#include "master/VersionService.h"
#include "platform/core/Ref.h"
#include "storage/PlayerDataStore.h"

namespace quill {

class GameDataManager : public IDataManager {
public:
    // `packagedDataFile`: the key-material file as the app ships it.
    explicit GameDataManager(std::filesystem::path packagedDataFile = VelDataManager::PackagedDataFile());
    GameDataManager(const GameDataManager&) = delete;
    GameDataManager& operator=(const GameDataManager&) = delete;

    // The player fields the delivery reads and writes (give it to the VelDataManager).
    MasterPlayerRecord& PlayerRecord() { return record_; }
    // The delivery's data manager, a component of the boot object.
    void Attach(VelDataManager& master);
    // Makes version services over the delivery's model.
    std::function<std::shared_ptr<VersionService>()> VersionServiceMaker();
    // Why the last key-material copy failed (empty when it did not).
    const std::string& CopyError() const { return copyError_; }
    std::string CopyDataFileError() const override { return copyError_; }
    std::string LoadFailure() const override;

    // ---- IDataManager -----------------------------------------------------------------------
    Routine CopyDataFile() override;
    int InitPlayerDAO() override;
    Routine LoadMasterData(std::function<void()> failedCB) override;
    void CachePlayerData() override;
    void CacheMasterData() override;
    PlayerDataStore* PlayerData() override { return opened_ ? &players_ : nullptr; }
    VelDataManagerModel& Model() override;

private:
    VelDataManager& Master() const;

    std::filesystem::path packagedDataFile_;
    PlayerDataStore players_;
    PlayerMasterRecord record_{players_};
    Ref<VelDataManager> master_;
    bool opened_ = false;
    std::string copyError_;
};

}  // namespace quill
