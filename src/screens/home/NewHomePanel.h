#pragma once
// NewHomePanel: the home screen behind the A/B flag IsNewHomeUI — one start button (the player
// always escapes), the pulsing start text, the optional stage title, the shop hint, the name
// field, the skin button, and either the enhancement panel (IsEnhance) or the skill panel
// (IsSelectSkill).
//
//   Init (startAction)    everything above
//   HomeSkillPanel        what the skill panel (the reward popups' SkillPanel) gives the home
//                         screen: Init; built from "Prefabs/Home/SkillPanel" when that exists

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace quill {

class EnhancePanel;

inline constexpr const char* kHomeSkillPanelResource = "Prefabs/Home/SkillPanel";

class HomeSkillPanel : public Component {
public:
    virtual void Init() {}
};

class NewHomePanel final : public Component {
    QUILL_COMPONENT(NewHomePanel)
public:
    static constexpr float kStartTextAlpha = 0.3f;
    static constexpr float kStartTextScale = 0.9f;
    static constexpr float kStartTextSeconds = 0.6f;

    Ref<SceneObject> notiIcon_;
    Ref<Button> startBtn_;
    Ref<Button> skinBtn_;
    Ref<Text> startText_;
    Ref<InputField> inputName_;
    Ref<EnhancePanel> enhancePanel_;
    Ref<HomeSkillPanel> skillPanel_;
    Ref<Text> stageText_;

    void Init(std::function<void()> startAction);
    void RemapReferences(const RefMap& map) override;

private:
    void PulseStartText();

    Tween fade_;
    Tween pulse_;
};

}  // namespace quill
