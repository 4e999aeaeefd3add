#pragma once
// CameraBrain: sits on the main camera and moves it to the live virtual camera after every
// frame's late update. The live camera is the enabled virtual camera with the highest
// priority (ties: the one enabled last). When the live camera changes, the brain blends from
// what it showed to the new camera over the blend found for the pair.
//
//   BlendStyle              the curve of a blend (or a cut)
//   CameraBlendDefinition   style and duration; Weight(t) along the blend
//   CustomBlend             a blend for one pair of cameras, named by their objects
//   CameraBrain             the component: settings, what is live, the per-frame update

#include <cstdint>
#include <string>
#include <vector>

#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace quill {

enum class BlendStyle {
    Cut,        // jump to the new camera
    EaseInOut,  // smoothstep
    EaseIn,     // slow start
    EaseOut,    // slow end
    Linear,
};

struct CameraBlendDefinition {
    BlendStyle style = BlendStyle::EaseInOut;
    float duration = 2.0f;                          // seconds; 0 behaves as a cut

    bool IsCut() const { return style == BlendStyle::Cut || duration <= 0.0f; }
    // Blend weight (0 = all old camera, 1 = all new) after `elapsed` seconds.
    float Weight(float elapsed) const;
};

// A blend used when the live camera changes from the object named `from` to the one named
// `to`. An empty name matches any camera; an exact pair beats a wildcard one.
struct CustomBlend {
    std::string from;
    std::string to;
    CameraBlendDefinition blend;
};

class CameraBrain final : public Component {
    QUILL_COMPONENT(CameraBrain)
public:
    CameraBrain() = default;
    CameraBrain(const CameraBrain& other);          // copies the settings, not what is live

    // ---- Settings --------------------------------------------------------------------------
    CameraBlendDefinition defaultBlend;             // for pairs no custom blend names
    std::vector<CustomBlend> customBlends;
    bool ignoreTimeScale = false;                   // true: blends and damping run on real time

    // ---- What is live ----------------------------------------------------------------------
    VirtualCamera* LiveCamera() const { return live_.Get(); }
    bool IsBlending() const { return blending_; }
    // 0..1 along the current blend; 1 when not blending.
    float BlendWeight() const;
    // The blend the brain uses from one camera to another (either may be nullptr).
    CameraBlendDefinition BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const;

    // ---- Running ---------------------------------------------------------------------------
    // Updates every enabled virtual camera, picks the live one and moves this camera; runs by
    // itself after each frame's late update while the brain is enabled.
    void ManualUpdate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    static VirtualCamera* PickLive();
    void StartBlend(VirtualCamera* from, VirtualCamera* to);
    void Apply(const CameraState& state);

    Ref<VirtualCamera> live_;
    // The blend in progress: from `blendFrom_` (kept moving while that camera is enabled,
    // frozen at its last state once it is not) to the live camera.
    bool blending_ = false;
    CameraBlendDefinition blend_;
    float blendElapsed_ = 0.0f;
    Ref<VirtualCamera> blendFrom_;
    CameraState blendFromState_;
    CameraState shown_;                             // what the camera showed last frame
    bool hasShown_ = false;
    uint64_t hook_ = 0;
    std::vector<VirtualCamera*> updating_;          // ManualUpdate's copy of the registry's cameras
};

}  // namespace quill
