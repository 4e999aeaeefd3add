#include "app/GameProgram.h"

#include "bot/ConsentBot.h"
#include "common/GlobalParameter.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "app/Application.h"
#include "app/BootScene.h"
#include "app/GameDataManager.h"
#include "common/GlobalSceneName.h"
#include "common/GlobalWord.h"
#include "common/Service.h"
#include "bot/InputScript.h"
#include "app/VelGameManager.h"
#include "master/BaseDaoMasterTableStore.h"
#include "master/DeliverySettings.h"
#include "master/MasterSource.h"
#include "master/VelDataManager.h"
#include "monetization/AdService.h"
#include "monetization/AnalyticsService.h"
#include "monetization/FirebaseService.h"
#include "monetization/PushService.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/os/AppFolders.h"
#include "platform/os/AtomicFile.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/AppAnalyticsSdk.h"
#include "platform/sdk/AttributionSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/sdk/SdkSettings.h"
#include "screens/skin/SkinScene.h"
#include "services/PlayerService.h"
#include "debug/DebugActions.h"
#include "debug/DebugPresenter.h"
#include "platform/sdk/CrashReporter.h"
#include "debug/DebugService.h"
#include "app/InGameRun.h"
#include "creative/CreativeScene.h"
#include "services/StageService.h"
#include "platform/os/ExitStatus.h"

namespace quill {
namespace {

// Analytics whose remote master environment is the one given on the command line.
class FixedEnvAnalytics final : public AnalyticsService {
public:
    FixedEnvAnalytics(Links links, std::string env) : AnalyticsService(std::move(links)), env_(std::move(env)) {}
    std::string GetRemoteConfigValue(const std::string& key, const std::string& defaultValue) override {
        if (key == "masterEnv") return env_;
        return AnalyticsService::GetRemoteConfigValue(key, defaultValue);
    }

private:
    std::string env_;
};

VelGameManager& Manager() { return *VelGameManager::I(); }

// The analytics service answers every device with a remote configuration, empty while no
// A/B test runs. This build's stand-in reads it from the data folder, so the first start puts
// the empty one there (a designer edits it to try remote values); without it every boot would
// wait out the configuration's time bound as a device without network does.
bool EnsureRemoteConfiguration(std::string& error) {
    std::filesystem::path file = SdkSettings::Current().analytics.remoteConfigFile;
    if (file.is_relative()) file = AppFolders::DataDir() / file;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) return true;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (WriteFileAtomically(file, "{\"configs\": {}}\n", &error)) return true;
    error = "the remote configuration " + file.string() + " cannot be written: " + error;
    return false;
}

}  // namespace

// What outlives the scenes, in the order it must be made (and the reverse it must go).
struct GameProgram::Parts {
    DeliverySettings delivery;
    MasterSource source;
    BaseDaoMasterTableStore store;
    GameDataManager data;
};

GameProgram::GameProgram(LaunchOptions options) : options_(std::move(options)) {}

GameProgram::~GameProgram() = default;

