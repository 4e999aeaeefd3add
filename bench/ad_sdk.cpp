// What the SDK stand-ins cost the game: a frame of an empty world against the same frame with
// the ad stand-in holding four loaded units, a banner and a full-screen ad on screen (laid out
// and turned into the renderer's view, as a windowed frame does), and the price of one design
// event line written to the data folder.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "platform/core/World.h"
#include "platform/os/AppFolders.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/sdk/GameAnalyticsSdk.h"
#include "platform/ui/UiSystem.h"

namespace quill {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

void BM_EmptyFrame(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        world.Step(kFrame);
        benchmark::DoNotOptimize(world.System<UiSystem>().BuildFrame());
    }
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithAdOnScreen(benchmark::State& state) {
    World world;
    AdSdkSettings settings;
    settings.initializeSeconds = 0;
    settings.interstitial.loadSeconds = settings.rewarded.loadSeconds = 0;
    settings.banner.loadSeconds = settings.rectangle.loadSeconds = 0;
    settings.interstitial.durationSeconds = 1e9;  // stays up for the whole run
    AdMediationSdk& sdk = world.System<AdMediationSdk>();
    sdk.Configure(settings);
    sdk.InitializeSdk();
    sdk.LoadInterstitial("inter");
    sdk.LoadRewardedAd("video");
    sdk.CreateBanner("banner", BannerPosition::BottomCenter);
    sdk.CreateRectangleBanner("rect", BannerPosition::BottomCenter);
    sdk.ShowBanner("banner");
    world.RunFrames(3, kFrame);
    sdk.ShowInterstitial("inter");
    world.RunFrames(3, kFrame);
    if (!sdk.IsFullscreenShowing()) state.SkipWithError("the ad did not show");
    for (auto _ : state) {
        world.Step(kFrame);
        benchmark::DoNotOptimize(world.System<UiSystem>().BuildFrame());
    }
}
BENCHMARK(BM_FrameWithAdOnScreen);

void BM_DesignEventLine(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quill_bench_ads_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    AppFolders::SetDataDir(folder);
    {
        World world;
        GameAnalyticsSdk& sdk = world.System<GameAnalyticsSdk>();
        sdk.Initialize();
        for (auto _ : state) sdk.AddDesignEvent("Interstitial:InGame:0012");
    }
    AppFolders::SetDataDir({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DesignEventLine);

}  // namespace
}  // namespace quill
