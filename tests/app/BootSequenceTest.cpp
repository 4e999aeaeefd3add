/*
 * Runs the boot from the scene "Loading" to the scene "InGame", or to the point where it stops,
 * and checks what the player has been given by then. A test sets up `master` and `offline`, calls
 * Launch, then steps frames with StepUntil while the boot writes its progress into `status`. The
 * save folder outlives a launch, so a second Launch in the same test plays the next start of the
 * same player. Popups are answered by clicking their real buttons.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/AppUrl.h"
#include "app/Application.h"
#include "app/BootScene.h"
#include "screens/consent/ConfirmationOfTermsPopup.h"
#include "screens/consent/GDPRConfigPopup.h"
#include "common/GlobalSceneName.h"
#include "app/LoadingPresenter.h"
#include "master/VersionService.h"
#include "platform/os/AppVersion.h"
#include "screens/CommonPopup.h"
#include "support/GameTestSupport.h"

namespace quill {
namespace {

using test::kFrame;

// Launches of the game on one data folder: each launch is a new world whose scene "Loading"
// is built as the program builds it, over the tests' data manager.
class BootSequence : public test::StorageTest {
protected:
    // The quit flag and the URL handler are static and would carry over from an earlier test, so
    // both are set here. The handler records addresses and opens nothing.
    void SetUp() override {
        StorageTest::SetUp();
        RegisterBootResources();
        Application::ResetQuit();
        AppUrl::SetHandler([this](const std::string& url) {
            opened.push_back(url);
            return OpenResult::Success(Done{});
        });
        master.ParameterList = {test::Param("default_skin_id", 5.7f), test::Param("default_item_id", 9),
                                test::Param("default_key_count", 3)};
        master.ParkourGimmickList = {test::Gimmick(1, true), test::Gimmick(2, false), test::Gimmick(3, true)};
    }
    // The world goes before the data manager, because the loading scene was given a pointer to it.
    // The URL handler captures this fixture and has to be gone before the fixture is.
    void TearDown() override {
        world.reset();
        data.reset();
        AppUrl::SetHandler(nullptr);
        StorageTest::TearDown();
    }

    // A new launch: a new process as far as the game can tell.
    void Launch(const std::string& timeZone) {
        world.reset();
        data.reset();
        data.emplace();
        data->model = master;
        data->failLoad = offline;
        world.emplace();
        world->RegisterScene(GlobalSceneName::InGame, [] { SceneObject::Create("InGameRoot"); });
        status = BootStatus{};
        BootSceneSetup setup;
        setup.collaborators.DataManager = &*data;
        // The zone is faked through the service's time zone source, so the result does not depend
        // on the machine. The string is captured by value because `timeZone` is a reference to the
        // caller's argument.
        setup.collaborators.MakeGDPRService = [timeZone] {
            return std::make_shared<GDPRService>([timeZone] { return timeZone; });
        };
        setup.collaborators.MakeVersionService = [this] { return std::make_shared<VersionService>(data->model); };
        setup.status = &status;
        RegisterLoadingScene(*world, setup);
        world->LoadSceneNow(GlobalSceneName::Loading);
    }

    // Steps frames until `done` holds (at most `frames`); false when it never did.
    template <class F>
    bool StepUntil(F done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            world->Step(kFrame);
            // Sampled while the boot is running only, so what the bar shows after the end does not
            // count towards the maximum.
            if (Slider* bar = Bar(); bar != nullptr && status.state == BootStatus::State::Running)
                highestBar = std::max(highestBar, bar->Value());
        }
        return done();
    }
    bool Finished() const { return status.state == BootStatus::State::Finished; }
    template <class T>
    T* Open() const {
        const auto found = world->FindObjectsOfType<T>();
        return found.empty() ? nullptr : found.back();
    }
    // Null once the presenter is gone, as after the change to the game scene.
    Slider* Bar() const {
        const auto* presenter = world->FindObjectOfType<LoadingPresenter>();
        return presenter != nullptr ? presenter->progressBar_.Get() : nullptr;
    }
    // Refers into the current data manager; Launch destroys that, so fetch the player anew
    // afterwards.
    PlayerEntity& Player() { return data->players->PlayerEntity->Value(); }
    // A set, so that tests can compare the ids without regard to the order of the rows.
    std::set<int32_t> OwnedSkins() {
        std::set<int32_t> ids;
        for (const PlayerSkinEntity& skin : data->players->PlayerSkinList->Value()) ids.insert(skin.SkinId);
        return ids;
    }
    std::set<int32_t> OwnedGimmicks() {
        std::set<int32_t> ids;
        for (const PlayerGimmickEntity& gimmick : data->players->PlayerGimmickList->Value()) ids.insert(gimmick.GimmickId);
        return ids;
    }
    // The toggle comes first because the yes button takes no click until everything is agreed to.
    // A failed ASSERT leaves this helper only; the calling test goes on.
    void AcceptTerms() {
        auto* terms = Open<ConfirmationOfTermsPopup>();
        ASSERT_NE(terms, nullptr);
        StepUntil([] { return false; }, 10);
        terms->agreeAllToggle_->Click();
        ASSERT_TRUE(terms->yesBtn_->Click());
    }

    VelDataManagerModel master;                  // the master lists of every launch
    bool offline = false;
    // Optional, so that Launch can destroy and rebuild both in place. `world` is declared after
    // `data` and is therefore also destroyed before it.
    std::optional<test::TestDataManager> data;
    std::optional<World> world;
    BootStatus status;
    float highestBar = 0;
    std::vector<std::string> opened;
};

// Skin 5 comes from the parameter 5.7 and 9 from the default item; 0 is owned although no
// parameter names it. Gimmick 2 is the one whose flag is false in the master list, so it must be
// missing.
TEST_F(BootSequence, AFirstLaunchOutsideTheZonesReachesTheGameWithTheDefaults) {
    Launch("Asia/Tokyo");
    bool popupSeen = false;
    ASSERT_TRUE(StepUntil([&] {
        // Looked at before every frame, so a popup that opened and closed again along the way is
        // caught too.
        popupSeen = popupSeen || !world->FindObjectsOfType<BasePopup>().empty();
        return Finished();
    }));
    // One frame more, as the scene change may still be pending when the status turns to Finished.
    world->Step(kFrame);
    EXPECT_FALSE(popupSeen);
    EXPECT_EQ(world->ActiveScene(), GlobalSceneName::InGame);
    EXPECT_EQ(OwnedSkins(), (std::set<int32_t>{0, 5, 9}));
    EXPECT_EQ(Player().PlayerSkinId, 5) << "\"default_skin_id\" truncated";
    EXPECT_EQ(Player().PlayerItemId, 9);
    EXPECT_TRUE(OwnedGimmicks().count(1) && OwnedGimmicks().count(3));
    EXPECT_FALSE(OwnedGimmicks().count(2));
    EXPECT_EQ(Player().Key, 3);
    EXPECT_EQ(Player().PowerEnhanceLevel, 1);
    EXPECT_EQ(Player().IncomeEnhanceLevel, 1);
    EXPECT_GT(Player().GameStartedAt, 0);
    EXPECT_FALSE(Player().IsAgreeServiceTerms);
    // The small margin allows for float rounding.
    EXPECT_LE(highestBar, LoadingPresenter::kBarHold + 1e-5f);
    EXPECT_NE(VelGameManager::I(), nullptr) << "the game manager survives the scene change";
}

TEST_F(BootSequence, InTheZonesTheTermsComeBeforeTheDownloadAndTheSharingAfterTheDefaults) {
    Launch("Europe/Paris");
    ASSERT_TRUE(StepUntil([&] { return Open<ConfirmationOfTermsPopup>() != nullptr; }));
    EXPECT_EQ(data->loads, 0) << "no download before the terms are accepted";
    // A further 60 frames with the popup left open: a download that merely started late would show
    // up here.
    StepUntil([] { return false; }, 60);
    EXPECT_EQ(data->loads, 0);
    AcceptTerms();
    EXPECT_TRUE(Player().IsAgreeServiceTerms);

    // At this point the download has run once and the skins are granted, yet the boot is still
    // waiting for the answer.
    ASSERT_TRUE(StepUntil([&] { return Open<GDPRConfigPopup>() != nullptr; }));
    EXPECT_EQ(data->loads, 1);
    EXPECT_EQ(OwnedSkins(), (std::set<int32_t>{0, 5, 9})) << "the defaults come first";
    EXPECT_FALSE(Finished());
    auto* sharing = Open<GDPRConfigPopup>();
    StepUntil([] { return false; }, 10);
    ASSERT_TRUE(sharing->yesBtn_->Click());
    ASSERT_TRUE(StepUntil([&] { return Finished(); }));
    EXPECT_EQ(Player().Key, 3) << "the keys after the sharing popup";

    // Same folder, so the accepted terms and the sharing choice are read back from the save.
    Launch("Europe/Paris");
    bool popupSeen = false;
    ASSERT_TRUE(StepUntil([&] {
        popupSeen = popupSeen || !world->FindObjectsOfType<BasePopup>().empty();
        return Finished();
    }));
    EXPECT_FALSE(popupSeen) << "neither popup comes back once accepted";
}

TEST_F(BootSequence, APlayerWhoTurnedSharingOffIsAskedAgainAtTheNextStart) {
    Launch("Europe/Paris");
    ASSERT_TRUE(StepUntil([&] { return Open<ConfirmationOfTermsPopup>() != nullptr; }));
    AcceptTerms();
    ASSERT_TRUE(StepUntil([&] { return Open<GDPRConfigPopup>() != nullptr; }));
    StepUntil([] { return false; }, 10);
    Open<GDPRConfigPopup>()->yesBtn_->Click();
    ASSERT_TRUE(StepUntil([&] { return Finished(); }));
    Player().IsShareMyData = false;
    // Without saving, the change would be lost, since the next Launch drops the data manager.
    data->players->SavePlayerEntity();

    Launch("Europe/Paris");
    // Waiting for either outcome ends the loop quickly if the popup is skipped; the next line then
    // tells the two apart.
    ASSERT_TRUE(StepUntil([&] { return Open<GDPRConfigPopup>() != nullptr || Finished(); }));
    EXPECT_NE(Open<GDPRConfigPopup>(), nullptr);
    EXPECT_EQ(Open<ConfirmationOfTermsPopup>(), nullptr);
}

// A failed load has to block the boot before anything is granted: no start time, no keys, no
// services.
TEST_F(BootSequence, NoNetworkGivesTheOfflinePopupAndNothingElse) {
    offline = true;
    Launch("Asia/Tokyo");
    ASSERT_TRUE(StepUntil([&] { return status.state != BootStatus::State::Running; }));
    EXPECT_EQ(status.state, BootStatus::State::Blocked);
    EXPECT_EQ(status.title, "Error");
    EXPECT_EQ(status.text, "Network is unstable...");
    // Another 300 frames give a second popup or a late scene change time to appear before the
    // counts are checked.
    StepUntil([] { return false; }, 300);
    auto* popup = Open<CommonPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Title(), "Error");
    EXPECT_EQ(popup->Description(), "Network is unstable...");
    EXPECT_EQ(world->FindObjectsOfType<BasePopup>().size(), 1u);
    EXPECT_EQ(world->ActiveScene(), GlobalSceneName::Loading);
    EXPECT_EQ(Player().GameStartedAt, 0);
    EXPECT_EQ(Player().Key, 0);
    EXPECT_EQ(data->masterCaches, 0) << "no service was built";
    // Checked before the click, so the quit below can only come from the button.
    EXPECT_FALSE(Application::IsQuitRequested());
    ASSERT_TRUE(popup->yesBtn_->Click());
    EXPECT_TRUE(Application::IsQuitRequested()) << "its button quits the game";
}

// The minimum of 99.0.0 lies above the app's own version, which is what triggers the block. The
// network is fine here, so this is a different way into the same Blocked state as the offline
// case.
TEST_F(BootSequence, AnAppBelowTheMinimumVersionGetsTheForcedUpdatePopup) {
    master.AppVersion = AppVersionName();
    master.VersionEntity.MinVersionAndroid = "99.0.0";
    master.VersionEntity.ForceUpdateLinkAndroid = "https://store.example.com/quillrun";
    Launch("Asia/Tokyo");
    ASSERT_TRUE(StepUntil([&] { return status.state != BootStatus::State::Running; }));
    EXPECT_EQ(status.state, BootStatus::State::Blocked);
    EXPECT_EQ(status.title, "Notice");
    EXPECT_EQ(status.text, "Please update to the latest version from the store");
    StepUntil([] { return false; }, 60);
    auto* popup = Open<CommonPopup>();
    ASSERT_NE(popup, nullptr);
    popup->yesBtn_->Click();
    StepUntil([] { return false; }, 30);
    // Comparing the whole list also proves that one click opens the page just once.
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/quillrun"});
    EXPECT_NE(Open<CommonPopup>(), nullptr) << "the popup stays";
    EXPECT_EQ(Player().GameStartedAt, 0) << "the boot does not go on";
    EXPECT_EQ(world->ActiveScene(), GlobalSceneName::Loading);
}

// Three starts on one save: 1 key on the first stage goes back to 3, while 1 key on stage 2 stays
// 1.
TEST_F(BootSequence, EveryStartOnStageOneSetsTheKeysBackToTheDefault) {
    Launch("Asia/Tokyo");
    ASSERT_TRUE(StepUntil([&] { return Finished(); }));
    Player().Key = 1;
    data->players->SavePlayerEntity();
    Launch("Asia/Tokyo");
    ASSERT_TRUE(StepUntil([&] { return Finished(); }));
    EXPECT_EQ(Player().Key, 3);

    Player().Key = 1;
    Player().CurrentStageNum = 2;
    data->players->SavePlayerEntity();
    Launch("Asia/Tokyo");
    ASSERT_TRUE(StepUntil([&] { return Finished(); }));
    EXPECT_EQ(Player().Key, 1) << "later stages keep the player's keys";
    EXPECT_EQ(OwnedSkins(), (std::set<int32_t>{0, 5, 9})) << "defaults only once";
}

// The file is removed after SetUp and before the launch, so the player database cannot be opened.
// The state is Failed and not Blocked, and the step number shows that nothing later ran.
TEST_F(BootSequence, WithoutKeyMaterialTheBootStopsAtItsFirstStep) {
    std::filesystem::remove(folder_ / SaveFileUtility::KeyMaterialFileName);
    Launch("Asia/Tokyo");
    ASSERT_TRUE(StepUntil([&] { return status.state != BootStatus::State::Running; }));
    EXPECT_EQ(status.state, BootStatus::State::Failed);
    EXPECT_EQ(status.step, 1);
    EXPECT_NE(status.error.find("player database"), std::string::npos) << status.error;
}

}  // namespace
}  // namespace quill
