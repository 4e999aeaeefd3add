/*
 * Shows a skin inside a popup, either as a model filmed on its own turntable or as a flat figure
 * or thumbnail. Show tries ShowModel first and falls back to the flat parts when no model template
 * loads. The turntable's camera draws into a render texture that the raw image displays, so stage
 * and texture belong together and are released together in OnDestroy. Update sways whichever form
 * is in use, and Joy starts the Reveal routine, which celebrates, waits and then calls back.
 */
#include "screens/reward/SkinFigure.h"

#include <cmath>
#include <memory>
#include <vector>

#include "common/ResourcesData.h"
#include "common/VelResource.h"
#include "platform/anim/AnimatorController.h"
#include "platform/camera/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"
#include "screens/reward/PopupSound.h"

namespace quill {
namespace {

constexpr float kJumpHeight = 60.0f;
constexpr float kJumpSeconds = 0.25f;
// Each half takes 0.25 s, so the jumps last 1.5 s. The number must be even for the figure to land
// at its starting height.
constexpr int kJumpHalves = 6;                   // three jumps, up and down

void DressPart(const Ref<Image>& part, const std::vector<std::shared_ptr<RenderMaterial>>& materials, size_t slot) {
    Image* image = part.Get();
    if (image == nullptr) return;
    const bool has = slot < materials.size() && materials[slot] != nullptr;
    if (has) image->SetColor(materials[slot]->color);
    // The first two slots stay visible with their former colour when they have no material; from
    // slot 2 on, a part without one is hidden.
    if (slot >= 2) image->Owner()->SetActive(has);
}

constexpr float kTurntableDepth = -5000.0f;

// The preview's animator states: "Idle" and "Joy" (a happy jump), both looping.
std::shared_ptr<const AnimatorController> PreviewController() {
    // Built on first use and then shared by the previews whose model brings no animator of its
    // own.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        std::string error;
        return AnimatorController::Create("SkinPreview", {},
                                          {{"Base Layer", {{"Idle", 1.0f, true, 1, "", ""}, {"Joy", 1.5f, true, 1, "", ""}}, "Idle"}},
                                          &error);
    }();
    return controller;
}

// The skin's poses with "Joy" added as its winning pose.
std::shared_ptr<const SkinnedMeshRenderer::PoseTable> WithJoyPose(const std::shared_ptr<const SkinnedMeshRenderer::PoseTable>& poses) {
    if (!poses) return poses;
    const auto win = poses->find(StringToHash("Win"));
    // Without a "Win" pose there is nothing to copy, and an existing "Joy" pose is kept; both
    // cases return the same table.
    if (win == poses->end() || poses->count(StringToHash("Joy")) != 0) return poses;
    // The table is const and may be shared, so the pose is added to a copy.
    auto table = std::make_shared<SkinnedMeshRenderer::PoseTable>(*poses);
    (*table)[StringToHash("Joy")] = win->second;
    return table;
}

}  // namespace

void SkinFigure::Show(const SkinEntity& skin, bool playsStates) {
    // Set before ShowModel, which reads it to decide whether to play "Idle".
    playsStates_ = playsStates;
    state_ = playsStates ? "Idle" : "";
    if (ShowModel(skin)) return;
    if (RawImage* raw = rawImage_.Get()) raw->Owner()->SetActive(false);
    Dress(skin);
    if (Image* thumb = thumbnail_.Get()) {
        SpriteRef sprite = VelResource::LoadSprite(std::string(ResourcesData::SkinThumbPath) + "/" + skin.Name);
        thumb->Owner()->SetActive(sprite != nullptr);
        if (sprite) thumb->SetSprite(sprite);
        // The flat figure gives way only when a thumbnail was found; otherwise it stays as the
        // last resort.
        if (Transform* figure = figure_.Get(); figure != nullptr && sprite != nullptr) figure->Owner()->SetActive(false);
    }
}

// The turntable: far below the course (beyond every course camera's far plane), one place per
// popup, with a camera that sees only a few metres.
bool SkinFigure::ShowModel(const SkinEntity& skin) {
    const SceneObject* original = VelResource::LoadTemplate(std::string(ResourcesData::SkinPath) + "/" + skin.Name);
    // Leaves before anything is created, so the fallback has no half-built stage to clear away.
    if (original == nullptr) return false;
    static int turntables = 0;
    // Places run from 0 to 63 and then repeat, which puts stages at x = 0 to 1260 in steps of 20.
    // The camera's 32-degree view reaches about 3.4 to each side at its far plane of 12, so a
    // neighbouring stage stays out of the picture.
    const float place = static_cast<float>(turntables++ % 64);
    SceneObject* stage = SceneObject::Create("SkinPreview");
    stage->GetTransform()->SetPosition({place * 20.0f, kTurntableDepth, 0});
    turntable_ = stage;

    SceneObject* eye = stage->CreateChild("RenderTextureCamera");
    eye->GetTransform()->SetLocalPosition({0, 0.9f, -4.6f});
    eye->GetTransform()->SetLocalEulerAngles({2, 0, 0});
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 32;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 12;
    camera->backgroundColor = background;
    // Has to run before the next line and before the raw image asks for the texture's name.
    CreateRenderTexture();
    camera->targetTexture = renderTexture_;
    camera_ = camera;

    SceneObject* model = World::Current().Instantiate(*original, stage->GetTransform());
    model->GetTransform()->SetLocalEulerAngles({0, 180, 0});  // facing the camera
    model_ = model->GetTransform();
    auto* animator = model->GetComponent<Animator>();
    // A model's own animator keeps its controller; only a model without one gets the preview
    // states.
    if (animator == nullptr) {
        animator = model->AddComponent<Animator>();
        animator->SetController(PreviewController());
    }
    // Root motion could carry the model away from the spot the camera is aimed at.
    animator->SetApplyRootMotion(false);
    animator_ = animator;
    if (auto* body = model->GetComponentInChildren<SkinnedMeshRenderer>()) body->poses = WithJoyPose(body->poses);
    if (playsStates_) animator->Play("Idle");

    if (RawImage* raw = rawImage_.Get()) {
        raw->Owner()->SetActive(true);
        raw->SetTexture(renderTexture_->Name());
    }
    if (Transform* figure = figure_.Get()) figure->Owner()->SetActive(false);
    return true;
}

