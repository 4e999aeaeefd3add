// skinthumbs: renders the thumbnail of every skin model with the game's own renderer — the
// figure of "Prefabs/Skin/<Name>" standing, seen from the front, on a transparent background —
// and writes it as "<Name>.png" into the output folder (the game reads them as
// "Sprites/Skin/<Name>"). `make art` runs it.
//
//   skinthumbs --out DIR [--size PIXELS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ToolOptions.h"
#include "common/GlobalParameter.h"
#include "common/VelResource.h"
#include "platform/camera/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/os/ExitStatus.h"
#include "platform/render/Light.h"
#include "platform/render/RenderRegistry.h"
#include "render/GameView.h"
#include "render/Screenshot.h"
#include "render/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

const char* kUsage =
    "usage: skinthumbs --out DIR [--size PIXELS]\n"
    "  --out DIR      where the PNGs go (assets/BuildIn/Sprites/Skin)\n"
    "  --size PIXELS  the side of each thumbnail (default 256)\n";

// The skin names: every skin model file of the built-in resources.
std::vector<std::string> SkinNames() {
    std::vector<std::string> names;
    const fs::path folder = quill::AssetRegistry::DefaultRoot() / "BuildIn" / "Prefabs" / "Skin";
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The skin standing at the origin, lit from the front left, the camera at its face.
bool BuildPortrait(const std::string& name) {
    const quill::SceneObject* skin = quill::VelResource::LoadTemplate("Prefabs/Skin/" + name);
    if (skin == nullptr) return false;
    quill::Instantiate(*skin);
    quill::SceneObject* sun = quill::SceneObject::Create("Sun");
    sun->GetTransform()->SetEulerAngles({35, 200, 0});
    sun->AddComponent<quill::Light>()->intensity = 0.95f;
    quill::SceneObject* eye = quill::SceneObject::Create("Main Camera");
    eye->SetTag(quill::Camera::MainCameraTag);
    eye->GetTransform()->SetPosition({0.9f, 1.35f, 2.7f});
    eye->GetTransform()->LookAt({0, 0.85f, 0});
    auto* camera = eye->AddComponent<quill::Camera>();
    camera->fieldOfView = 40;
    camera->backgroundColor = {0, 0, 0, 0};
    quill::RenderRegistry& registry = quill::World::Current().System<quill::RenderRegistry>();
    registry.look.shadows.enabled = false;
    registry.look.rimStrength = 0.5f;
    registry.ambient.sky = {0.75f, 0.8f, 0.9f, 1};
    registry.ambient.ground = {0.45f, 0.42f, 0.4f, 1};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const quill::ToolOptions args =
        quill::ParseToolOptions(std::vector<std::string>(argv + 1, argv + argc), {"--out", "--size"});
    if (args.help) {
        std::fputs(kUsage, stdout);
        return quill::ExitStatus::Ok;
    }
    if (!args.error.empty()) return quill::ToolUsageError("skinthumbs", args.error, kUsage);
    const std::string out = args.Get("--out");
    if (out.empty()) return quill::ToolUsageError("skinthumbs", "--out is required", kUsage);
    const int size = args.Get("--size").empty() ? 256 : std::atoi(args.Get("--size").c_str());
    if (size < 16 || size > 2048) return quill::ToolUsageError("skinthumbs", "--size must be 16 to 2048", kUsage);

    std::unique_ptr<quill::render::VirtualDisplay> display;
    if (std::getenv("DISPLAY") == nullptr) display = std::make_unique<quill::render::VirtualDisplay>();
    std::string error;
    std::unique_ptr<quill::render::GameView> view = quill::render::GameView::Open({size, size, true, false}, &error);
    if (!view) {
        std::fprintf(stderr, "skinthumbs: cannot render: %s\n", error.c_str());
        return quill::ExitStatus::Failed;
    }
    std::error_code ec;
    fs::create_directories(out, ec);
    int written = 0;
    for (const std::string& name : SkinNames()) {
        quill::World world;
        if (!BuildPortrait(name)) {
            std::fprintf(stderr, "skinthumbs: skin \"%s\" does not load\n", name.c_str());
            return quill::ExitStatus::Failed;
        }
        view->Frame(world, quill::GlobalParameter::FrameTime);
        const quill::render::Image image = view->DrawOffscreen();
        if (!quill::render::WritePng((fs::path(out) / (name + ".png")).string(), image, &error)) {
            std::fprintf(stderr, "skinthumbs: %s\n", error.c_str());
            return quill::ExitStatus::Failed;
        }
        ++written;
    }
    std::printf("skinthumbs: %d thumbnails in %s\n", written, out.c_str());
    return quill::ExitStatus::Ok;
}
