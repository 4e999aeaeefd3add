/*
 * Draws the round's screen: countdown and finish words, timer, coins, keys, comments, escaper
 * icons, the half-time break and the interstitial warning. Callers push texts and values in, while
 * the key count is polled from the player service in Update. Widgets are looked up through
 * references at each use, and a missing one makes its step do nothing. Animations that can be
 * restarted keep a tween handle, which is killed before the next run so that two tweens don't
 * drive one widget. The countdown and the finish word share one text object and one handle, so
 * each has to undo the other's size, color and wrapping.
 */
#include "round/InGameView.h"

#include <algorithm>
#include <cstdlib>

#include "master/ParameterService.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/RoundCameras.h"
#include "round/RoundPopups.h"
#include "common/Service.h"
#include "common/VelResource.h"
#include "services/PlayerService.h"
#include "services/StageService.h"
#include "round/EscapeRemainIcon.h"

namespace quill {
namespace {

void SetShown(SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

// Switches the whole object that owns the component, not just the component, so anything else on
// that object goes with it.
void SetShown(const Component* component, bool shown) {
    if (component != nullptr) component->Owner()->SetActive(shown);
}

std::string TextOf(const Text* text) { return text != nullptr ? text->GetText() : std::string(); }

// The limit is on the length of the string, not its content: any text of up to three characters
// gets the full size.
constexpr size_t kBigCountDownChars = 3;     // "3", "2", "1": the full size
constexpr float kCountDownSize = 240;
constexpr float kCountDownWordSize = 72;     // the start words, wrapped over the middle
constexpr float kFinishSize = 128;           // "Finish!" across the middle

}  // namespace

// ---- Start ----------------------------------------------------------------------------------

void InGameView::Init() {
    // The tutorial stays up until HideTutorialUI, whereas the side's word goes at the first
    // SetCountDownActive call, whichever value that is given.
    SetShown(tutorialUI_.Get(), true);
    if (Text* explain = explainText_.Get()) {
        const bool escape = Service::Stage().StartType == StartType::Escape;
        explain->SetText(escape ? "Escape!" : "Chase!");
        explain->SetColor(escape ? Color{0.55f, 0.85f, 1, 1} : Color{1, 0.45f, 0.4f, 1});
        SetShown(explain, true);
        Pop(*explain->GetTransform(), explainPop_, 0, 0.45f);
    }
    SetShown(inGamePanel_.Get(), true);
}

void InGameView::SetInGameUI(int escaperCount) {
    if (GridLayoutGroup* grid = escapeCountGrid_.Get()) {
        // Square cells without spacing make neighboring icons touch, so CircleWidth alone sets how
        // wide a row gets.
        grid->SetCellSize({CircleWidth, CircleWidth});
        grid->SetSpacing({0, 0});
    }
    SceneObject* panel = escapeCountPanel_.Get();
    if (panel == nullptr || !escapeIconTemplate_) return;
    for (int i = 0; i < escaperCount; ++i) {
        SceneObject* copy = World::Current().Instantiate(*escapeIconTemplate_, panel->GetTransform());
        EscapeRemainIcon* icon = copy->GetComponent<EscapeRemainIcon>();
        if (icon == nullptr) continue;
        icon->SetIconActive(true);
        // Appends to what the list already holds, so a second call adds icons to the earlier ones.
        // The list has to match the escapers still in play, as ReduceEscapeIcon takes from its
        // end.
        escapeIconList_.emplace_back(icon);
    }
}

// Turns off the icon added last and drops it from the list, but leaves its object in the panel.
// With three icons, the first call changes the third and the next call the second. Calls beyond
// the last icon do nothing.
void InGameView::ReduceEscapeIcon() {
    if (escapeIconList_.empty()) return;
    if (EscapeRemainIcon* icon = escapeIconList_.back().Get()) icon->SetIconActive(false);
    escapeIconList_.pop_back();
}

void InGameView::HideTutorialUI() { SetShown(tutorialUI_.Get(), false); }

Routine InGameView::ShowChasePopup() {
    if (!popups_) co_return;
    // The flag is shared between the routine and the popup's callback, so it stays valid for
    // whichever of the two lives longer.
    auto done = std::make_shared<bool>(false);
    // When the popup reports that it didn't open, the routine ends here; waiting would hang, since
    // the flag is set only by the callback.
    if (!popups_->ShowChaseOffer([done] { *done = true; })) co_return;
    // A named local: GCC 12 destroys a lambda temporary inside a co_await expression twice.
    WaitForCondition closed = WaitUntil([done] { return *done; });
    co_await closed;
}

// ---- Texts ----------------------------------------------------------------------------------

void InGameView::SetFinishText() {
    Text* text = countDownText_.Get();
    if (text == nullptr) return;
    // A shrink begun by HideCountDownText may still be running on this text; left alive it would
    // pull the finish word down to nothing and hide it.
    countDownPop_.Kill();
    text->GetTransform()->SetLocalScale(Vector3::One());
    SetShown(text, true);
    text->SetColor({1, 1, 1, 1});
    text->SetText("Finish!");
    text->SetFontSize(kFinishSize);
    text->SetWrap(false);
    Pop(*text->GetTransform(), countDownPop_, 0.2f, 0.4f);
}

// Grows the target from `from` past full size and lets it settle at 1.
void InGameView::Pop(Transform& target, Tween& running, float from, float duration) {
    // The caller passes the handle, so pops on different handles run side by side while a repeat
    // on the same one starts over. With `from` above 1, as for the countdown's 1.8, the target
    // shrinks instead, dips slightly below 1 and comes back.
    running.Kill();
    target.SetLocalScale({from, from, from});
    running = Tweens::Scale(target, 1.0f, duration).SetEase(Ease::OutBack).SetLink(this);
}

void InGameView::SetTimerText(const std::string& text) {
    if (Text* timer = timerText_.Get()) timer->SetText(text);
}

void InGameView::SetTimerIcon(float value) {
    Image* icon = timerIcon_.Get();
    if (icon == nullptr) return;
    // The share of the starting time left: 15 of 60 fills a quarter. A start value of zero gives
    // an empty icon instead of a division by zero, and the clamp holds values above the start at
    // full.
    const float fill = timerStartValue_ > 0 ? value / timerStartValue_ : 0.0f;
    icon->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

void InGameView::SetCountDownText(const std::string& text) {
    Text* countDown = countDownText_.Get();
    if (countDown == nullptr) return;
    countDown->SetText(text);
    countDown->SetColor({1, 0.93f, 0.35f, 1});
    // The digits fill the middle of the screen; the start words that follow them must fit it.
    const bool digits = text.size() <= kBigCountDownChars;
    countDown->SetFontSize(digits ? kCountDownSize : kCountDownWordSize);
    countDown->SetWrap(!digits);
    Pop(*countDown->GetTransform(), countDownPop_, 1.8f, 0.35f);
}

void InGameView::SetCountDownActive(bool active) {
    SetShown(countDownText_.Get(), active);
    // The side's word from Init is hidden for both values of `active`, as it must not stand beside
    // the countdown or come back after it.
    SetShown(explainText_.Get(), false);
}

void InGameView::HideCountDownText() {
    Text* text = countDownText_.Get();
    if (text == nullptr) return;
    Transform& transform = *text->GetTransform();
    countDownPop_.Kill();
    // The object is hidden only once the 0.6 second shrink completes, so IsCountDownShown stays
    // true until then. The scale goes back to 1 afterwards because the same text is used again.
    countDownPop_ = Tweens::Scale(transform, 0.0f, 0.6f).SetLink(this).OnComplete([this, &transform] {
        SetCountDownActive(false);
        transform.SetLocalScale(Vector3::One());
    });
}

void InGameView::SetCoinText(const std::string& text) {
    Text* coin = coinText_.Get();
    if (coin == nullptr) return;
    coin->SetText(text);
    // Text that doesn't start with a number counts as 0 here, though it is still displayed as
    // given.
    const int coins = std::atoi(text.c_str());
    if (coins > shownCoins_)
        if (Transform* icon = coinIcon_.Get()) Pop(*icon, coinPop_, 1.5f, 0.3f);
    // Stored on a fall too, so the next rise is measured from the lower value: after 10, 4 and 6
    // the icon pops at 6.
    shownCoins_ = coins;
}

void InGameView::Update() {
    Text* keys = keyText_.Get();
    const ServiceSet* services = Service::Current();
    // Update runs each frame, possibly while no services are set, so it leaves quietly and tries
    // again on the next one.
    if (keys == nullptr || services == nullptr || !services->PlayerService) return;
    const int count = services->PlayerService->Key();
    if (count == shownKeys_) return;
    keys->SetText(std::to_string(count));
    // A negative shownKeys_ means no count has been displayed yet; the first one is written
    // without a pop, since it isn't a gain.
    if (shownKeys_ >= 0 && count > shownKeys_)
        if (Transform* icon = keyIcon_.Get()) Pop(*icon, keyPop_, 1.6f, 0.35f);
    shownKeys_ = count;
}

void InGameView::SwitchInGamePanel(bool active) { SetShown(inGamePanel_.Get(), active); }

void InGameView::ShowComment(const std::string& comment) {
    Text* text = commentText_.Get();
    if (text == nullptr) return;
    // The earlier comment's sequence ends by hiding this same text, so it has to go before a new
    // comment is shown, or it would cut the new one short.
    commentSequence_.Kill();
    Transform& transform = *text->GetTransform();
    transform.SetLocalScale(Vector3::Zero());
    SetShown(text, true);
    text->SetText(comment);
    const float hold = Service::Param().GetParam("good_comment_display_time");
    commentSequence_ = Tweens::NewSequence();
    // Grows past full size, settles, holds, then shrinks away. The steps around the hold take 0.75
    // seconds, so a hold of 1 keeps the comment up for 1.75 seconds in all.
    commentSequence_.Append(Tweens::Scale(transform, 1.1f, 0.3f))
        .Append(Tweens::Scale(transform, 1.0f, 0.05f))
        .AppendInterval(hold)
        .Append(Tweens::Scale(transform, 0.0f, 0.4f))
        .AppendCallback([text] { SetShown(text, false); });
    commentSequence_.SetLink(this);
}

// ---- Half time ------------------------------------------------------------------------------

void InGameView::StartHalfTimeCountDown(float seconds) {
    SetShown(halfTimeCountDownPanel_.Get(), true);
    // Linear easing keeps the arrow in step with the clock: from 0, a 10 second countdown turns it
    // 18 degrees a second.
    if (Transform* arrow = halfTimerArrowTrn_.Get())
        Tweens::LocalRotate(*arrow, Vector3{0, 0, -180}, seconds).SetEase(Ease::Linear);
}

void InGameView::SetHalfTimeCountDownText(const std::string& text) {
    if (Text* countDown = halfTimeCountDownText_.Get()) countDown->SetText(text);
}

void InGameView::HideHalfTimeCountDown() { SetShown(halfTimeCountDownPanel_.Get(), false); }

// The gimmick camera is switched on first and stays on even when the result is false, which means
// there is no popup provider or it didn't open the break.
bool InGameView::ShowHalfTimePopup() {
    RoundCameras::SetActive(RoundCamera::GimmickPanel, true);
    return popups_ && popups_->ShowHalfTimeBreak();
}

// ---- Interstitials --------------------------------------------------------------------------

void InGameView::SetInterstitialCancelEvent(std::function<void()> callback) {
    Button* button = interstitialEscapeButton_.Get();
    if (button == nullptr) return;
    // The button is reused for each interstitial. Without clearing it, callbacks would pile up and
    // one tap would run the older ones as well.
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener(std::move(callback));
}

void InGameView::SetInterstitialEscapeButtonActive(bool active) { SetShown(interstitialEscapeButton_.Get(), active); }

void InGameView::HideInterstitialTimer() {
    SetShown(interstitialTimer_.Get(), false);
    // Leaves the arrow just on the negative side of upright, so that -180 is 179.9 degrees away in
    // that direction and 180.1 in the other; from exactly 0 both ways would be equal.
    if (Transform* arrow = interstitialArrowTrn_.Get()) arrow->SetLocalEulerAngles({0, 0, -0.1f});
}

void InGameView::ShowInterstitialWarning() {
    SetShown(interstitialTimer_.Get(), true);
    if (Transform* arrow = interstitialArrowTrn_.Get())
        Tweens::LocalRotate(*arrow, Vector3{0, 0, -180}, 5.0f).SetEase(Ease::Linear);
    Text* text = interstitialTimerText_.Get();
    if (text == nullptr) return;
    text->SetText("5");
    interstitialCountDown_.Kill();
    interstitialCountDown_ = Tweens::NewSequence();
    // "5" stands for the first second, then "4" to "1" follow at seconds 1 to 4, and the arrow
    // ends its half turn at second 5. Nothing here writes "0" or hides the panel; that is left to
    // HideInterstitialTimer.
    for (int shown = 4; shown >= 1; --shown)
        interstitialCountDown_.AppendInterval(1.0f).AppendCallback([text, shown] { text->SetText(std::to_string(shown)); });
    interstitialCountDown_.SetLink(this);
}

// ---- Read access ----------------------------------------------------------------------------

Button* InGameView::EscapeButton() const { return interstitialEscapeButton_.Get(); }
std::string InGameView::CountDownText() const { return TextOf(countDownText_.Get()); }
// Reads the flag of the text's own object, the one SetShown writes.
bool InGameView::IsCountDownShown() const {
    const Text* text = countDownText_.Get();
    return text != nullptr && text->Owner()->ActiveSelf();
}
std::string InGameView::TimerText() const { return TextOf(timerText_.Get()); }
float InGameView::TimerFill() const { return timerIcon_ ? timerIcon_->FillAmount() : 0.0f; }
std::string InGameView::CoinText() const { return TextOf(coinText_.Get()); }
std::string InGameView::CommentText() const { return TextOf(commentText_.Get()); }
bool InGameView::IsCommentShown() const {
    const Text* text = commentText_.Get();
    return text != nullptr && text->Owner()->ActiveSelf();
}
bool InGameView::IsEscapeButtonShown() const {
    const Button* button = interstitialEscapeButton_.Get();
    return button != nullptr && button->Owner()->ActiveSelf();
}
bool InGameView::IsTutorialShown() const {
    const SceneObject* tutorial = tutorialUI_.Get();
    return tutorial != nullptr && tutorial->ActiveSelf();
}
std::string InGameView::KeyText() const { return TextOf(keyText_.Get()); }
Transform* InGameView::CoinIconTransform() const { return coinIcon_.Get(); }
Transform* InGameView::CommentTransform() const { return commentText_ ? commentText_->GetTransform() : nullptr; }

// A scene reference added to this class needs its own line here, or it keeps pointing at the old
// object after a remap.
void InGameView::RemapReferences(const RefMap& map) {
    map.Remap(inGamePanel_);
    map.Remap(tutorialUI_);
    map.Remap(escapeCountPanel_);
    map.Remap(escapeCountGrid_);
    map.Remap(explainText_);
    map.Remap(countDownText_);
    map.Remap(coinText_);
    map.Remap(timerText_);
    map.Remap(commentText_);
    map.Remap(timerIcon_);
    map.Remap(interstitialEscapeButton_);
    map.Remap(halfTimeCountDownPanel_);
    map.Remap(halfTimerArrowTrn_);
    map.Remap(halfTimeCountDownText_);
    map.Remap(interstitialTimer_);
    map.Remap(interstitialArrowTrn_);
    map.Remap(interstitialTimerText_);
    map.Remap(coinIcon_);
    map.Remap(keyText_);
    map.Remap(keyIcon_);
}

}  // namespace quill
