// Boot to the first frame of "InGame": the whole start-up sequence (settings, player database,
// consent steps, the 2-s-bounded remote-configuration wait, the master download from the
// embedded loopback server, caching, services, ads, analytics, reminders, defaults) until the
// game scene has run one frame, at the game's fixed frame time. A first launch starts from an
// empty data folder (version and game archives fetched, every table stored); a later launch
// reuses the folder (only the version archive is fetched). Timed in wall-clock time per boot;
// the remote-configuration wait is reported on its own, in frames of game time and wall time,
// as "remote_config_frames" and "remote_config_ms". The packed folder and the server are made
// outside the timing.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "app/Application.h"
#include "common/GlobalParameter.h"
#include "app/GameProgram.h"
#include "common/GlobalSceneName.h"
#include "common/Service.h"
#include "master/DeliverySettings.h"
#include "master/MasterPack.h"
#include "monetization/AnalyticsService.h"
#include "platform/core/World.h"
#include "platform/os/AppFolders.h"
#include "platform/sdk/SdkSettings.h"

namespace quill {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The game's own master tables, packed once into a temporary served folder.
const fs::path& PackedMaster() {
    static const fs::path out = [] {
        const fs::path dir = fs::temp_directory_path() / ("quillrun-bench-boot-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        const DeliverySettingsRead settings = LoadDeliverySettings(DefaultDeliverySettingsPath());
        PackMasterFolder({fs::path(QR_SOURCE_DIR) / "content/master", dir / "cdn", "prd",
                          settings.value ? settings.value->scrambleKey : uint8_t{0}});
        return dir;
    }();
    return out;
}

struct BootTimes {
    double totalMs = 0;
    double remoteConfigMs = 0;
    int remoteConfigFrames = 0;
    int frames = 0;
    bool reachedGame = false;
};

// One boot in a world of its own, from "Loading" to the first frame of "InGame".
BootTimes Boot(GameProgram& program) {
    BootTimes times;
    World world;
    const Clock::time_point start = Clock::now();
    program.BuildWorld(nullptr);
    Clock::time_point waitStart{};
    bool waiting = false;
    // Bounded in wall time: the frames run as fast as they can while the network is waited on.
    while (Clock::now() - start < std::chrono::seconds(60)) {
        world.Step(GlobalParameter::FrameTime);
        ++times.frames;
        const BootStatus& status = program.Status();
        if (!waiting && times.remoteConfigFrames == 0 && status.step == 4) {
            waiting = true;
            waitStart = Clock::now();
        }
        if (waiting && Service::Analytics().IsLoadRemoteConfig()) {
            waiting = false;
            times.remoteConfigMs = std::chrono::duration<double, std::milli>(Clock::now() - waitStart).count();
        }
        if (waiting) ++times.remoteConfigFrames;
        if (status.state == BootStatus::State::Finished && world.ActiveScene() == GlobalSceneName::InGame) {
            world.Step(GlobalParameter::FrameTime);  // the first frame of the game scene
            ++times.frames;
            times.reachedGame = true;
            break;
        }
        if (status.state != BootStatus::State::Running && status.state != BootStatus::State::Finished) break;
        if (status.state == BootStatus::State::Running) std::this_thread::yield();
    }
    times.totalMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return times;
}

LaunchOptions Options() {
    LaunchOptions o;
    o.headless = true;
    o.cdnDir = (PackedMaster() / "cdn").string();
    return o;
}

void Report(benchmark::State& state, const BootTimes& sum, int boots) {
    state.counters["frames"] = static_cast<double>(sum.frames) / boots;
    state.counters["remote_config_frames"] = static_cast<double>(sum.remoteConfigFrames) / boots;
    state.counters["remote_config_ms"] = sum.remoteConfigMs / boots;
}

// Times one boot per iteration; `prepare` readies the data folder of boot n outside the timing.
void TimeBoots(benchmark::State& state, const std::function<void(int boot)>& prepare) {
    BootTimes sum;
    int boots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare(boots);
        SdkSettings::Reset();
        Application::ResetQuit();
        GameProgram program(Options());
        if (!program.Prepare({})) state.SkipWithError(program.Error().c_str());
        state.ResumeTiming();
        const BootTimes times = Boot(program);
        state.PauseTiming();
        if (!times.reachedGame) state.SkipWithError("the boot did not reach the game scene");
        state.SetIterationTime(times.totalMs / 1000.0);
        sum.frames += times.frames;
        sum.remoteConfigFrames += times.remoteConfigFrames;
        sum.remoteConfigMs += times.remoteConfigMs;
        ++boots;
        state.ResumeTiming();
    }
    Report(state, sum, boots);
}

void BM_BootFirstLaunch(benchmark::State& state) {
    TimeBoots(state, [](int boot) {
        const fs::path data = PackedMaster() / ("first-" + std::to_string(boot));
        fs::remove_all(data);
        AppFolders::SetDataDir(data);
    });
}
BENCHMARK(BM_BootFirstLaunch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void BM_BootLaterLaunch(benchmark::State& state) {
    const fs::path data = PackedMaster() / "later";
    fs::remove_all(data);
    AppFolders::SetDataDir(data);
    {
        SdkSettings::Reset();
        GameProgram first(Options());
        if (!first.Prepare({}) || !Boot(first).reachedGame) {
            state.SkipWithError("the first launch failed");
            return;
        }
    }
    TimeBoots(state, [](int) {});
}
BENCHMARK(BM_BootLaterLaunch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
}  // namespace quill
