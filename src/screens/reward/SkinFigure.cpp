#include "screens/reward/SkinFigure.h"

#include <cmath>
#include <memory>
#include <vector>

#include "common/ResourcesData.h"
#include "common/VelResource.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"
#include "screens/reward/PopupSound.h"

namespace quill {
namespace {

constexpr float kJumpHeight = 60.0f;
constexpr float kJumpSeconds = 0.25f;
constexpr int kJumpHalves = 6;                   // three jumps, up and down

void DressPart(const Ref<Image>& part, const std::vector<std::shared_ptr<RenderMaterial>>& materials, size_t slot) {
    Image* image = part.Get();
    if (image == nullptr) return;
    const bool has = slot < materials.size() && materials[slot] != nullptr;
    if (has) image->SetColor(materials[slot]->color);
    if (slot >= 2) image->Owner()->SetActive(has);
}

}  // namespace

void SkinFigure::Show(const SkinEntity& skin, bool playsStates) {
    playsStates_ = playsStates;
    Dress(skin);
    if (Image* thumb = thumbnail_.Get()) {
        SpriteRef sprite = VelResource::LoadSprite(std::string(ResourcesData::SkinThumbPath) + "/" + skin.Name);
        thumb->Owner()->SetActive(sprite != nullptr);
        if (sprite) thumb->SetSprite(sprite);
        if (Transform* figure = figure_.Get(); figure != nullptr && sprite != nullptr) figure->Owner()->SetActive(false);
    }
    state_ = playsStates ? "Idle" : "";
}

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
    Transform* figure = figure_.Get();
    if (figure == nullptr || revealing_) return;
    // The figure turns to and fro on its stage, as a model on a turntable seen from the front.
    turn_ += kTurnDegreesPerSecond * Time::DeltaTime();
    const float sway = std::cos(turn_ * Mathf::Deg2Rad);
    figure->SetLocalScale({0.8f + 0.2f * std::fabs(sway), 1, 1});
}

void SkinFigure::Joy(std::function<void()> done) { StartRoutine(*this, Reveal(std::move(done))); }

Routine SkinFigure::Reveal(std::function<void()> done) {
    revealing_ = true;
    PopupSound::Play(PopupSound::RewardReveal);
    if (playsStates_) state_ = "Joy";
    if (SceneObject* glow = glow_.Get()) glow->SetActive(true);
    if (Transform* figure = figure_.Get()) {
        figure->SetLocalScale({1, 1, 1});
        if (playsStates_) {
            const Vector3 start = figure->LocalPosition();
            jump_ = Tweens::LocalMoveY(*figure, start.y + kJumpHeight, kJumpSeconds)
                        .SetLoops(kJumpHalves, LoopType::Yoyo)
                        .SetEase(Ease::OutQuad);
        }
    }
    co_await WaitForSeconds(kRevealSeconds);
    if (done) done();
}

void SkinFigure::RemapReferences(const RefMap& map) {
    map.Remap(figure_);
    map.Remap(body_);
    map.Remap(head_);
    map.Remap(accessory_);
    map.Remap(thumbnail_);
    map.Remap(glow_);
}

}  // namespace quill
