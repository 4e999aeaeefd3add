#pragma once
// A booted game for tests of the game manager and the services: a data folder with key material,
// a world, the boot scene's game manager, and a data manager over the real player database whose
// master lists the test fills before the master load.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/IDataManager.h"
#include "common/Service.h"
#include "common/VelResource.h"
#include "app/VelGameManager.h"
#include "master/VelDataManagerModel.h"
#include "platform/core/World.h"
#include "platform/routine/Routine.h"
#include "storage/PlayerDataStore.h"
#include "storage/StorageTestSupport.h"

namespace quill::test {

inline constexpr float kFrame = 1.0f / 30.0f;

// The data manager of the tests: the real player database; master lists set by the test; a
// master load that takes `loadFrames` frames and then succeeds or fails.
class TestDataManager : public IDataManager {
public:
    VelDataManagerModel model;
    std::optional<PlayerDataStore> players;  // exists from InitPlayerDAO on
    int loadFrames = 2;
    bool failLoad = false;
    int copies = 0, loads = 0, playerCaches = 0, masterCaches = 0;
    std::string copyError;  // what the key-material copy reports (empty: it succeeded)

    Routine CopyDataFile() override {
        ++copies;
        co_await NextFrame();
    }
    std::string CopyDataFileError() const override { return copyError; }
    int InitPlayerDAO() override {
        players.emplace();
        return players->InitPlayerDAO();
    }
    Routine LoadMasterData(std::function<void()> failedCB) override {
        ++loads;
        for (int i = 0; i < loadFrames; ++i) co_await NextFrame();
        if (failLoad) {
            if (failedCB) failedCB();
            co_return;
        }
        VelGameManager::I()->OnMasterDataLoaded();
        co_await NextFrame();
    }
    void CachePlayerData() override {
        ++playerCaches;
        players->CachePlayerData();
    }
    void CacheMasterData() override { ++masterCaches; }
    PlayerDataStore* PlayerData() override { return players ? &*players : nullptr; }
    VelDataManagerModel& Model() override { return model; }
};

// Analytics whose remote configuration is ready after `readyFrames` frames and answers from
// `remote`; records the enhancement events.
class TestAnalytics : public AnalyticsService {
public:
    std::map<std::string, std::string> remote;
    int readyFrames = 0;
    std::vector<std::string> events;

    void SendPowerEnhanceEvent(int32_t orderId) override { events.push_back("PowerEnhance:" + std::to_string(orderId)); }
    void SendIncomeEnhanceEvent(int32_t orderId) override { events.push_back("IncomeEnhance:" + std::to_string(orderId)); }
    Routine RemoteConfigsReady() override {
        for (int i = 0; i < readyFrames; ++i) co_await NextFrame();
    }
    std::string GetRemoteConfigValue(const std::string& key, const std::string& defaultValue) override {
        const auto it = remote.find(key);
        return it == remote.end() ? defaultValue : it->second;
    }
};

// Reminders that write what was asked of them into a shared log.
class TestPush : public PushService {
public:
    explicit TestPush(std::vector<std::string>& log) : log_(log) {}
    void DeleteLocalPush() override { log_.push_back("DeleteLocalPush"); }
    void SetLocalPush() override { log_.push_back("SetLocalPush"); }

private:
    std::vector<std::string>& log_;
};

// ---- Master rows ------------------------------------------------------------------------------
inline ParameterEntity Param(const std::string& keyword, float number) {
    ParameterEntity row;
    row.Keyword = keyword;
    row.Number = number;
    return row;
}
inline ParkourStageEntity Course(int32_t id, std::string version = "") {
    ParkourStageEntity row;
    row.Id = id;
    row.TemplateName = "Stage" + std::to_string(id);
    row.VersionAndroid = std::move(version);
    return row;
}
inline StageOrderEntity Order(int32_t id, int32_t stageId) {
    StageOrderEntity row;
    row.Id = id;
    row.StageId = stageId;
    row.Coin = 100 + id;
    row.NormalSkinParameter = 10;
    row.ItemParameter = 20;
    row.SkillParam = 30;
    row.LimitTime = 60 + id;
    return row;
}
inline ParkourSeasonEntity Season(int32_t id, int32_t count, int32_t gimmickId = 0) {
    ParkourSeasonEntity row;
    row.Id = id;
    row.SeasonCount = count;
    row.GimmickId = gimmickId;
    return row;
}
inline ParkourGimmickEntity Gimmick(int32_t id, bool isDefault = false, std::string version = "") {
    ParkourGimmickEntity row;
    row.Id = id;
    row.GimmickName = "Gimmick" + std::to_string(id);
    row.IsDefault = isDefault;
    row.VersionAndroid = std::move(version);
    return row;
}
inline SkinEntity Skin(int32_t id, SkinType type, int32_t releaseOrder, int32_t sortOrder = 0, std::string version = "") {
    SkinEntity row;
    row.Id = id;
    row.Name = "skin" + std::to_string(id);
    row.SkinType = type;
    row.ReleaseOrder = releaseOrder;
    row.SortOrder = sortOrder;
    row.VersionAndroid = std::move(version);
    return row;
}

// A data folder, a world and the boot scene's game manager (IsDontDestroy set).
class GameTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        world.emplace();
        manager = MakeManager();
    }
    void TearDown() override {
        world.reset();
        // The built-in templates a test registered are its own: the next test starts without them.
        VelResource::Registry().ForgetRegistered();
        StorageTest::TearDown();
    }

    // A game manager placed like the one of a scene: fields set before it wakes.
    VelGameManager* MakeManager() {
        std::shared_ptr<SceneObject> scene = SceneObject::CreateTemplate("GameManager");
        VelGameManager* prototype = scene->AddComponent<VelGameManager>();
        prototype->IsDontDestroy = true;
        VelGameManager::Collaborators with;
        with.DataManager = &data;
        with.MakeAnalyticsService = [this] {
            auto made = std::make_shared<TestAnalytics>();
            made->remote = remote;
            analytics = made.get();
            return made;
        };
        with.MakePushService = [this] { return std::make_shared<TestPush>(log); };
        with.MakeVersionService = [this] { return std::make_shared<VersionService>(data.model); };
        prototype->SetCollaborators(with);
        return world->Instantiate(*scene)->GetComponent<VelGameManager>();
    }

    // Runs a routine of the manager to its end (at most `frames` frames).
    void Run(Routine routine, int frames = 20) {
        const RoutineHandle handle = StartRoutine(*manager, std::move(routine));
        for (int i = 0; i < frames && handle.IsRunning(); ++i) world->Step(kFrame);
        ASSERT_FALSE(handle.IsRunning()) << "the routine did not end within " << frames << " frames";
    }

    // The boot's part of the manager: settings, then the master load.
    void Boot() {
        Run(manager->InitSetting());
        ASSERT_TRUE(manager->isSetting) << manager->SettingError();
        Run(manager->LoadMasterDataAsync([this] { log.push_back("failed"); }));
        ASSERT_TRUE(manager->IsInitialized);
    }

    // The player record as it is in memory.
    PlayerEntity& Player() { return data.players->PlayerEntity->Value(); }

    TestDataManager data;
    std::map<std::string, std::string> remote;  // the remote configuration of the analytics made
    TestAnalytics* analytics = nullptr;         // the analytics service made last
    std::vector<std::string> log;               // reminders and failures, in order
    std::optional<World> world;
    VelGameManager* manager = nullptr;
};

}  // namespace quill::test
