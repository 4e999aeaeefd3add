#include "platform/camera/CameraBrain.h"

#include "platform/camera/Camera.h"
#include "platform/camera/CameraRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace quill {

namespace {
// Late-update hooks run in order; the camera moves after other late systems (tweens on
// targets) and before the frame is drawn.
constexpr int kBrainHookOrder = 1000;
}  // namespace

float CameraBlendDefinition::Weight(float elapsed) const {
    if (IsCut()) return 1.0f;
    const float t = Mathf::Clamp01(elapsed / duration);
    switch (style) {
    case BlendStyle::Cut: return 1.0f;
    case BlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
    case BlendStyle::EaseIn: return t * t;
    case BlendStyle::EaseOut: return 1.0f - (1.0f - t) * (1.0f - t);
    case BlendStyle::Linear: return t;
    }
    return t;
}

CameraBrain::CameraBrain(const CameraBrain& other)
    : Component(other),
      defaultBlend(other.defaultBlend),
      customBlends(other.customBlends),
      ignoreTimeScale(other.ignoreTimeScale) {}

float CameraBrain::BlendWeight() const { return blending_ ? blend_.Weight(blendElapsed_) : 1.0f; }

CameraBlendDefinition CameraBrain::BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const {
    const std::string fromName = from != nullptr ? from->Owner()->Name() : std::string();
    const std::string toName = to != nullptr ? to->Owner()->Name() : std::string();
    const CustomBlend* best = nullptr;
    int bestScore = -1;
    for (const CustomBlend& custom : customBlends) {
        const bool fromMatches = custom.from.empty() || custom.from == fromName;
        const bool toMatches = custom.to.empty() || custom.to == toName;
        if (!fromMatches || !toMatches) continue;
        // An exact name counts more than a wildcard; the first of equal matches wins.
        const int score = (custom.from.empty() ? 0 : 1) + (custom.to.empty() ? 0 : 1);
        if (score > bestScore) {
            best = &custom;
            bestScore = score;
        }
    }
    return best != nullptr ? best->blend : defaultBlend;
}

VirtualCamera* CameraBrain::PickLive() {
    const CameraRegistry* registry = CameraRegistry::Find();
    if (registry == nullptr) return nullptr;
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : registry->VirtualCameras()) {
        if (!camera->IsActiveAndEnabled()) continue;
        if (best == nullptr || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->ActivationStamp() > best->ActivationStamp()))
            best = camera;
    }
    return best;
}

void CameraBrain::ManualUpdate(float deltaTime) {
    if (CameraRegistry* registry = CameraRegistry::Find()) {
        // Copy: an update may enable or disable cameras. The buffer is kept, so a steady
        // frame allocates nothing.
        updating_ = registry->VirtualCameras();
        for (VirtualCamera* camera : updating_)
            if (IsAlive(camera) && camera->IsActiveAndEnabled()) camera->UpdateCamera(deltaTime);
    }

    VirtualCamera* live = PickLive();
    if (live != live_.Get()) StartBlend(live_.Get(), live);
    live_.Reset(live);
    if (live == nullptr) return;  // nothing to film: the camera stays where it is

    if (!blending_) {
        Apply(live->State());
        return;
    }
    blendElapsed_ += deltaTime;
    if (VirtualCamera* from = blendFrom_.Get(); from != nullptr && from->IsActiveAndEnabled())
        blendFromState_ = from->State();
    const float weight = blend_.Weight(blendElapsed_);
    Apply(CameraState::Lerp(blendFromState_, live->State(), weight));
    if (blendElapsed_ >= blend_.duration) blending_ = false;
}

void CameraBrain::StartBlend(VirtualCamera* from, VirtualCamera* to) {
    const bool wasBlending = blending_;
    blending_ = false;
    if (to == nullptr || !hasShown_) return;  // first camera of all: a cut
    const CameraBlendDefinition blend = BlendBetween(from, to);
    if (blend.IsCut()) return;
    // Start from what was on screen so the view does not jump. The old camera keeps moving
    // during the blend; a blend cut short by another change blends on from a frozen picture.
    blendFrom_.Reset(wasBlending ? nullptr : from);
    blendFromState_ = shown_;
    blend_ = blend;
    blendElapsed_ = 0.0f;
    blending_ = true;
}

void CameraBrain::Apply(const CameraState& state) {
    shown_ = state;
    hasShown_ = true;
    GetTransform()->SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = Owner()->GetComponent<Camera>()) camera->fieldOfView = state.fieldOfView;
}

void CameraBrain::OnEnable() {
    hook_ = World::Current().AddHook(FramePhase::LateUpdate, kBrainHookOrder, [this] {
        ManualUpdate(ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    });
}

void CameraBrain::OnDisable() {
    if (hook_ != 0 && World::HasCurrent()) World::Current().RemoveHook(hook_);
    hook_ = 0;
}

}  // namespace quill
