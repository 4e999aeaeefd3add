// screenlook: a look at a screen the game shows only deep in a session, in a window, as a PNG.
// It boots the game off-screen as `quillrun --screenshot` does, opens the screen over the first
// "InGame" and writes the frame `--at` seconds later.
//
//   screenlook --screen GimmickPopup --out FILE [--at SECONDS] [--stage N] [--size WxH]
//
// GimmickPopup: the gimmick popup over the player's schedule (made as the first home screen of
// a launch makes it), with the player at stage N (default 14).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/GameProgram.h"
#include "app/LaunchOptions.h"
#include "common/GameLayers.h"
#include "common/GlobalSceneName.h"
#include "common/Service.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/os/AppFolders.h"
#include "platform/os/ExitStatus.h"
#include "render/GameView.h"
#include "screens/BuiltInResources.h"
#include "screens/VelPopupManager.h"
#include "screens/gimmick/GimmickPopup.h"
#include "services/GimmickService.h"
#include "services/PlayerService.h"
#include "services/StageService.h"

namespace {

const char* kUsage = "usage: screenlook --screen GimmickPopup --out FILE [--at SECONDS] [--stage N] [--size WxH]\n";

std::filesystem::path PackedMasterDir(const char* argv0) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path(argv0).parent_path() / "cdn" : exe.parent_path() / "cdn";
}

// The gimmick popup over the InGame canvas of the popup manager, once InGame runs.
void OpenGimmickPopup(int stage) {
    quill::World& world = quill::World::Current();
    auto opened = std::make_shared<bool>(false);
    world.AddHook(quill::FramePhase::Update, 900, [opened, stage] {
        if (*opened || quill::World::Current().ActiveScene() != quill::GlobalSceneName::InGame) return;
        quill::VelPopupManager* popups = quill::VelPopupManager::I();
        const quill::SceneObject* original = quill::LoadBuiltInTemplate(quill::kGimmickPopupResource);
        if (popups == nullptr || original == nullptr || !popups->root_) return;
        *opened = true;
        for (int n = quill::Service::Player().CurrentStageNum(); n < stage; ++n) quill::Service::Player().InCreaseCurrentStageNum();
        quill::Service::Stage().NowSeasonId = quill::Service::Stage().GetSeasonId(stage);
        quill::Service::Gimmick().InitNextGimmick();
        quill::SceneObject* copy = quill::World::Current().Instantiate(*original, popups->root_.Get());
        auto* popup = copy->GetComponent<quill::GimmickPopup>();
        popup->Init();
        popup->Show();
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::string screen, out;
    double at = 2.5;
    int stage = 14, width = 640, height = 1136;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--screen") screen = value;
        else if (key == "--out") out = value;
        else if (key == "--at") at = std::atof(value.c_str());
        else if (key == "--stage") stage = std::atoi(value.c_str());
        else if (key == "--size" && std::sscanf(value.c_str(), "%dx%d", &width, &height) == 2) continue;
        else {
            std::fputs(kUsage, stderr);
            return quill::ExitStatus::Usage;
        }
    }
    if (screen != "GimmickPopup" || out.empty() || at <= 0 || stage < 1) {
        std::fputs(kUsage, stderr);
        return quill::ExitStatus::Usage;
    }
    quill::LaunchOptions options;
    options.autoplay = true;
    options.dataDir = (std::filesystem::temp_directory_path() / ("screenlook-" + std::to_string(::getpid()))).string();
    quill::AppFolders::SetDataDir(options.dataDir);
    const quill::Outcome<> layers = quill::GameLayers::Install(quill::AssetRegistry::Main());
    if (!layers.ok()) {
        std::fprintf(stderr, "screenlook: %s\n", layers.error.c_str());
        return quill::ExitStatus::Failed;
    }
    quill::GameProgram game(options);
    if (!game.Prepare(PackedMasterDir(argv[0]))) {
        std::fprintf(stderr, "screenlook: %s\n", game.Error().c_str());
        return quill::ExitStatus::Failed;
    }
    quill::render::CaptureStart start;
    start.started = [] { return quill::World::Current().ActiveScene() == quill::GlobalSceneName::InGame; };
    start.longestWaitSeconds = quill::GameProgram::kLongestBootSeconds;
    return quill::render::RunScreenshot(out, at, width, height, [&game, stage] {
        game.BuildWorld(nullptr);
        OpenGimmickPopup(stage);
        return quill::render::SceneHolder();
    }, {}, start);
}
