#include "screens/reward/SkinRewardPopup.h"

#include <cmath>

#include "common/ResourcesData.h"
#include "common/VelResource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"

namespace quill {
namespace {

constexpr float kJumpHeight = 60.0f;

void Dress(const Ref<Image>& part, const std::vector<std::shared_ptr<RenderMaterial>>& materials, size_t slot) {
    Image* image = part.Get();
    if (image == nullptr) return;
    const bool has = slot < materials.size() && materials[slot] != nullptr;
    if (has) image->SetColor(materials[slot]->color);
    if (slot >= 2) image->Owner()->SetActive(has);
}

}  // namespace

void SkinRewardPopup::InitReward(const SkinEntity* skin) {
    BasePopup::Init();
    if (skin == nullptr) return;
    if (Text* name = skinName_.Get()) name->SetText(skin->Name);
    DressFigure(*skin);
    if (Image* thumb = thumbnail_.Get()) {
        SpriteRef sprite = VelResource::LoadSprite(std::string(ResourcesData::SkinThumbPath) + "/" + skin->Name);
        thumb->Owner()->SetActive(sprite != nullptr);
        if (sprite) thumb->SetSprite(sprite);
        if (Transform* figure = figure_.Get(); figure != nullptr && sprite != nullptr) figure->Owner()->SetActive(false);
    }
    if (PlaysFigureStates()) state_ = "Idle";
}

void SkinRewardPopup::DressFigure(const SkinEntity& skin) {
    const SceneObject* model = VelResource::LoadTemplate(std::string(ResourcesData::SkinPath) + "/" + skin.Name);
    const auto* renderer = model != nullptr ? model->GetComponent<SkinnedMeshRenderer>() : nullptr;
    if (renderer == nullptr) return;             // an item has no model: the plain figure wears it
    const auto& materials = renderer->SharedMaterials();
    Dress(body_, materials, 0);
    Dress(head_, materials, 1);
    Dress(accessory_, materials, 2);
}

void SkinRewardPopup::Update() {
    Transform* figure = figure_.Get();
    if (figure == nullptr || revealing_) return;
    // The figure turns to and fro on its stage, as a model on a turntable seen from the front.
    turn_ += kTurnDegreesPerSecond * Time::DeltaTime();
    const float sway = std::cos(turn_ * Mathf::Deg2Rad);
    figure->SetLocalScale({0.8f + 0.2f * std::fabs(sway), 1, 1});
}

void SkinRewardPopup::ShowAnimation(std::function<void()> done) { StartRoutine(*this, Reveal(std::move(done))); }

Routine SkinRewardPopup::Reveal(std::function<void()> done) {
    revealing_ = true;
    if (PlaysFigureStates()) state_ = "Joy";
    if (SceneObject* glow = glow_.Get()) glow->SetActive(true);
    if (Transform* figure = figure_.Get()) {
        figure->SetLocalScale({1, 1, 1});
        if (PlaysFigureStates()) {
            const Vector3 start = figure->LocalPosition();
            jump_ = Tweens::LocalMoveY(*figure, start.y + kJumpHeight, 0.25f)
                        .SetLoops(6, LoopType::Yoyo)
                        .SetEase(Ease::OutQuad);
        }
    }
    co_await WaitForSeconds(kRevealSeconds);
    if (done) done();
}

void SkinRewardPopup::RemapReferences(const RefMap& map) {
    RewardPopup::RemapReferences(map);
    map.Remap(skinName_);
    map.Remap(figure_);
    map.Remap(body_);
    map.Remap(head_);
    map.Remap(accessory_);
    map.Remap(thumbnail_);
    map.Remap(glow_);
}

}  // namespace quill