bool GameProgram::Prepare(const std::filesystem::path& packedMasterDir) {
    // Off-screen and headless runs play their sounds silently: no sound card is asked for (and
    // none complains on stderr). A driver named in the environment still wins.
    const bool offScreen = !options_.screenshot.empty() || !options_.recordVideo.empty() || !options_.recordFrames.empty();
    if (options_.headless || offScreen) setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!options_.report.empty() && options_.report != "-") {
        report_.open(options_.report, std::ios::app);
        if (!report_) {
            error_ = "the report file " + options_.report + " cannot be written";
            return false;
        }
    }
    if (!options_.input.empty()) {
        InputScriptRead script = LoadInputScript(options_.input);
        if (!script.script) {
            error_ = script.error;
            return false;
        }
        script_ = std::make_shared<const InputScript>(std::move(*script.script));
    }
    const DeliverySettingsRead read = LoadDeliverySettings(DefaultDeliverySettingsPath());
    if (!read.value) {
        error_ = read.error;
        return false;
    }
    if (!options_.config.empty()) {
        std::string why;
        const std::optional<SdkSettings> sdk = SdkSettings::LoadFile(options_.config, &why);
        if (!sdk) {
            error_ = options_.config + ": " + why;
            return false;
        }
        SdkSettings::Use(*sdk);
    } else if (options_.headless && !std::filesystem::exists(AppFolders::DataDir() / SdkSettings::kFileName)) {
        // Nobody is there to close a full-screen ad: unattended runs have their ads close
        // themselves after their duration.
        SdkSettings unattended = SdkSettings::Current();
        unattended.ads.interstitial.close = AdCloseMode::Auto;
        unattended.ads.rewarded.close = AdCloseMode::Auto;
        SdkSettings::Use(unattended);
    }
    if (!EnsureRemoteConfiguration(error_)) return false;
    auto parts = std::make_unique<Parts>();
    parts->delivery = *read.value;
    parts->source = OpenMasterSource(options_.cdnUrl, options_.cdnDir, packedMasterDir, parts->delivery);
    if (!parts->source.ok()) {
        error_ = parts->source.error;
        return false;
    }
    parts->delivery.cdnBaseUrl = parts->source.baseUrl;
    parts_ = std::move(parts);
    return true;
}

const std::string& GameProgram::MasterBaseUrl() const {
    static const std::string none;
    return parts_ ? parts_->source.baseUrl : none;
}

void GameProgram::BuildWorld(AppWindow* window) {
    World& world = World::Current();
    Parts& parts = *parts_;
    RegisterBootResources();

    BootSceneSetup setup;
    setup.status = &status_;
    setup.modes.IsCreativeMode = options_.creative;
    setup.modes.IsDestroyAllDoctorWhenCatch = options_.creative;
    setup.modes.IsControlDoctor = options_.controlDoctor;
    VelGameManager::Collaborators& with = setup.collaborators;
    with.DataManager = &parts.data;
    with.Window = window;
    with.MakeVersionService = parts.data.VersionServiceMaker();
    with.MakeAnalyticsService = [&parts, env = options_.env] {
        World& w = World::Current();
        const VelGameManager* game = VelGameManager::I();
        AnalyticsService::Links links;
        links.Sdk = &w.System<GameAnalyticsSdk>();
        links.AdSdk = &w.System<AdMediationSdk>();
        links.Attribution = &w.System<AttributionSdk>();
        links.Players = parts.data.PlayerData();
        links.Param = game != nullptr ? game->ParameterService.get() : nullptr;
        // The caching makes this service after the master lists are cached but before it marks
        // itself cached, so the list is taken whenever there is one.
        links.TenjinEvents = parts.data.Model().TenjinEventList;
        links.TenjinApiKey = GlobalWord::TENJIN_API_KEY();
        if (!env.empty()) return std::shared_ptr<AnalyticsService>(std::make_shared<FixedEnvAnalytics>(links, env));
        return std::make_shared<AnalyticsService>(links);
    };
    with.MakeAdService = [&parts] {
        VelGameManager& game = Manager();
        // The caching makes the ad service before the new analytics service: the ad service
        // keeps the analytics it was linked to alive, so its events never reach a freed one.
        std::shared_ptr<AnalyticsService> analytics = game.AnalyticsService;
        AdService::Links links;
        links.Sdk = &World::Current().System<AdMediationSdk>();
        links.Analytics = analytics.get();
        links.Param = game.ParameterService.get();
        links.Players = parts.data.PlayerData();
        links.SdkIds = parts.data.Model().SdkIdsList;
        links.LastPlayerType = [] { return Service::Stage().LastPlayerType; };
        links.LastResultType = [] { return Service::Stage().LastResultType; };
        auto ads = std::make_shared<AdService>(std::move(links));
        AdService* raw = ads.get();
        return std::shared_ptr<AdService>(raw, [ads, analytics](AdService*) mutable {
            ads.reset();
            analytics.reset();
        });
    };
    with.MakePushService = [&parts] {
        PushService::Links links;
        links.Players = parts.data.PlayerData();
        links.PushList = parts.data.Model().PushList;
        links.SetNoti = [](bool on) { Service::Player().SetNoti(on); };
        return std::make_shared<PushService>(std::move(links));
    };
    with.MakeFirebaseService = [] {
        return std::make_shared<FirebaseService>(&World::Current().System<AppAnalyticsSdk>());
    };
    setup.addToManager = [this, &parts](SceneObject& object, VelGameManager::Collaborators&) {
        auto* master = object.AddComponent<VelDataManager>(parts.delivery, &parts.store, &parts.data.PlayerRecord());
        parts.data.Attach(*master);
        AddConsentBot(object);
    };
    RegisterLoadingScene(world, std::move(setup));
    RegisterSkinScene(world);

    InGameRunSettings round;
    // Without a window nobody holds the joystick: the bot does, unless a script steers. Nobody
    // taps the screens either: the bot does that whenever there is no person.
    round.steerPlayer = BotPlays();
    round.answerScreens = options_.autoplay || options_.headless;
    round.script = script_;
    round.stage = options_.stage;
    round.chase = options_.side == LaunchSide::Chase;
    round.fail = [this](const std::string& why) {
        if (roundError_.empty()) roundError_ = why;
    };
    round.firstSeed = options_.seed;
    if (options_.scene != GlobalSceneName::InGame) *round.openFirst = options_.scene;
    round.report = [this](const std::string& line) { WriteReport(line); };
    RegisterInGameRun(world, std::move(round));

    CreativeSceneSettings creative;
    creative.steerPlayer = options_.autoplay || options_.headless || options_.Recording();
    creative.ended = [this] { creativeEnded_ = true; };
    creative.seed = options_.seed;
    RegisterCreativeScene(world, std::move(creative));

    RunDebugScriptOnceUp(world);
    world.LoadSceneNow(GlobalSceneName::Loading);
}

