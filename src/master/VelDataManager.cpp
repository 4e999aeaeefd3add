/*
 * Runs the boot load as a routine: the version archive, the game archive if it is needed, then the
 * game tables read back into model_. The download and parse steps return no result; a fault goes
 * to Fail, which sets phase_, and LoadMasterData checks phase_ after each archive before it goes
 * on. Data passes through the store: the parser writes the tables there and the caching reads them
 * back. The game clock's server-time requests have a client of their own, timeHttp_, because each
 * load replaces http_.
 */
#include "master/VelDataManager.h"

#include "common/VelAppVersion.h"
#include "common/VelTimeUtil.h"
#include "master/ServerTimeSync.h"
#include "platform/os/AtomicFile.h"
#include "storage/SaveFileUtility.h"

namespace quill {
namespace {

// The data manager whose client carries the game clock's server-time requests, if any.
const VelDataManager* serverTimeOwner = nullptr;

}  // namespace

std::filesystem::path VelDataManager::PackagedDataFile() {
    return std::filesystem::path(QR_SOURCE_DIR) / "assets" / SaveFileUtility::KeyMaterialFileName;
}

bool VelDataManager::CopyDataFile(const std::filesystem::path& packaged, std::string* error) {
    // The source is read whole before the target is touched, so an unreadable package leaves the
    // older copy in place.
    const std::optional<std::string> bytes = ReadWholeFile(packaged);
    if (!bytes) {
        if (error) *error = packaged.string() + ": cannot be read";
        return false;
    }
    const std::filesystem::path target = SaveFileUtility::KeyMaterialPath();
    if (target.empty()) {
        if (error) *error = "there is no data folder to copy the key material into";
        return false;
    }
    return WriteFileAtomically(target, *bytes, error);
}

VelDataManager::VelDataManager(DeliverySettings settings, MasterTableStore* store, MasterPlayerRecord* player)
    : settings_(std::move(settings)), store_(store) {
    model_.PlayerEntity = player;
    // The settings parameter has been moved from by now, so the address is taken from settings_.
    model_.CloudFrontUrl = settings_.cdnBaseUrl;
    model_.AppVersion = VelAppVersion::GetAppVersion();
    model_.Now = [] { return VelTimeUtil::GetNow(); };
    Wire();
}

// Copies only the wiring. The version row, the master lists, the phase and the failure callback
// start afresh, and Wire gives the copy its own clients and parser. The copy does not take over
// the server-time request until its own Awake.
VelDataManager::VelDataManager(const VelDataManager& other)
    : Component(other), settings_(other.settings_), store_(other.store_), casheData_(other.casheData_) {
    model_.PlayerEntity = other.model_.PlayerEntity;
    model_.CloudFrontUrl = other.model_.CloudFrontUrl;
    model_.AppVersion = other.model_.AppVersion;
    model_.Now = other.model_.Now;
    Wire();
}

VelDataManager::~VelDataManager() { ReleaseServerTimeRequest(); }

void VelDataManager::Awake() {
    // The manager that woke last owns the request. The hook below holds `this`, so it has to be
    // released before the object is gone; OnDestroy and the destructor both do so, and the second
    // release finds nothing to do.
    serverTimeOwner = this;
    ServerTimeSync::SetServerTimeRequest(settings_.serverTimeUrl,
                                      [this](const std::string& url, double timeoutSeconds, HttpGetDone done) {
                                          StartRoutine(*this, RequestServerTime(url, timeoutSeconds, std::move(done)));
                                      });
}

void VelDataManager::OnDestroy() { ReleaseServerTimeRequest(); }

void VelDataManager::ReleaseServerTimeRequest() {
    // If manager A wakes and then B, the hook is B's; when A goes, this check keeps A from
    // unhooking it.
    if (serverTimeOwner != this) return;
    serverTimeOwner = nullptr;
    ServerTimeSync::SetServerTimeRequest("", {});
}

// The arguments are taken by value because the routine outlives the call that started it.
Routine VelDataManager::RequestServerTime(std::string url, double timeoutSeconds, HttpGetDone done) {
    co_await NextFrame();  // the request starts on the next pass of the frame loop
    HttpRequestOptions options;
    // The clock asks for no time-out of its own; the downloads' one keeps a dead server from
    // holding the request forever.
    options.timeoutSeconds = timeoutSeconds > 0 ? timeoutSeconds : settings_.timeOutSeconds;
    options.maxBodyBytes = settings_.maxDownloadBytes;
    // The callback shares ownership of the result slot, so the slot stays valid even if the
    // routine ends before the client lets go of the callback.
    auto finished = std::make_shared<std::optional<HttpResponse>>();
    timeHttp_->Get(url, options, [finished](const HttpResponse& response) { *finished = response; });
    // Polls once before the first check, so a request that finishes at once costs no extra frame.
    for (timeHttp_->Poll(0); !*finished; timeHttp_->Poll(0)) co_await NextFrame();
    const HttpResponse& response = **finished;
    // Only a transport fault becomes status 0; an HTTP error keeps its own status, and the
    // receiver of `done` judges it.
    if (!response.transportOk) {
        done(0, std::string());
        co_return;
    }
    done(static_cast<int>(response.statusCode), std::string(response.body.begin(), response.body.end()));
}

// Reads settings_, store_ and model_, so both constructors call it last.
void VelDataManager::Wire() {
    version_ = std::make_unique<quill::VersionService>(model_);
    parse_ = std::make_unique<VelParseManager>(settings_.scrambleKey, settings_.maxArchiveEntryBytes, store_);
    http_ = std::make_unique<HttpClient>();
    timeHttp_ = std::make_unique<HttpClient>();
}

Routine VelDataManager::LoadMasterData(FailedCallback failedCB) {
    // Abandon whatever is still running: its callbacks must not reach this load.
    http_ = std::make_unique<HttpClient>();
    parse_ = std::make_unique<VelParseManager>(settings_.scrambleKey, settings_.maxArchiveEntryBytes, store_);
    failedCB_ = std::move(failedCB);
    failure_.clear();
    requested_.clear();
    initialized_ = false;
    phase_ = Phase::Loading;
    model_.InitReady();
    co_await GetMasterDataAsync(DownloadTypes::Version);
    // A failed step also returns here normally; phase_ is the only sign that the load must stop.
    if (phase_ != Phase::Loading) co_return;
    // A game table lost to an interrupted store or a damaged file is fetched again, not
    // played empty until the server announces a new version.
    if (version_->ShouldUpdateGameMaster() || !MissingGameTable().empty()) {
        co_await GetMasterDataAsync(DownloadTypes::Game);
        if (phase_ != Phase::Loading) co_return;
    }
    co_await OnCompleteLoadMasterData();
}

RoutineHandle VelDataManager::StartLoadMasterData(FailedCallback failedCB) {
    return StartRoutine(*this, LoadMasterData(std::move(failedCB)));
}

Routine VelDataManager::GetMasterDataAsync(DownloadTypes Type) {
    const std::string url = model_.GetDownloadURL(Type);
    requested_.push_back(url);
    HttpRequestOptions options;
    options.timeoutSeconds = settings_.timeOutSeconds;
    options.maxBodyBytes = settings_.maxDownloadBytes;
    auto finished = std::make_shared<std::optional<HttpResponse>>();
    http_->Get(url, options, [finished](const HttpResponse& response) { *finished = response; });
    for (http_->Poll(0); !*finished; http_->Poll(0)) co_await NextFrame();
    const HttpResponse& response = **finished;
    if (!response.transportOk || response.IsHttpError()) {
        Fail(std::string("network fault: the ") + DownloadTypeName(Type) + " archive could not be downloaded: " +
             (response.transportOk ? "HTTP status " + std::to_string(response.statusCode) : response.error));
        co_return;
    }
    // Moves the response out of the shared slot, so `response` must not be read after this line.
    co_await OnSuccessMasterDataDownload(Type, std::move(**finished));
}

Routine VelDataManager::OnSuccessMasterDataDownload(DownloadTypes Type, HttpResponse response) {
    const std::string archive = std::string("the ") + DownloadTypeName(Type) + " archive";
    // Stricter than the check after the download: a status such as 204 is no HTTP error, yet it
    // brings no archive.
    if (response.statusCode != 200) {
        Fail(archive + " answered HTTP status " + std::to_string(response.statusCode));
        co_return;
    }
    if (response.body.empty()) {
        Fail(archive + " is empty");
        co_return;
    }
    VelParseManager::UnzipData data = parse_->GetUnzipData(response.body);
    if (!data.text) {
        Fail(archive + " cannot be unpacked: " + data.error);
        co_return;
    }
    parse_->StartParseData(
        Type, std::move(*data.text), [this](DownloadTypes parsed) { OnParseEnd(parsed); },
        [this, archive](const std::string& why) { Fail(archive + " was refused: " + why); });
    // The parser's callbacks run inside Tick, so once this loop ends OnParseEnd or Fail has
    // already run and phase_ is up to date for LoadMasterData.
    for (parse_->Tick(); parse_->IsRunning(); parse_->Tick()) co_await NextFrame();
}

// The version archive has to come first: the game branch copies the version number that
// CacheVersionData put into the model. As this runs only after the tables are stored, a refused
// game archive leaves the player's GameVersion unchanged.
void VelDataManager::OnParseEnd(DownloadTypes Type) {
    if (Type == DownloadTypes::Version) {
        if (!CacheVersionData()) Fail("the version archive has no readable \"version_info\" row 1");
        return;
    }
    model_.SetReady(DownloadTypes::Game);
    // Saved with the player's next save.
    if (model_.PlayerEntity) model_.PlayerEntity->GameVersion() = model_.VersionEntity.GameVersion;
}

Routine VelDataManager::OnCompleteLoadMasterData() {
    // A handler replaces the default caching, so it has to call CacheMasterData itself if the
    // lists are to be filled.
    if (casheData_) {
        casheData_();
    } else {
        CacheMasterData();
    }
    // Set one frame before the phase changes, so during that frame IsInitialized and IsLoading are
    // both true.
    initialized_ = true;
    co_await NextFrame();
    phase_ = Phase::Done;
}

bool VelDataManager::CacheVersionData() {
    auto version = GetEntityData<quill::VersionEntity>("1", std::string(quill::VersionEntity::TableName));
    // Replaced even when row 1 is missing; in that case VersionEntity keeps its earlier value.
    model_.ReleasedResourceList = GetEntityList<ReleasedResourceEntity>(std::string(ReleasedResourceEntity::TableName));
    if (!version) return false;
    model_.VersionEntity = std::move(*version);
    return true;
}

namespace {

// Calls `each` with every game list of the model, in the order the lists are cached.
template <class Each>
void ForEachGameList(VelDataManagerModel& model, Each each) {
    // A list added here is both read and filled by CacheMasterData, which walks this order twice
    // and matches tables to lists by position.
    each(model.ParameterList);
    each(model.WordList);
    each(model.SdkIdsList);
    each(model.IAPProductList);
    each(model.PushList);
    each(model.SkinList);
    each(model.BoxCoinList);
    each(model.StageList);
    each(model.StageOrderList);
    each(model.GDPRPartnerLinkList);
    each(model.AssortList);
    each(model.ParkourNpcList);
    each(model.ParkourNpcNameList);
    each(model.ParkourNpcChaseList);
    each(model.ParkourNpcEscapeList);
    each(model.ParkourNpcAppearList);
    each(model.ParkourSeasonList);
    each(model.ParkourTimeList);
    each(model.ParkourGimmickList);
    each(model.ParkourBgList);
    each(model.ABTestList);
    each(model.PowerEnhanceList);
    each(model.IncomeEnhanceList);
    each(model.TenjinEventList);
}

// The callbacks see each list as a reference; the reference is stripped first, so
// std::vector<WordEntity>& gives WordEntity.
template <class List>
using RecordOf = typename std::remove_reference_t<List>::value_type;

// The game tables every game archive carries and without which nothing of the game works (no
// balancing value, no text): one that is missing or empty makes the boot fetch the archive
// again. The other tables may be absent from an environment on purpose.
bool IsRequiredGameTable(const std::string& table) { return table == "parameter" || table == "word"; }

}  // namespace

std::string VelDataManager::MissingGameTable() {
    std::vector<std::string> tables;
    ForEachGameList(model_, [&](auto& list) {
        const std::string table(RecordOf<decltype(list)>::TableName);
        if (IsRequiredGameTable(table)) tables.push_back(table);
    });
    // The counts line up with `tables` by index. No count and a count of 0 both mean missing: with
    // 40 rows in "parameter" and 0 in "word", the loop returns "word".
    const std::vector<std::optional<size_t>> rows = store_->RowCounts(tables);
    for (size_t i = 0; i < tables.size(); ++i) {
        if (!rows[i] || *rows[i] == 0) return tables[i];
    }
    return {};
}

void VelDataManager::CacheMasterData() {
    // Every game table read at once (one connection for the lot), then converted list by list.
    std::vector<std::string> tables;
    ForEachGameList(model_, [&](auto& list) { tables.emplace_back(RecordOf<decltype(list)>::TableName); });
    const std::vector<DataTable> read = store_->GetAllTables(tables);
    size_t next = 0;
    // The second walk takes the tables in the order they were asked for: ParameterList gets
    // read[0], WordList read[1] and so on. Each list is replaced whole, so nothing of an earlier
    // load remains in it.
    ForEachGameList(model_, [&](auto& list) { list = EntityList<RecordOf<decltype(list)>>(read[next++]); });
}

// The phase and the reason are set before the callback runs, so it can already query HasFailed and
// FailureReason.
void VelDataManager::Fail(const std::string& why) {
    phase_ = Phase::Failed;
    failure_ = why;
    // The callback is moved out and the member cleared, as a moved-from std::function need not be
    // empty. A second Fail in the same load then calls nothing.
    const FailedCallback failed = std::move(failedCB_);
    failedCB_ = nullptr;
    if (failed) failed();
}

}  // namespace quill
