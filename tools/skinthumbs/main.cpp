// skinthumbs: renders the thumbnail of every skin model with the game's own renderer — the
// figure of "Prefabs/Skin/<Name>" standing, seen from the front, on a transparent background —
// and writes it as "<Name>.png" into the output folder (the game reads them as
// "Sprites/Skin/<Name>"). `make art` runs it.
//
// The renderer's frames are opaque, so the background's transparency comes from drawing the
// same frame twice, over black and over white: where the two differ by the whole range the
// background shows through, where they agree the figure covers it, and the edges in between
// keep their partial cover.
//
//   skinthumbs --out DIR [--size PIXELS]
#include <algorithm>
#include <cstdint>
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
    quill::RenderRegistry& registry = quill::World::Current().System<quill::RenderRegistry>();
    registry.look.shadows.enabled = false;
    registry.look.rimStrength = 0.5f;
    registry.ambient.sky = {0.75f, 0.8f, 0.9f, 1};
    registry.ambient.ground = {0.45f, 0.42f, 0.4f, 1};
    return true;
}

// The picture with its background made transparent, from the frame over black and over white.
quill::render::Image Unmatte(const quill::render::Image& overBlack, const quill::render::Image& overWhite) {
    quill::render::Image out = overBlack;
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        int shown = 0;  // how much of the background shows through, 0-255
        for (size_t c = 0; c < 3; ++c)
            shown = std::max(shown, static_cast<int>(overWhite.rgba[i + c]) - static_cast<int>(overBlack.rgba[i + c]));
        const int alpha = 255 - std::clamp(shown, 0, 255);
        for (size_t c = 0; c < 3; ++c) {
            const int premultiplied = overBlack.rgba[i + c];
            out.rgba[i + c] = static_cast<uint8_t>(alpha == 0 ? 0 : std::min(255, (premultiplied * 255 + alpha / 2) / alpha));
        }
        out.rgba[i + 3] = static_cast<uint8_t>(alpha);
    }
    return out;
}

// The frame just stepped, drawn over the camera's background in `colour`.
quill::render::Image DrawOver(quill::render::GameView& view, quill::Color colour) {
    for (quill::Camera* camera : quill::World::Current().FindObjectsOfType<quill::Camera>()) camera->backgroundColor = colour;
    return view.DrawOffscreen();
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
        const quill::render::Image overBlack = DrawOver(*view, {0, 0, 0, 1});
        const quill::render::Image image = Unmatte(overBlack, DrawOver(*view, {1, 1, 1, 1}));
        if (!quill::render::WritePng((fs::path(out) / (name + ".png")).string(), image, &error)) {
            std::fprintf(stderr, "skinthumbs: %s\n", error.c_str());
            return quill::ExitStatus::Failed;
        }
        ++written;
    }
    std::printf("skinthumbs: %d thumbnails in %s\n", written, out.c_str());
    return quill::ExitStatus::Ok;
}
