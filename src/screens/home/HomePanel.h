#pragma once
// HomePanel: the classic home screen — the stage title, the escape start, the boosted escape
// start for a rewarded video (with its looping pulse), the chase start (locked until a season
// with the A/B flag IsLockChase), the season bar, the shop hint, the name field and the skin
// button.
//
//   Init (orderId, startAction)       everything above; startAction is the flow's GameStart
//   ActivateChaseBtn (open, action)   the chase start or its lock text
//
// A start button hides the panel and stops the pulse before the start action runs.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace quill {

class SeasonProgress;
enum class StartType;

class HomePanel final : public Component {
    QUILL_COMPONENT(HomePanel)
public:
    static constexpr float kPulseScale = 1.08f;
    static constexpr float kPulseSeconds = 0.7f;

    Ref<Text> stageText_;
    Ref<SceneObject> notiIcon_;
    Ref<InputField> inputName_;
    Ref<Button> superEscapeBtn_;
    Ref<Button> chaseStartBtn_;
    Ref<Button> chaseLockBtn_;
    Ref<Text> chaseUnlockSeasonText_;
    Ref<Button> escapeStartBtn_;
    Ref<SeasonProgress> seasonProgress_;
    Ref<Button> newSkinBtn_;

    void Init(int32_t orderId, std::function<void()> startAction);
    void ActivateChaseBtn(bool isActive, std::function<void()> startAction);

    void RemapReferences(const RefMap& map) override;

private:
    void BindStart(const Ref<Button>& button, StartType type, std::function<void()> startAction);
    void StartPulse();
    void Leave();

    Tween boostBtnAnimSequence_;
    int32_t orderId_ = 0;
};

}  // namespace quill