// --debug-menu: the menu is drawn over every scene that carries it (InGame and Skin), built when
// such a scene is up, and its main list opens the first time.
void GameProgram::CarryDebugMenu(World& world) {
    auto opened = std::make_shared<bool>(false);
    world.AddHook(FramePhase::Update, 0, [&world, opened] {
        const std::string& scene = world.ActiveScene();
        if (scene != GlobalSceneName::InGame && scene != GlobalSceneName::Skin) return;
        if (DebugMenu::DebugPresenter::I() != nullptr || Service::Current() == nullptr) return;
        DebugMenu::DebugPresenter* menu = DebugMenu::BuildDebugMenu();
        if (*opened) return;
        *opened = true;
        menu->OpenMainList();
    });
}

// --debug: the commands run once, on the first frame of "InGame" after the boot, as a designer
// would pick them from the menu. A command that cannot run ends the program with its reason.
void GameProgram::RunDebugScriptOnceUp(World& world) {
    DebugService::ApplyStoredClock();
    CrashReporter::Install(AppFolders::DataDir() / "crash-reports.jsonl");
    if (options_.debugMenu) CarryDebugMenu(world);
    if (options_.debug.empty()) return;
    auto done = std::make_shared<bool>(false);
    world.AddHook(FramePhase::Update, 0, [this, &world, done] {
        const VelGameManager* manager = VelGameManager::I();
        if (*done || world.ActiveScene() != GlobalSceneName::InGame || manager == nullptr || !manager->IsInitialized)
            return;
        *done = true;
        const Outcome<> ran = DebugMenu::RunScript(options_.debug);
        if (!ran.ok() && roundError_.empty()) roundError_ = ran.error;
    });
}

bool GameProgram::BotPlays() const { return options_.autoplay || (options_.headless && !script_); }

void GameProgram::AddConsentBot(SceneObject& managerObject) {
    // In a window without the bot a person answers the popups; everywhere else the bot does, by
    // the stated policy, or nobody does and the run stops at the popup.
    if (!options_.headless && !BotPlays()) return;
    auto* bot = managerObject.AddComponent<ConsentBot>();
    switch (options_.consent) {
        case LaunchConsent::Accept: bot->policy = ConsentPolicy::Accept; break;
        case LaunchConsent::Decline: bot->policy = ConsentPolicy::Decline; break;
        case LaunchConsent::Unset: bot->policy = BotPlays() ? ConsentPolicy::Accept : ConsentPolicy::Nobody; break;
    }
    bot->waitingForPerson = [this](const std::string& title, const std::string& text, const std::string& why) {
        if (status_.state != BootStatus::State::Running) return;
        status_.state = BootStatus::State::Blocked;
        status_.title = title;
        status_.text = text;
        status_.error = why;
    };
}

