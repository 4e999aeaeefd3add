#pragma once
// SkinFigure: a skin shown on a popup's stage. With a model ("Prefabs/Skin/<Name>") the skin's
// 3D model turns on a turntable far below the course, filmed by the stage's own camera into a
// render texture of 1024 x 1024 (24-bit depth) that the stage's raw image shows; the texture and
// the turntable go with the popup. Without a model (items) a flat figure, or the skin's
// thumbnail ("Sprites/Skin/<Name>") when there is one, stands in. On the reveal a glow comes up
// and the figure jumps for joy. The skin popups (new skin, new item, special skin) all show their
// skin through it.
//
//   Show(skin, playsStates)   the model (root motion off, "Idle" with playsStates) or the figure
//   Joy(done)                 the reveal: glow, "Joy" with playsStates, `done` after 1.5 s
//   ShownState                "Idle", "Joy" or "" (an item plays no figure states)
//   release                   the turntable and its texture go when the figure's object does

#include <functional>
#include <string>

#include "master/entities/SkinEntity.h"
#include "platform/anim/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/RenderTexture.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace quill {

class SkinFigure final : public Component {
    QUILL_COMPONENT(SkinFigure)
public:
    static constexpr float kRevealSeconds = 1.5f;
    static constexpr float kTurnDegreesPerSecond = 40.0f;

    // ---- Parts -----------------------------------------------------------------------------
    Ref<Transform> figure_;                      // the figure that idles and jumps
    Ref<Image> body_, head_, accessory_;         // dressed in the skin's colours
    Ref<Image> thumbnail_;                       // the skin's picture, when it has one
    Ref<SceneObject> glow_;                      // the burst behind the figure on the reveal
    Ref<RawImage> rawImage_;                     // shows the render texture of the model
    Color background{0.86f, 0.9f, 0.97f, 1};     // the turntable's backdrop
    Color glowBackground{1, 0.92f, 0.55f, 1};    // ... on the reveal

    static constexpr int kTextureSize = 1024;
    static constexpr int kDepthBits = 24;

    void Show(const SkinEntity& skin, bool playsStates);
    void Joy(std::function<void()> done);
    void Update() override;
    void OnDestroy() override;
    // The texture the stage's camera draws into (empty without a model).
    const std::shared_ptr<RenderTexture>& Texture() const { return renderTexture_; }
    SceneObject* Turntable() const { return turntable_.Get(); }

    bool IsRevealing() const { return revealing_; }
    const std::string& ShownState() const { return state_; }

    void RemapReferences(const RefMap& map) override;

private:
    void Dress(const SkinEntity& skin);
    bool ShowModel(const SkinEntity& skin);
    void CreateRenderTexture();
    void ReleaseRenderTexture();
    Routine Reveal(std::function<void()> done);

    bool playsStates_ = false;
    bool revealing_ = false;
    std::string state_;
    float turn_ = 0;
    Tween jump_;
    std::shared_ptr<RenderTexture> renderTexture_;
    Ref<SceneObject> turntable_;                 // the model's stage, a root object
    Ref<Transform> model_;
    Ref<Animator> animator_;
    Ref<Camera> camera_;
};

}  // namespace quill
