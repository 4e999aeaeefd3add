/*
 * Drives start-up and owns the services. InitSetting prepares the window, files, player database
 * and first services; LoadMasterDataAsync then fetches the master data, and CasheData rebuilds the
 * services that depend on it before OnMasterDataLoaded marks the manager initialized. The flags
 * isSetting, HasMasterCashe and IsInitialized guard these steps, and Reboot resets them so that
 * the load can run again.
 */
#include "app/VelGameManager.h"

#include "debug/DebugActions.h"

#include <clocale>
#include <locale>
#include <type_traits>
#include <utility>

#include "common/GlobalParameter.h"
#include "common/ProgramError.h"
#include "common/Service.h"
#include "common/VelTimeUtil.h"
#include "master/MasterData.h"
#include "master/ServerTimeSync.h"
#include "master/VelDataManagerModel.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"
#include "services/PlayerReviewRecord.h"
#include "storage/PlayerDataStore.h"

namespace quill {
namespace {

// The maker given from outside wins, then the default constructor, else the result is null; that
// is why several callers test the service before using it. `if constexpr` lets types without a
// default constructor compile.
template <class T>
std::shared_ptr<T> Make(const VelGameManager::Maker<T>& maker) {
    if (maker) return maker();
    if constexpr (std::is_default_constructible_v<T>) return std::make_shared<T>();
    return nullptr;
}

// The review rules get their own view of the player record, kept alive with the service.
std::shared_ptr<ReviewService> MakeReviewService(PlayerDataStore& players, const ParameterService& parameters) {
    auto record = std::make_shared<PlayerReviewRecord>(players);
    auto* service = new ReviewService(*record, parameters);
    // The deleter holds the record, so the record goes only after the service built on it has been
    // deleted.
    return std::shared_ptr<ReviewService>(service, [record](ReviewService* done) { delete done; });
}

// Number and date formatting everywhere follows "en-US": the classic locale, for the C library
// and the C++ streams alike.
void UseEnglishCulture() {
    std::setlocale(LC_ALL, "C");
    // Reaches just the streams created from now on, so it has to run early in start-up.
    std::locale::global(std::locale::classic());
}

// Looks the manager up at each call, so the one registration below still holds after a scene
// brings a new manager.
const ServiceHolder* CurrentManager() { return VelGameManager::I(); }

// Every layer reaches the services through the registry; it finds them on the current manager.
const bool kRegistryKnowsTheManager = (Service::SetHolderLookup(&CurrentManager), true);

}  // namespace

void VelGameManager::Awake() {
    SceneSingleton<VelGameManager>::Awake();
    // The base may just have destroyed this object as a surplus copy; it must do no set-up.
    if (Owner()->IsPendingDestroy()) return;
    // Captures no manager but looks it up when called, so the handler may outlive this object.
    ServerTimeSync::SetMaintenanceHandler([](bool maintenance) {
        if (VelGameManager* manager = VelGameManager::I()) manager->IsInMaintenance = maintenance;
    });
}

void VelGameManager::OnDestroy() {
    if (with_.DataManager != nullptr) ForgetMasterData(&with_.DataManager->Model());
}

IDataManager& VelGameManager::Data() const {
    if (with_.DataManager == nullptr) StopOnMisuse("the game manager was used without a data manager");
    return *with_.DataManager;
}

// ---- Start-up ---------------------------------------------------------------------------------

Routine VelGameManager::InitSetting() {
    IDataManager& data = Data();
    settingError_.clear();
    UseEnglishCulture();
    if (with_.Window != nullptr) with_.Window->SetTargetFrameRate(GlobalParameter::Fps);
    SetResolution();
    co_await data.CopyDataFile();
    // On an error the routine ends with settingError_ filled and before isSetting is set, so on a
    // first start LoadMasterDataAsync does nothing.
    if (const std::string copyError = data.CopyDataFileError(); !copyError.empty()) {
        // An older copy may still lie in the data folder; it is never used in place of the
        // shipped one.
        settingError_ = "the key-material file cannot be copied into the data folder: " + copyError;
        co_return;
    }

    World::Current().System<TweenManager>().SetAutoPlay(true);
    if (data.InitPlayerDAO() != 0 || data.PlayerData() == nullptr) {
        settingError_ = "the player database cannot be opened";
        if (const PlayerDataStore* players = data.PlayerData(); players && !players->LastError().empty())
            settingError_ += ": " + players->LastError();
        co_return;
    }
    // Needed ahead of the master data: LoadMasterDataAsync waits on the analytics service and sets
    // the environment on the player service. CasheData replaces those two later, but keeps the
    // version and data-protection services.
    VersionService = Make(with_.MakeVersionService);
    AnalyticsService = Make(with_.MakeAnalyticsService);
    GDPRService = Make(with_.MakeGDPRService);
    // The list is read when the service asks, as the master data is not loaded yet. The data
    // manager must outlive this callback.
    if (GDPRService) GDPRService->SetPartnerLinkSource([data = &Data()] { return data->Model().GDPRPartnerLinkList; });
    PlayerService = std::make_shared<quill::PlayerService>(*data.PlayerData());
    isSetting = true;
}

void VelGameManager::SetResolution() {
    if (HasResolved) return;
    // Set before the size is known, so a failed query is not tried again. A 1080 x 1920 screen
    // becomes 810 x 1440.
    HasResolved = true;
    int width = 0;
    int height = 0;
    if (with_.Window == nullptr || !with_.Window->GetScreenSize(width, height)) return;
    with_.Window->SetResolution(static_cast<int>(width * 0.75f), static_cast<int>(height * 0.75f), false);
}

// ---- Master data ------------------------------------------------------------------------------

Routine VelGameManager::LoadMasterDataAsync(std::function<void()> failedCB) {
    // Returns without calling failedCB when the settings are not done or the data is already in.
    if (!isSetting || IsInitialized) co_return;
    co_await AnalyticsService->RemoteConfigsReady();
    // The debug menu's master page chooses the environment of the reboot it triggers, once.
    PlayerService->SetMasterEnv(DebugMenu::TakeMasterEnvForBoot(PlayerService->RemoteMasterEnv()));
    co_await Data().LoadMasterData(std::move(failedCB));
}

void VelGameManager::CasheData() {
    if (HasMasterCashe) return;
    IDataManager& data = Data();
    if (VersionService) VersionService->RefreshAppVersion();
    data.CachePlayerData();
    // The lists must be filled before the services below are built on them.
    data.CacheMasterData();

    PlayerDataStore* players = data.PlayerData();
    if (players == nullptr) StopOnMisuse("the master data was cached before the player database was opened");
    VelDataManagerModel& master = data.Model();
    UseMasterData(&master);
    PlayerService = std::make_shared<quill::PlayerService>(*players);
    // Comes before the review and experiment services, which are handed a reference to it.
    ParameterService = std::make_shared<quill::ParameterService>(master.ParameterList);
    WordService = std::make_shared<quill::WordService>(master.WordList);
    AdService = Make(with_.MakeAdService);
    AnalyticsService = Make(with_.MakeAnalyticsService);
    ReviewService = MakeReviewService(*players, *ParameterService);
    PushService = Make(with_.MakePushService);
    SkinService = std::make_shared<quill::SkinService>(master, *players);
    GimmickService = std::make_shared<quill::GimmickService>(master, *players);
    StageService = std::make_shared<quill::StageService>(master);
    // The stage number is asked for through the registry at each call, so the player service held
    // at that moment answers.
    ABTestService = std::make_shared<quill::ABTestService>(master.ABTestList, *ParameterService,
                                                           [] { return Service::Player().CurrentStageNum(); });
    FirebaseService = Make(with_.MakeFirebaseService);

    HasMasterCashe = true;
    IsReboot = false;
    IsInMaintenance = false;
    // Brings in a scale that SetTimeScale could only store before the caching.
    ApplyTimeScale();
}

void VelGameManager::OnMasterDataLoaded() {
    if (!HasMasterCashe) CasheData();
    IsInitialized = true;
}

// Clearing both flags reopens LoadMasterDataAsync and CasheData, and isSetting stays true so that
// InitSetting need not run again. The old services remain held until CasheData replaces them.
void VelGameManager::Reboot() {
    IsInitialized = false;
    HasMasterCashe = false;
    IsReboot = true;
    isSetting = true;
}

// ---- Time ---------------------------------------------------------------------------------------

void VelGameManager::SetTimeScale(float scale) {
    timeScale_ = scale;
    if (HasMasterCashe) ApplyTimeScale();
}

void VelGameManager::ApplyTimeScale() const {
    if (World::HasCurrent()) Time::SetTimeScale(timeScale_);
}

// ---- Background -----------------------------------------------------------------------------------

void VelGameManager::OnApplicationPause(bool paused) {
    if (!IsInitialized) return;
    // Reminders are deleted on leaving as well as on coming back; on leaving they are then set
    // afresh, so old ones do not pile up.
    if (PushService) PushService->DeleteLocalPush();
    PlayerDataStore* players = with_.DataManager != nullptr ? with_.DataManager->PlayerData() : nullptr;
    if (players == nullptr) return;
    if (!paused) return;  // coming back: nothing further
    if (PushService) PushService->SetLocalPush();
    players->SavePlayerData();
}

}  // namespace quill
