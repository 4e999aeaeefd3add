/*
 * Runs one complete master data load outside the game and reports how it went. It builds a private
 * world with a single data manager, steps that world until the manager stops loading or the time
 * is up, then saves the player record and counts the cached rows. A failure returns early with its
 * reason in `error`; `ok` is set only after the save has succeeded.
 */
#include "master/MasterLoadRun.h"

#include <chrono>
#include <thread>

#include "common/GlobalParameter.h"
#include "master/VelDataManager.h"
#include "platform/core/World.h"

namespace quill {

MasterLoadRun RunMasterLoad(const DeliverySettings& settings, const std::string& baseUrl, MasterTableStore& store,
                            MasterPlayerRecord& player, double maxSeconds) {
    // Lives only for this call, so the results are copied into `run` before it goes.
    World world;
    DeliverySettings used = settings;
    // A copy, since the caller's settings are const and only the base address differs.
    used.cdnBaseUrl = baseUrl;
    auto* manager = SceneObject::Create("DataManager")->AddComponent<VelDataManager>(used, &store, &player);
    MasterLoadRun run;
    manager->StartLoadMasterData(nullptr);
    // The steady clock does not jump when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (manager->IsLoading()) {
        // Checked between frames, so a slow step can overrun the limit by its own length.
        if (std::chrono::steady_clock::now() > deadline) {
            run.error = "the master data load did not finish in time";
            return run;
        }
        world.Step(GlobalParameter::FrameTime);
        // Frames wait for the network here; nothing else runs in this world.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Taken before the check below, so a failed load still reports how many addresses it
    // requested.
    run.archives = manager->RequestedUrls().size();
    if (!manager->IsInitialized()) {
        run.error = manager->FailureReason();
        return run;
    }
    // What the boot does after the load: keep this start's app version, save the player row
    // (with the game version the load reached).
    manager->VersionService().RefreshAppVersion();
    // Comes after the version refresh, so the save follows that change; 0 means success.
    if (player.SavePlayerEntity() != 0) {
        run.error = "the player record could not be saved";
        return run;
    }
    const VelDataManagerModel& m = manager->Model();
    run.ok = true;
    run.gameVersion = m.VersionEntity.GameVersion;
    // Sums the sizes of the model's lists; the single version record is not counted. A list added
    // to the model has to be added here too.
    run.cachedRows = m.ParameterList.size() + m.WordList.size() + m.SdkIdsList.size() + m.IAPProductList.size() +
                     m.PushList.size() + m.SkinList.size() + m.BoxCoinList.size() + m.StageList.size() +
                     m.StageOrderList.size() + m.GDPRPartnerLinkList.size() + m.AssortList.size() +
                     m.ParkourNpcList.size() + m.ParkourNpcNameList.size() + m.ParkourNpcChaseList.size() +
                     m.ParkourNpcEscapeList.size() + m.ParkourNpcAppearList.size() + m.ParkourSeasonList.size() +
                     m.ParkourTimeList.size() + m.ParkourGimmickList.size() + m.ParkourBgList.size() +
                     m.ABTestList.size() + m.PowerEnhanceList.size() + m.IncomeEnhanceList.size() +
                     m.TenjinEventList.size();
    return run;
}

}  // namespace quill
