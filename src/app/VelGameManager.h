#pragma once
// VelGameManager: the one object that lives for the whole process and owns one instance of every
// service. It runs the start-up settings, triggers the master-data load, builds the services once
// the master data is cached, and saves the player's data when the app goes to the background.
//
//   services    the ServiceSet fields, reached through the Service accessors (common/Service.h)
//   start-up    InitSetting (routine), SetResolution
//   master      LoadMasterDataAsync (routine), CasheData, OnMasterDataLoaded, Reboot
//   time        TimeScale / SetTimeScale
//   background  OnApplicationPause (the window layer reports focus through AppFocus)
//
// States, by the flags: created (all off) -> settings done (isSetting) -> cached (HasMasterCashe:
// services built) -> initialized (IsInitialized, set right after CasheData by the end of the
// master load). Reboot returns it to settings done. VersionService, AnalyticsService,
// GDPRService and PlayerService exist from InitSetting on; the others only from the first
// CasheData. Every service of CasheData is a new instance each time it runs.
//
// The boot scene holds the manager with IsDontDestroy set; a manager in a later scene destroys
// itself and I() keeps returning the first.

#include <functional>
#include <memory>
#include <string>

#include "app/AppWindow.h"
#include "app/IDataManager.h"
#include "common/SceneSingleton.h"
#include "common/Service.h"
#include "master/ParameterService.h"
#include "master/VersionService.h"
#include "master/WordService.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "monetization/FirebaseService.h"
#include "monetization/PushService.h"
#include "platform/routine/Routine.h"
#include "services/ABTestService.h"
#include "services/GDPRService.h"
#include "services/GimmickService.h"
#include "services/PlayerService.h"
#include "services/ReviewService.h"
#include "services/SkinService.h"
#include "services/StageService.h"

namespace quill {

class CreativeEnvironment;

class VelGameManager : public SceneSingleton<VelGameManager>, public ServiceHolder {
    QUILL_COMPONENT(VelGameManager)
public:
    // ---- What the manager works with (set by whoever builds the boot scene) --------------------
    template <class T>
    using Maker = std::function<std::shared_ptr<T>()>;
    struct Collaborators {
        IDataManager* DataManager = nullptr;  // required from InitSetting on; must outlive the manager
        AppWindow* Window = nullptr;          // the desktop window; none when headless
        // How the services of the other subsystems are made. Without a maker the plain class is
        // made where it can be made without arguments; VersionService needs one (it works on the
        // data manager's model).
        Maker<quill::VersionService> MakeVersionService;
        Maker<quill::AnalyticsService> MakeAnalyticsService;
        Maker<quill::GDPRService> MakeGDPRService;
        Maker<quill::AdService> MakeAdService;
        Maker<quill::PushService> MakePushService;
        Maker<quill::FirebaseService> MakeFirebaseService;
    };
    void SetCollaborators(Collaborators collaborators) { with_ = std::move(collaborators); }
    const Collaborators& GetCollaborators() const { return with_; }

    // ---- Services: the ServiceSet fields, reached through the Service accessors ------------------
    // ---- Launch modes: the GameModes fields, set in the scene (all off in normal play) ------------

    // ---- State --------------------------------------------------------------------------------
    bool HasMasterCashe = false;   // the master lists are cached and the services built
    bool IsReboot = false;         // a reload of the master data was requested
    bool IsInMaintenance = false;  // maintenance flag of the server-time reply
    bool IsInitialized = false;    // boot has finished loading and caching master data
    bool HasResolved = false;      // the screen resolution was already set
    bool isSetting = false;        // InitSetting has finished

    Ref<quill::CreativeEnvironment> CreativeEnvironment;  // recording scenes' settings

    // ---- Start-up -----------------------------------------------------------------------------
    // Culture "en-US" (the classic C++ locale), target frame rate GlobalParameter::Fps, the
    // resolution; waits for the key-material copy; tweens start on their own; opens the player
    // database (player row 1); makes VersionService, AnalyticsService, GDPRService and
    // PlayerService; sets isSetting. When the player row cannot be loaded it stops there, with
    // isSetting off and SettingError() saying why.
    Routine InitSetting();
    const std::string& SettingError() const { return settingError_; }
    // Once: the window becomes 0.75 of the screen in each direction (truncated), windowed.
    void SetResolution();

    // ---- Master data --------------------------------------------------------------------------
    // After InitSetting and until initialized: waits for the remote configuration, takes the
    // master environment from it into the player record, then waits for the data manager's load,
    // which ends by OnMasterDataLoaded or by failedCB.
    Routine LoadMasterDataAsync(std::function<void()> failedCB);
    // Once per boot: refresh the app version, cache the player records and the master lists, and
    // build the services anew; then apply the time scale.
    void CasheData();
    // The end of a successful master load: CasheData unless cached, then initialized.
    void OnMasterDataLoaded();
    // Asks for a full reboot: not initialized, not cached, settings done. The caller then loads
    // the "Loading" scene, whose boot runs InitSetting and the master load again.
    void Reboot();

    // ---- Time -----------------------------------------------------------------------------------
    float TimeScale() const { return timeScale_; }
    // Stores the scale; the engine's time scale follows only once the master data is cached.
    void SetTimeScale(float scale);

    // ---- Background -----------------------------------------------------------------------------
    // paused = true: the app goes to the background - reminders rescheduled, all player data
    // saved. false: it comes back - reminders cleared. Nothing before boot has initialized.
    void OnApplicationPause(bool paused);

    void Awake() override;
    void OnDestroy() override;  // forgets the master lists it registered

private:
    IDataManager& Data() const;
    void ApplyTimeScale() const;

    Collaborators with_;
    float timeScale_ = 1.0f;  // _TimeScale
    std::string settingError_;
};

}  // namespace quill
