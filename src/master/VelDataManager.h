#pragma once
// VelDataManager: loads the master data at boot. It fetches the version archive, decides
// from it whether the game archive is needed too, has each archive unpacked, checked and
// stored by the parse manager, and finally reads every master table back into the model's
// lists. The load is a routine that waits across frames: each frame it polls the download or
// collects the parse's worker results, and no step blocks the frame.
//
//   loading        LoadMasterData(failedCB) (a routine), StartLoadMasterData;
//                  IsLoading / IsInitialized / HasFailed
//   steps          GetMasterDataAsync, OnSuccessMasterDataDownload, OnParseEnd,
//                  OnCompleteLoadMasterData, CacheVersionData, CacheMasterData
//   table access   GetBaseDAO, GetEntityList<T>, GetEntityData<T>
//   server time    while awake, the game clock's server-time request goes through this
//                  component to the settings' serverTimeUrl
//
// A download that fails in any way (no connection, time-out, HTTP error, status other than
// 200, empty or cut-short body) and an archive that is refused (not a ZIP, entry past the size
// limit, not UTF-8, a document that does not check out, a storage error) end the load: the
// failure callback is called once and nothing follows. There is no retry.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/VelTimeUtil.h"
#include "master/DeliverySettings.h"
#include "master/MasterTableStore.h"
#include "master/VelDataManagerModel.h"
#include "master/VelParseManager.h"
#include "master/VersionService.h"
#include "platform/core/Component.h"
#include "platform/net/HttpClient.h"
#include "platform/routine/Routine.h"

namespace quill {

class VelDataManager : public Component {
    QUILL_COMPONENT(VelDataManager)
public:
    using FailedCallback = std::function<void()>;

    // `store` holds the master tables and `player` the player fields; both must outlive the
    // manager. The model's clock is the game's clock (VelTimeUtil) and its app version the
    // running app's.
    VelDataManager(DeliverySettings settings, MasterTableStore* store, MasterPlayerRecord* player);
    VelDataManager(const VelDataManager& other);  // the same wiring; a running load is not copied
    ~VelDataManager() override;

    // From Awake to OnDestroy, ServerTimeSync::GetServerTimeAsync asks the settings' serverTimeUrl
    // through this component: the GET starts on the next frame, is polled frame by frame with
    // the settings' time-out and body limit, and ends on the frame loop's thread.
    void Awake() override;
    void OnDestroy() override;

    // ---- boot ---------------------------------------------------------------------------
    // The key-material file as the app ships it (assets/Data.bytes of the source tree).
    static std::filesystem::path PackagedDataFile();
    // Copies the packaged key-material file to "Data.bytes" in the data folder, replacing any
    // older copy in one step; false (and why, in `error`) when it cannot be read or written.
    static bool CopyDataFile(const std::filesystem::path& packaged = PackagedDataFile(), std::string* error = nullptr);

    // ---- loading --------------------------------------------------------------------------
    // The whole load: the version archive, the game archive when it is needed, the caching.
    // Start it on this component (StartLoadMasterData) or co_await it from another routine. A
    // new load abandons whatever an earlier one still had running.
    Routine LoadMasterData(FailedCallback failedCB);
    RoutineHandle StartLoadMasterData(FailedCallback failedCB);  // StartRoutine on this component
    bool IsLoading() const { return phase_ == Phase::Loading; }     // started, not yet ended
    bool IsInitialized() const { return initialized_; }             // the lists are cached
    bool HasFailed() const { return phase_ == Phase::Failed; }
    const std::string& FailureReason() const { return failure_; }  // why the load stopped
    // What the end of a load runs to cache the data (the game manager's caching, which calls
    // CacheMasterData); without one, CacheMasterData itself.
    void SetCasheDataHandler(std::function<void()> handler) { casheData_ = std::move(handler); }
    // The addresses requested by the current or last load, in order.
    const std::vector<std::string>& RequestedUrls() const { return requested_; }

    // ---- steps ------------------------------------------------------------------------------
    // One archive: the GET with the time-out of the settings, polled frame by frame; a failed
    // transfer or HTTP error fails the load, anything else goes on to the response.
    Routine GetMasterDataAsync(DownloadTypes Type);
    // A finished request: status 200 and a body, unpacked, then parsed and stored.
    Routine OnSuccessMasterDataDownload(DownloadTypes Type, HttpResponse response);
    // Called by the parse manager once an archive's tables are stored.
    void OnParseEnd(DownloadTypes Type);
    // The caching, then one frame.
    Routine OnCompleteLoadMasterData();
    // Reads row 1 of "version_info" and all of "released_resource"; false without row 1.
    bool CacheVersionData();
    // Fills every master list of the model from its table (a missing table gives an empty list).
    void CacheMasterData();
    // The first required game table ("parameter", "word": every game archive carries them and
    // nothing works without them) that the local database lacks or holds empty; empty when both
    // are there. Such a database is repaired by fetching the game archive again.
    std::string MissingGameTable();

    // ---- table access -----------------------------------------------------------------------
    MasterTableStore& GetBaseDAO() { return *store_; }
    // The table's rows converted in order; the first row that does not convert ends the list.
    template <class T>
    std::vector<T> GetEntityList(const std::string& TableName);
    // The record of the row whose id is `Id`; nothing when there is none or it does not convert.
    template <class T>
    std::optional<T> GetEntityData(const std::string& Id, const std::string& TableName);

    VelDataManagerModel& Model() { return model_; }
    const VelDataManagerModel& Model() const { return model_; }
    quill::VersionService& VersionService() { return *version_; }
    const DeliverySettings& Settings() const { return settings_; }

private:
    enum class Phase { Idle, Loading, Done, Failed };

    void Wire();
    void Fail(const std::string& why);
    template <class T>
    static std::vector<T> EntityList(const DataTable& table);  // GetEntityList of rows read
    // One server-time GET for the game clock; `done` gets the status (0 without a reply).
    Routine RequestServerTime(std::string url, double timeoutSeconds, HttpGetDone done);
    void ReleaseServerTimeRequest();  // unhooks the clock's request when it is this one's

    DeliverySettings settings_;
    MasterTableStore* store_ = nullptr;
    VelDataManagerModel model_;
    std::unique_ptr<quill::VersionService> version_;
    std::unique_ptr<VelParseManager> parse_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<HttpClient> timeHttp_;  // the clock's requests, apart from the loads
    std::function<void()> casheData_;

    Phase phase_ = Phase::Idle;
    bool initialized_ = false;
    FailedCallback failedCB_;
    std::string failure_;
    std::vector<std::string> requested_;
};

template <class T>
std::vector<T> VelDataManager::GetEntityList(const std::string& TableName) {
    return EntityList<T>(store_->GetAllData(TableName));
}

template <class T>
std::vector<T> VelDataManager::EntityList(const DataTable& table) {
    std::vector<T> list;
    list.reserve(table.Rows.size());
    for (const DataRow& row : table.Rows) {
        std::optional<T> record = ConvertToEntity<T>(row);
        if (!record) break;
        list.push_back(std::move(*record));
    }
    return list;
}

template <class T>
std::optional<T> VelDataManager::GetEntityData(const std::string& Id, const std::string& TableName) {
    const DataTable table = store_->GetDataById(TableName, Id);
    if (table.Rows.empty()) return std::nullopt;
    return ConvertToEntity<T>(table.Rows.front());
}

}  // namespace quill
