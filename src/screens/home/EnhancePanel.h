#pragma once
// EnhancePanel: the new home screen's two enhancement offers, power (the player runs faster)
// and income (clears pay more). Each button shows the level and the price of the next level; a
// click pays it when the coins suffice, else offers the level once per round for a rewarded
// video (outside the tutorial, unless "valid_first_levelup_reward" is 1), else it is greyed.
// At the last level it reads "MAX".
//
//   Init / Refresh          the wallet text and both buttons (Refresh after every level-up)
//   SetPowerBtn / SetIncomeBtn (next, level)
//   IsValidReward           the video offer is allowed at all
//   MakeLevelupEffect       the player at home cheers and the level-up effect plays at its feet

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace quill {

struct EnhanceLevelEntity;
class Transform;
class Animator;

class EnhancePanel final : public Component {
    QUILL_COMPONENT(EnhancePanel)
public:
    // One offer's parts.
    struct Offer {
        Ref<Button> button;
        Ref<SceneObject> gray;           // greyed overlay
        Ref<Text> levelText;
        Ref<Text> costText;
        Ref<SceneObject> gemImg;         // coin icon
        Ref<SceneObject> movieImg;       // video icon
    };
    Offer power_;
    Offer income_;

    void Init();
    void Refresh();
    void SetPowerBtn(const EnhanceLevelEntity* next, int32_t level);
    void SetIncomeBtn(const EnhanceLevelEntity* next, int32_t level);
    static bool IsValidReward();
    void MakeLevelupEffect();

    void RemapReferences(const RefMap& map) override;

private:
    enum class Kind { Power, Income };
    void SetOffer(Offer& offer, Kind kind, const EnhanceLevelEntity* next, int32_t level);
    void SetRewardLevelupEvent(Offer& offer, Kind kind);
    void LevelUp(Kind kind);

    Ref<Transform> homePlayerTrn_;
    Ref<Animator> homePlayerAnimator_;
};

}  // namespace quill