void SkinFigure::CreateRenderTexture() { renderTexture_ = RenderTexture::Create(kTextureSize, kTextureSize, kDepthBits); }

// Camera and model are children of the stage, so destroying it removes them too. The Ref is
// emptied afterwards, so a second call finds nothing left to destroy.
void SkinFigure::ReleaseRenderTexture() {
    if (SceneObject* stage = turntable_.Get()) World::Current().Destroy(stage);
    turntable_ = Ref<SceneObject>();
    renderTexture_.reset();
}

void SkinFigure::OnDestroy() { ReleaseRenderTexture(); }

void SkinFigure::Dress(const SkinEntity& skin) {
    const SceneObject* model = VelResource::LoadTemplate(std::string(ResourcesData::SkinPath) + "/" + skin.Name);
    const auto* renderer = model != nullptr ? model->GetComponent<SkinnedMeshRenderer>() : nullptr;
    if (renderer == nullptr) return;             // an item has no model: the plain figure wears it
    const auto& materials = renderer->SharedMaterials();
    DressPart(body_, materials, 0);
    DressPart(head_, materials, 1);
    DressPart(accessory_, materials, 2);
}

void SkinFigure::Update() {
    if (Transform* model = model_.Get()) {
        turn_ += kTurnDegreesPerSecond * Time::DeltaTime();
        // The yaw swings between 150 and 210 degrees: at turn_ = 90 it is 210, at 270 it is 150.
        // The model keeps swaying during the reveal.
        model->SetLocalEulerAngles({0, 180 + 30 * std::sin(turn_ * Mathf::Deg2Rad), 0});
        return;
    }
    Transform* figure = figure_.Get();
    // Reveal sets the figure's scale itself, and swaying on would overwrite it.
    if (figure == nullptr || revealing_) return;
    // The figure turns to and fro on its stage, as a model on a turntable seen from the front.
    turn_ += kTurnDegreesPerSecond * Time::DeltaTime();
    const float sway = std::cos(turn_ * Mathf::Deg2Rad);
    // The width runs between 0.8 and 1: at turn_ = 0 it is 1, at 60 it is 0.9, at 90 it is 0.8.
    // The absolute value keeps the figure from being mirrored or squeezed further.
    figure->SetLocalScale({0.8f + 0.2f * std::fabs(sway), 1, 1});
}

void SkinFigure::Joy(std::function<void()> done) { StartRoutine(*this, Reveal(std::move(done))); }

// The callback is taken by value so that it lives in the routine across the wait; it may be empty.
Routine SkinFigure::Reveal(std::function<void()> done) {
    revealing_ = true;
    PopupSound::Play(PopupSound::RewardReveal);
    if (playsStates_) state_ = "Joy";
    if (SceneObject* glow = glow_.Get()) glow->SetActive(!camera_);  // the turntable glows itself
    if (Animator* animator = animator_.Get(); animator != nullptr && playsStates_) animator->Play("Joy");
    if (Camera* camera = camera_.Get()) camera->backgroundColor = glowBackground;
    if (Transform* figure = figure_.Get()) {
        // Undoes whatever width the sway had reached, so the figure jumps at full size.
        figure->SetLocalScale({1, 1, 1});
        if (playsStates_) {
            const Vector3 start = figure->LocalPosition();
            jump_ = Tweens::LocalMoveY(*figure, start.y + kJumpHeight, kJumpSeconds)
                        .SetLoops(kJumpHalves, LoopType::Yoyo)
                        .SetEase(Ease::OutQuad);
        }
    }
    // The callback waits for this fixed time, not for the jump or the animation to end.
    co_await WaitForSeconds(kRevealSeconds);
    if (done) done();
}

// Covers the parts set up in advance; the turntable, camera, model and animator are left out
// because ShowModel fills them in at run time.
void SkinFigure::RemapReferences(const RefMap& map) {
    map.Remap(figure_);
    map.Remap(body_);
    map.Remap(head_);
    map.Remap(accessory_);
    map.Remap(thumbnail_);
    map.Remap(glow_);
    map.Remap(rawImage_);
}

}  // namespace quill
