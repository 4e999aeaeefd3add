#pragma once
// SkillPanel and SelectSkillPopup: on the new home screen, a gauge that fills with every
// cleared stage's skill points and, when it wraps, a slot-machine choice of three skill icons.
//
//   SkillPanel::Init       n = truncate("skill_need_param_count"), g = PlayerService::SkillParamCount.
//                          Right after a clear (StageService::IsAfterClear, then cleared) the
//                          gauge fills over 1 s from the count before the clear to g / n, or to
//                          full when the addition wrapped it (g = 0); a full gauge opens the
//                          choice 0.5 s later, input blocked by the touch guard meanwhile.
//                          Otherwise it shows g / n at once (0 when n is 0).
//   SelectSkillPopup::Init the home interstitial is cancelled; the three icons spin (a new icon
//                          every 0.1 s, never the one shown just before), then stop on three
//                          different picks at 1.5, 2.0 and 2.5 s, each with a pulse (x1.3 over
//                          0.2 s and back over 0.3 s); then the no-thanks button shows and the
//                          three icons can be taken. Taking one closes the popup and plays the
//                          level-up on the player's character; the choice is recorded nowhere.
//
// With fewer than three icons there is nothing to choose: the no-thanks button shows at once.

#include <array>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTypes.h"

namespace quill {

enum class IconPosition { Left = 0, Center = 1, Right = 2 };

class SelectSkillPopup final : public Component {
    QUILL_COMPONENT(SelectSkillPopup)
public:
    static constexpr float kSpinStepSeconds = 0.1f;
    static constexpr float kFirstStopSeconds = 1.5f;
    static constexpr float kStopIntervalSeconds = 0.5f;
    static constexpr float kPulseScale = 1.3f;
    static constexpr float kPulseUpSeconds = 0.2f;
    static constexpr float kPulseDownSeconds = 0.3f;

    // ---- Parts -----------------------------------------------------------------------------
    Ref<Button> noThanksBtn_;
    std::array<Ref<Button>, 3> buttons_;          // left, center, right
    std::array<Ref<Image>, 3> icons_;
    std::vector<SpriteRef> iconSprites_;          // the skill icons (a sprite may be empty)
    std::vector<Color> iconColors_;               // their colours (flat icons until the art lands)

    void Init();
    int GetNextNum(IconPosition pos);             // a random icon other than the one shown last
    void SetSkillNumList();
    void SetBtnEvents();
    void SetScaleAnimation(Transform& target);
    void MakeLevelupEffect();

    int IconIndex(IconPosition pos) const { return iconIndex_[static_cast<size_t>(pos)]; }
    const std::vector<int>& SkillNumList() const { return skillNumList_; }
    bool IsStopped(IconPosition pos) const { return stopped_[static_cast<size_t>(pos)]; }

    void RemapReferences(const RefMap& map) override;

private:
    int SkillCount() const { return static_cast<int>(std::max(iconSprites_.size(), iconColors_.size())); }
    void ShowIcon(IconPosition pos, int index);
    Routine SpinIcon(IconPosition pos);
    Routine StopIcons();
    void Choose();

    std::array<int, 3> iconIndex_ = {-1, -1, -1};
    std::array<bool, 3> stopped_ = {false, false, false};
    std::vector<int> skillNumList_;
    bool armed_ = false;
};

class SkillPanel : public Component {
    QUILL_COMPONENT(SkillPanel)
public:
    static constexpr float kFillSeconds = 1.0f;
    static constexpr float kOpenDelaySeconds = 0.5f;

    Ref<Image> progress_;                        // the gauge (a filled image)
    Ref<SelectSkillPopup> selectSkillPopup_;
    Ref<SceneObject> touchGuard_;

    virtual void Init();

    void RemapReferences(const RefMap& map) override;

private:
    Routine OpenChoiceLater();

    Tween fill_;
};

}  // namespace quill
