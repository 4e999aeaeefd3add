#pragma once
// SkinFigure: a skin shown on a popup's stage — the figure of the skin's model
// ("Prefabs/Skin/<Name>") dressed in its body, head and accessory colours, or the skin's
// thumbnail ("Sprites/Skin/<Name>") when there is one. It turns gently while it idles and jumps
// for joy in front of a glow on the reveal. The skin popups (new skin, new item, special skin)
// all show their skin through it.
//
//   Show(skin, playsStates)   dress the figure; with playsStates it idles ("Idle")
//   Joy(done)                 the reveal: glow, a jump for joy ("Joy") with playsStates, and
//                             `done` after 1.5 s
//   ShownState                "Idle", "Joy" or "" (an item plays no figure states)
//
// Drawn with the UI's flat shapes: the renderer has no render targets yet, so the popups do not
// show the turning 3D model through a camera.

#include <functional>
#include <string>

#include "master/entities/SkinEntity.h"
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

    void Show(const SkinEntity& skin, bool playsStates);
    void Joy(std::function<void()> done);
    void Update() override;

    bool IsRevealing() const { return revealing_; }
    const std::string& ShownState() const { return state_; }

    void RemapReferences(const RefMap& map) override;

private:
    void Dress(const SkinEntity& skin);
    Routine Reveal(std::function<void()> done);

    bool playsStates_ = false;
    bool revealing_ = false;
    std::string state_;
    float turn_ = 0;
    Tween jump_;
};

}  // namespace quill
