#pragma once
// IDataManager: what the game manager asks of the data manager - the key-material copy, the
// player database, the master-data load and the caching of both - and what the services read
// from it: the player records with their saves, and the master lists.
//
// The data manager of the master-data delivery provides it. Its master load ends, on success, by
// calling VelGameManager::OnMasterDataLoaded (which caches the data unless it is cached and marks
// the manager initialized) and waiting one frame; on failure by calling failedCB once.

#include <functional>
#include <string>

#include "platform/routine/Routine.h"

namespace quill {

class PlayerDataStore;
class VelDataManagerModel;

class IDataManager {
public:
    virtual ~IDataManager() = default;

    // ---- Boot steps -------------------------------------------------------------------------
    // Copies the key-material file shipped with the game into the data folder.
    virtual Routine CopyDataFile() = 0;
    // Why the last copy failed ("" when it succeeded): a stale copy must never be used.
    virtual std::string CopyDataFileError() const { return {}; }
    // Opens the player tables (creating them on a first start) and loads player row 1;
    // 0 when the row is loaded.
    virtual int InitPlayerDAO() = 0;
    // Fetches, stores and caches the master data (see above); failedCB is called when it fails.
    virtual Routine LoadMasterData(std::function<void()> failedCB) = 0;
    // Why the last master load failed, naming its cause (network or storage); "" otherwise.
    virtual std::string LoadFailure() const { return {}; }
    // Loads the analytics row and the owned-skin and gimmick lists.
    virtual void CachePlayerData() = 0;
    // Fills every master list of the model from the stored tables.
    virtual void CacheMasterData() = 0;

    // ---- Data -------------------------------------------------------------------------------
    // The player records and their saves; nullptr while the player DAO does not exist.
    virtual PlayerDataStore* PlayerData() = 0;
    // The master lists.
    virtual VelDataManagerModel& Model() = 0;
};

}  // namespace quill
