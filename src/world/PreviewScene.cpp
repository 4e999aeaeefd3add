/*
 * Fills the current world in one pass: boxes row by row until a budget is spent, then the figures,
 * then the cameras, wall fading and look. The row count reached by the box loop gives the runway
 * length, which each figure's runner uses to wrap back to the start. The cameras come after the
 * figures because the play camera follows the player's transform. Every position comes from row
 * and figure indices, with no random numbers, so equal settings lay out equal scenes.
 */
#include "world/PreviewScene.h"

#include <memory>
#include <string>
#include <vector>

#include "master/ParameterService.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Renderer.h"
#include "platform/routine/Routine.h"
#include "world/CameraManager.h"
#include "world/StageTheme.h"
#include "world/WallFadeManager.h"
#include "common/GlobalTagName.h"
#include "common/GlobalInGameTag.h"

namespace quill {

namespace {

// Half the distance between lanes: tile centres lie at x = -3.2, 0 and 3.2.
constexpr float kLaneWidth = 1.6f;
constexpr float kTileLength = 4.0f;

// Runs a figure straight down the runway (+z) and back to the start at its end.
class PreviewRunner final : public Component {
    QUILL_COMPONENT(PreviewRunner)
public:
    float speed = 4.0f;
    float length = 40.0f;
    void Update() override {
        Transform* t = GetTransform();
        Vector3 p = t->Position();
        p.z += speed * Time::DeltaTime();
        // Subtracting the length keeps the overshoot, so the stride stays even: with length 40, z
        // = 40.1 becomes 0.1. One subtraction is enough as long as a frame's step is shorter than
        // the runway.
        if (p.z > length) p.z -= length;
        t->SetPosition(p);
    }
};

std::shared_ptr<RenderMaterial> Material(const char* name, Color color, SurfaceStyle surface = SurfaceStyle::Flat,
                                         Color pattern = {1, 1, 1, 1}) {
    auto material = std::make_shared<RenderMaterial>(name, color);
    material->surface = surface;
    material->patternColor = pattern;
    return material;
}

// The size goes to the renderer and the transform's scale is left alone. Only a renderer is added,
// so a box has no collider.
SceneObject* Box(const char* name, const char* tag, Vector3 centre, Vector3 size, std::shared_ptr<RenderMaterial> m) {
    SceneObject* o = SceneObject::Create(name);
    o->SetTag(tag);
    o->GetTransform()->SetPosition(centre);
    auto* r = o->AddComponent<MeshRenderer>();
    r->size = size;
    r->SetSharedMaterial(std::move(m));
    return o;
}

// Builds the parameters for the cameras and the wall fading in memory, so the scene needs no
// loaded master data.
ParameterService PreviewParameters() {
    const std::pair<const char*, float> values[] = {
        {"playing_cam_offset_x", 0},       {"playing_cam_offset_y", 7},       {"playing_cam_offset_z", -8},
        {"camera_follow_damping_x", 0.3f}, {"camera_follow_damping_y", 0.6f}, {"camera_follow_damping_z", 0.3f},
        {"playing_cam_aim_offset_y", 1},   {"fade_block_value", 0.35f},
    };
    std::vector<ParameterEntity> rows;
    for (const auto& [key, number] : values) {
        ParameterEntity row;
        row.Keyword = key;
        row.Number = number;
        rows.push_back(row);
    }
    return ParameterService(rows);
}

}  // namespace

Vector3 BuildPreviewScene(const PreviewSceneSettings& settings) {
    const bool themed = settings.themed;
    const CoursePalette palette;
    // Without the theme every surface becomes Flat, while the palette's colours stay in use.
    const auto style = [themed](SurfaceStyle s) { return themed ? s : SurfaceStyle::Flat; };
    const auto ground = Material("Ground", palette.field, style(SurfaceStyle::Ground), palette.fieldPattern);
    const auto wall = Material("Wall", palette.wall, style(SurfaceStyle::Blocks), palette.wallPattern);
    const auto vault = Material("Vault", palette.vault, style(SurfaceStyle::Stripes), palette.vaultPattern);
    const auto platform = Material("Platform", palette.wall, style(SurfaceStyle::Bevelled), palette.wallPattern);
    const auto coin = Material("Coin", {1.0f, 0.82f, 0.15f, 1});

    SceneObject* sun = SceneObject::Create("Directional Light");
    sun->GetTransform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();

    // The runway: rows of three tiles, every fifth row a gap; walls, vaults and side
    // platforms between, until the box budget is spent.
    int boxes = 0;
    int row = 0;
    // At least three boxes, enough for the first row of tiles.
    const int budget = std::max(settings.boxes, 3);
    while (boxes < budget) {
        const float z = static_cast<float>(row) * kTileLength;
        // Rows 4, 9, 14 and so on get neither tiles nor a coin. They still advance z, which is
        // what opens the gap.
        const bool gap = row % 5 == 4;
        // The budget is checked for each tile, so the last row may be left incomplete.
        for (int lane = -1; lane <= 1 && boxes < budget && !gap; ++lane, ++boxes)
            Box("Tile", "Untagged", {lane * kLaneWidth * 2, -0.5f, z}, {kLaneWidth * 2 - 0.05f, 1, kTileLength - 0.05f},
                ground);
        // Tiles have their top at y = 0, and a wall 3 high centred at 1.5 stands exactly on it.
        // Odd rows put the wall in the +x lane, even rows in the -x lane.
        if (boxes < budget && row % 3 == 1) {
            Box("Wall", GlobalTagName::Wall, {(row % 2 == 0 ? -1.0f : 1.0f) * kLaneWidth * 2, 1.5f, z},
                {kLaneWidth * 2 - 0.1f, 3, 0.6f}, wall);
            ++boxes;
        }
        if (boxes < budget && row % 3 == 2) {
            Box("Vault", GlobalTagName::Vault, {0, 0.45f, z}, {kLaneWidth * 2 - 0.1f, 0.9f, 0.8f}, vault);
            ++boxes;
        }
        // Platforms lie outside the lanes at x = 6.72 or -6.72 and change sides every second row.
        // Their height steps with row % 3: row 0 gives 0.8, row 2 gives 2.4, row 4 gives 1.6.
        if (boxes < budget && row % 2 == 0) {
            const float side = row % 4 == 0 ? -1.0f : 1.0f;
            Box("Platform", "Untagged", {side * kLaneWidth * 4.2f, 0.8f + (row % 3) * 0.8f, z},
                {kLaneWidth * 2, 0.4f, kTileLength * 0.8f}, platform);
            ++boxes;
        }
        // Coins are not counted in the budget.
        if (!gap && row % 2 == 1) {
            SceneObject* c = SceneObject::Create("Coin");
            c->SetTag(GlobalTagName::Item);
            c->GetTransform()->SetPosition({kLaneWidth * 2, 0.8f, z});
            // The quarter turn stands the thin disc on its edge.
            c->GetTransform()->SetEulerAngles({0, 0, 90});
            auto* r = c->AddComponent<MeshRenderer>();
            r->shape = PrimitiveShape::Cylinder;
            r->size = {0.6f, 0.12f, 0.6f};
            r->SetSharedMaterial(coin);
        }
        ++row;
    }
    // The row counter is already past the last row, so this is that row's start plus one tile
    // length: 10 rows give 40.
    const float runwayLength = static_cast<float>(row) * kTileLength;

    // Figures: the player in the middle lane, NPCs spread over the lanes behind and ahead.
    const Color bodies[] = {{0.95f, 0.3f, 0.3f, 1}, {0.3f, 0.5f, 0.95f, 1}, {0.35f, 0.8f, 0.45f, 1},
                            {0.8f, 0.45f, 0.9f, 1}, {0.95f, 0.7f, 0.3f, 1}, {0.3f, 0.85f, 0.85f, 1}};
    const auto skin = Material("Skin", {0.98f, 0.85f, 0.72f, 1});
    SceneObject* player = nullptr;
    // At least one figure is made, so the player pointer used by the cameras below is never null.
    for (int i = 0; i < std::max(settings.characters, 1); ++i) {
        SceneObject* figure = SceneObject::Create(i == 0 ? "Player" : "Npc" + std::to_string(i));
        if (i == 0) figure->SetTag(GlobalInGameTag::Player);
        const float lane = static_cast<float>(i % 3 - 1) * kLaneWidth * 2;
        // The multiplication scatters the NPCs along z without random numbers: figure 1 gets 5,
        // figure 2 gets 0 and figure 3 gets 7. The clamp below then lifts figure 2 to 0.5.
        const float z = i == 0 ? 2.0f : 2.0f + static_cast<float>((i * 7) % 12) - 4.0f;
        figure->GetTransform()->SetPosition({i == 0 ? 0.0f : lane * 0.8f, 0, std::max(z, 0.5f)});
        auto* body = figure->AddComponent<SkinnedMeshRenderer>();
        // Each figure has its own body material; the skin material is shared by all of them.
        body->SetSharedMaterials({Material("Body", bodies[i % 6]), skin});
        auto* runner = figure->AddComponent<PreviewRunner>();
        // Slightly different speeds pull the figures apart over time: at a run speed of 4 they are
        // 4, 3.84, 3.68 and 3.52, then repeat.
        runner->speed = settings.runSpeed * (1.0f - 0.04f * static_cast<float>(i % 4));
        runner->length = runwayLength;
        if (i == 0) player = figure;
    }

    // Cameras as a round sets them up: the play camera follows the player.
    SceneObject* main = SceneObject::Create("Main Camera");
    main->SetTag(Camera::MainCameraTag);
    main->AddComponent<Camera>()->fieldOfView = 50;
    main->AddComponent<CameraBrain>()->defaultBlend = {BlendStyle::EaseInOut, 1.0f};
    auto* cameras = SceneObject::Create("CameraManager")->AddComponent<CameraManager>();
    SceneObject* playingCam = SceneObject::Create("PlayingCam");
    auto* playing = playingCam->AddComponent<VirtualCamera>();
    playing->follow = player->GetTransform();
    playing->lookAt = player->GetTransform();
    // The play camera and its targets are set before the Init routine starts.
    cameras->PlayingCam = playing;
    const ParameterService param = PreviewParameters();
    StartRoutine(*cameras, cameras->Init(param));

    SceneObject* fade = SceneObject::Create("WallFade");
    fade->GetTransform()->SetLocalScale({1.5f, 1.5f, 1});
    auto* fading = fade->AddComponent<WallFadeManager>();
    // There is no round to ask here, so the condition is constantly true.
    StartRoutine(*fading, fading->Init(param, [] { return true; }));
    if (themed) {
        // If the theme cannot be loaded, the scene simply keeps the materials and look it has so
        // far.
        if (const std::optional<StageTheme> theme = LoadStageTheme(kDefaultTheme)) ApplyStageTheme(*theme);
    } else {
        World::Current().System<RenderRegistry>().look.shadows.enabled = false;
    }
    // No runner has been updated yet, so this is still the start position (0, 0, 2).
    return player->GetTransform()->Position();
}

}  // namespace quill
