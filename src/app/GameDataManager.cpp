/*
 * Joins the master data, which belongs to someone else and is handed in through Attach, with the
 * player data held here. Most calls pass straight on to one of the two. Attach has to come before
 * the calls that go through Master, which stops the program otherwise.
 */
#include "app/GameDataManager.h"

#include <utility>

#include "common/ProgramError.h"
#include "app/VelGameManager.h"

namespace quill {

GameDataManager::GameDataManager(std::filesystem::path packagedDataFile)
    : packagedDataFile_(std::move(packagedDataFile)) {}

void GameDataManager::Attach(VelDataManager& master) {
    master_.Reset(&master);
    master.SetCasheDataHandler([] {
        // The game manager is looked up when the data arrives, so nothing happens if there is none
        // by then.
        if (VelGameManager* manager = VelGameManager::I()) manager->OnMasterDataLoaded();
    });
}

VelDataManager& GameDataManager::Master() const {
    VelDataManager* master = master_.Get();
    if (master == nullptr) StopOnMisuse("the data manager was used without the master-data delivery");
    return *master;
}

std::function<std::shared_ptr<VersionService>()> GameDataManager::VersionServiceMaker() {
    // Master is called when the maker runs, so the maker can be created before Attach but must not
    // outlive this object.
    return [this] { return std::make_shared<VersionService>(Master().Model()); };
}

Routine GameDataManager::CopyDataFile() {
    // Clears the error of an earlier copy, so a retry starts clean.
    copyError_.clear();
    VelDataManager::CopyDataFile(packagedDataFile_, &copyError_);
    co_return;
}

int GameDataManager::InitPlayerDAO() {
    const int result = players_.InitPlayerDAO();
    // Zero means success; any other result leaves the player data marked as not opened.
    opened_ = result == 0;
    return result;
}

Routine GameDataManager::LoadMasterData(std::function<void()> failedCB) {
    co_await Master().LoadMasterData(std::move(failedCB));
}

std::string GameDataManager::LoadFailure() const {
    const VelDataManager* master = master_.Get();
    // Avoids Master on purpose: without an attached delivery the reason is empty and the program
    // goes on.
    return master != nullptr ? master->FailureReason() : std::string();
}

void GameDataManager::CachePlayerData() { players_.CachePlayerData(); }

void GameDataManager::CacheMasterData() { Master().CacheMasterData(); }

VelDataManagerModel& GameDataManager::Model() { return Master().Model(); }

}  // namespace quill
