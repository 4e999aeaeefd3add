// quillrun: the game program.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/LaunchOptions.h"
#include "master/BaseDaoMasterTableStore.h"
#include "master/MasterLoadRun.h"
#include "master/MasterSource.h"
#include "master/PlayerMasterRecord.h"
#include "master/VelDataManager.h"
#include "platform/os/AppFolders.h"
#include "render/GameView.h"
#include "round/headless/HeadlessRound.h"
#include "round/headless/ShownRound.h"

namespace {

// The packed master folder `make pack` writes next to the program.
std::filesystem::path PackedMasterDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path() / "cdn";
}

// Loads the master data as the boot does; a failed load is the boot's offline popup, which
// without a window prints its text and ends the program with status 3.
int LoadMasterData(const quill::LaunchOptions& options) {
    const quill::DeliverySettingsRead settings = quill::LoadDeliverySettings(quill::DefaultDeliverySettingsPath());
    if (!settings.settings) {
        std::fprintf(stderr, "quillrun: %s\n", settings.error.c_str());
        return 2;
    }
    const quill::MasterSource source =
        quill::OpenMasterSource(options.cdnUrl, options.cdnDir, PackedMasterDir(), *settings.settings);
    if (!source.ok()) {
        std::fprintf(stderr, "quillrun: %s\n", source.error.c_str());
        return 2;
    }
    std::string error;
    if (!quill::VelDataManager::CopyDataFile(quill::VelDataManager::PackagedDataFile(), &error)) {
        std::fprintf(stderr, "quillrun: %s\n", error.c_str());
        return 2;
    }
    quill::PlayerDataStore players;
    if (players.InitPlayerDAO() != 0) {
        std::fprintf(stderr, "quillrun: the player data cannot be opened: %s\n", players.LastError().c_str());
        return 2;
    }
    quill::PlayerMasterRecord player(players);
    // Another environment starts from its own game master.
    if (!options.env.empty() && options.env != player.MasterEnv()) {
        player.MasterEnv() = options.env;
        player.GameVersion() = 0;
    }
    quill::BaseDaoMasterTableStore store;
    const quill::MasterLoadRun run = quill::RunMasterLoad(*settings.settings, source.baseUrl, store, player);
    if (!run.ok) {
        std::fprintf(stderr, "Network Error\nThe game data could not be loaded. Please try again later.\n(%s)\n",
                     run.error.c_str());
        return 3;
    }
    std::fprintf(stderr, "quillrun: master data from %s: game version %d, %zu archives, %zu records\n",
                 source.baseUrl.c_str(), run.gameVersion, run.archives, run.cachedRows);
    return 0;
}

// The window plays round after round, the player's side alternating; the mouse (or a finger)
// drags the on-screen joystick unless the bot plays.
int RunWindowRounds(const quill::LaunchOptions& options) {
    std::shared_ptr<quill::ShownRound> round;
    int played = 0;
    const auto next = [&]() -> quill::render::SceneHolder {
        quill::HeadlessRoundSettings settings;
        settings.seed = options.seed.value_or(1) + static_cast<uint64_t>(played);
        settings.side = played % 2 == 0 ? quill::StartType::Escape : quill::StartType::Chase;
        settings.autoplay = options.autoplay;
        ++played;
        round = std::make_shared<quill::ShownRound>(settings);
        return round;
    };
    return quill::render::RunWindow(options.width, options.height, next,
                                    [&](quill::World&) { return round->Over(); });
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const quill::LaunchParse parse = quill::ParseLaunchOptions(args);
    if (!parse.ok()) {
        std::fprintf(stderr, "quillrun: %s\n%s", parse.error.c_str(), quill::LaunchUsage());
        return 64;
    }
    if (parse.options.help) {
        std::fputs(quill::LaunchUsage(), stdout);
        return 0;
    }
    if (!parse.options.dataDir.empty()) quill::AppFolders::SetDataDir(parse.options.dataDir);
    if (!parse.options.screenshot.empty()) {
        const quill::LaunchOptions& o = parse.options;
        quill::HeadlessRoundSettings round;
        round.seed = o.seed.value_or(1);
        return quill::render::RunScreenshot(o.screenshot, o.screenshotAt, o.width, o.height,
                                            [round] { return std::make_shared<quill::ShownRound>(round); });
    }
    const quill::LaunchOptions& o = parse.options;
    if (const int loaded = LoadMasterData(o); loaded != 0) return loaded;
    // Without a window a round plays on the built-in test course and prints its report.
    if (o.headless) return quill::RunHeadlessRounds(o);
    return RunWindowRounds(o);
}
