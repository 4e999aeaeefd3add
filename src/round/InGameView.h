#pragma once
// InGameView: the round screen — the count-down and finish text, the timer (text and radial
// fill), the coin count, the escaper icons, the comment, the half-time countdown and popup,
// the interstitial warning and the escape button of an interstitial that does not close.
// Every element is optional: a screen without one simply skips it.
//
// Motion: every count-down number, "Finish!" and the start text pop in (grow past full size and
// settle); the coin icon jumps on every coin, the key icon on every key; the comment grows,
// holds and shrinks away. The key count follows the player record's keys while the view runs.
//
//   start       Init / SetInGameUI / HideTutorialUI / ShowChasePopup (over SetPopups)
//   texts       SetCountDownText / SetCountDownActive / HideCountDownText / SetFinishText /
//               SetTimerText / SetTimerIcon / SetCoinText / ShowComment
//   half time   StartHalfTimeCountDown / SetHalfTimeCountDownText / HideHalfTimeCountDown /
//               ShowHalfTimePopup / SwitchInGamePanel
//   ads         SetInterstitialCancelEvent / SetInterstitialEscapeButtonActive /
//               ShowInterstitialWarning / HideInterstitialTimer
//   building    BuildScreen: the default layout, made in code (InGameViewLayout.cpp): a
//               safe-area frame, by-height scaling on screens wider than 640 x 1136

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace quill {

class SceneObject;
class Transform;
class Text;
class Image;
class Button;
class GridLayoutGroup;
class EscapeRemainIcon;
class RoundPopups;

class InGameView final : public Component {
    QUILL_COMPONENT(InGameView)
public:
    static constexpr float CircleWidth = 50;   // cell size of an escaper icon

    // ---- Start -----------------------------------------------------------------------------
    void Init();                                // tutorial, "Escape!" or "Chase!", the panel
    void SetInGameUI(int escaperCount);         // one active icon per escaper
    void ReduceEscapeIcon();                    // the last active icon turns inactive
    void HideTutorialUI();
    Routine ShowChasePopup();                   // runs until the player goes on
    void SetPopups(std::shared_ptr<RoundPopups> popups) { popups_ = std::move(popups); }

    // ---- Texts -----------------------------------------------------------------------------
    void SetFinishText();
    void SetTimerStartValue(float value) { timerStartValue_ = value; }
    void SetTimerText(const std::string& text);
    void SetTimerIcon(float value);             // fill = value / start value, 0..1
    void SetCountDownText(const std::string& text);
    void SetCountDownActive(bool active);       // also hides the explain text
    void HideCountDownText();                   // shrinks it away over 0.6 s, then hides it
    void SetCoinText(const std::string& text);
    void SwitchInGamePanel(bool active);
    void ShowComment(const std::string& comment);

    // ---- Half time -------------------------------------------------------------------------
    void StartHalfTimeCountDown(float seconds);  // the panel, and the arrow's half turn
    void SetHalfTimeCountDownText(const std::string& text);
    void HideHalfTimeCountDown();
    bool ShowHalfTimePopup();                    // false: no popup is there to end the break

    // ---- Interstitials ---------------------------------------------------------------------
    void SetInterstitialCancelEvent(std::function<void()> callback);
    void SetInterstitialEscapeButtonActive(bool active);
    void HideInterstitialTimer();
    void ShowInterstitialWarning();              // 5-s warning before an in-round interstitial

    // ---- Building --------------------------------------------------------------------------
    // Creates the default round screen under `canvas` and wires this view to it.
    void BuildScreen(SceneObject& canvas);

    // ---- Read access (tests, the headless report) -------------------------------------------
    std::string CountDownText() const;
    bool IsCountDownShown() const;
    std::string TimerText() const;
    float TimerFill() const;
    std::string CoinText() const;
    std::string CommentText() const;
    bool IsCommentShown() const;
    bool IsEscapeButtonShown() const;
    Button* EscapeButton() const;
    int ActiveEscapeIcons() const { return static_cast<int>(escapeIconList_.size()); }
    bool IsTutorialShown() const;
    Transform* CommentTransform() const;
    std::string KeyText() const;
    Transform* CoinIconTransform() const;

    void Update() override;                     // the key count
    void RemapReferences(const RefMap& map) override;

    // ---- Elements (set on the scene object or by BuildScreen) --------------------------------
    Ref<SceneObject> inGamePanel_;
    Ref<SceneObject> tutorialUI_;
    Ref<SceneObject> escapeCountPanel_;
    Ref<GridLayoutGroup> escapeCountGrid_;
    std::shared_ptr<SceneObject> escapeIconTemplate_;
    Ref<Text> explainText_;
    Ref<Text> countDownText_;
    Ref<Text> coinText_;
    Ref<Text> timerText_;
    Ref<Text> commentText_;
    Ref<Image> timerIcon_;
    Ref<Button> interstitialEscapeButton_;
    Ref<SceneObject> halfTimeCountDownPanel_;
    Ref<Transform> halfTimerArrowTrn_;
    Ref<Text> halfTimeCountDownText_;
    Ref<SceneObject> interstitialTimer_;
    Ref<Transform> interstitialArrowTrn_;
    Ref<Text> interstitialTimerText_;
    Ref<Transform> coinIcon_;                   // jumps on every coin
    Ref<Text> keyText_;                         // the player's keys
    Ref<Transform> keyIcon_;                    // jumps on every key
    std::shared_ptr<RoundPopups> popups_;      // the chase offer and the half-time break

private:
    void Pop(Transform& target, Tween& running, float from, float duration);
    void BuildHud(SceneObject& panel);
    void BuildCentreTexts(SceneObject& frame);
    void BuildHalfTimeAndAds(SceneObject& frame, SceneObject& canvas);

    float timerStartValue_ = 0;
    int shownCoins_ = 0;
    int shownKeys_ = -1;                        // -1: not shown yet
    Tween countDownPop_;
    Tween explainPop_;
    Tween coinPop_;
    Tween keyPop_;
    Sequence commentSequence_;
    std::vector<Ref<EscapeRemainIcon>> escapeIconList_;
    Sequence interstitialCountDown_;
};

}  // namespace quill