void GameProgram::WriteReport(const std::string& line) {
    ++roundsEnded_;
    if (line.empty()) return;
    const std::string& target = options_.report.empty() && options_.headless ? std::string("-") : options_.report;
    if (target.empty()) return;
    if (target == "-") {
        std::fprintf(stdout, "%s\n", line.c_str());
        std::fflush(stdout);
        return;
    }
    if (!report_.is_open()) report_.open(target, std::ios::app);
    report_ << line << '\n';
    report_.flush();
}

bool GameProgram::KeepRunning() const {
    if (Application::IsQuitRequested()) return false;
    if (status_.state == BootStatus::State::Failed) return false;
    if (!roundError_.empty()) return false;
    if (options_.rounds > 0 && roundsEnded_ >= options_.rounds) return false;
    if (options_.creative && creativeEnded_) return false;
    return true;
}

int GameProgram::ExitStatus() const {
    switch (status_.state) {
        case BootStatus::State::Failed: return ExitStatus::Failed;
        case BootStatus::State::Blocked: return ExitStatus::Blocked;
        default: return roundError_.empty() ? ExitStatus::Ok : ExitStatus::Failed;
    }
}

// Leaving the program goes through the step a window's close takes: the app goes to the
// background (player data saved, reminders scheduled).
void GameProgram::EnterBackground() {
    if (VelGameManager* game = VelGameManager::I()) game->OnApplicationPause(true);
}

int GameProgram::RunHeadless() {
    Application::QuitOnTerminationSignals();
    World world;
    BuildWorld(nullptr);
    const int rounds = options_.rounds > 0 ? options_.rounds : 1;
    // The boot waits on the network, so it is bounded in wall time (above the downloads' own
    // time-outs); the rounds are bounded in game time.
    const auto bootStart = std::chrono::steady_clock::now();
    double roundsStart = -1;
    for (;;) {
        if (status_.state == BootStatus::State::Blocked) {
            std::fprintf(stderr, "%s\n%s\n", status_.title.c_str(), status_.text.c_str());
            if (!status_.error.empty()) std::fprintf(stderr, "quillrun: %s\n", status_.error.c_str());
            return ExitStatus::Blocked;
        }
        if (status_.state == BootStatus::State::Failed) {
            std::fprintf(stderr, "quillrun: %s\n", status_.error.c_str());
            return ExitStatus::Failed;
        }
        if (!roundError_.empty()) {
            std::fprintf(stderr, "quillrun: %s\n", roundError_.c_str());
            return ExitStatus::Failed;
        }
        if (Application::IsQuitRequested() || roundsEnded_ >= rounds || (options_.creative && creativeEnded_)) {
            EnterBackground();
            return 0;
        }
        if (status_.state == BootStatus::State::Running) {
            const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - bootStart;
            if (waited.count() > kLongestBootSeconds) {
                std::fprintf(stderr, "quillrun: the boot did not finish within %.0f s (it was at step %d)\n",
                             kLongestBootSeconds, status_.step);
                return ExitStatus::Failed;
            }
        } else if (roundsStart < 0) {
            roundsStart = world.Clock().unscaledTime;
        } else if (world.Clock().unscaledTime - roundsStart > kLongestRoundSeconds * rounds) {
            if (options_.creative)
                std::fprintf(stderr, "quillrun: the recording scene did not end within %.0f s of game time\n", kLongestRoundSeconds);
            else
                std::fprintf(stderr, "quillrun: %d rounds did not end within %.0f s of game time\n", rounds,
                             kLongestRoundSeconds * rounds);
            return ExitStatus::Failed;
        }
        world.Step(GlobalParameter::FrameTime);
        // While the boot waits for the network, let the transfers run.
        if (status_.state == BootStatus::State::Running) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

}  // namespace quill
