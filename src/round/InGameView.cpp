#include "round/InGameView.h"

#include <algorithm>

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
#include "services/StageService.h"
#include "round/EscapeRemainIcon.h"

namespace quill {
namespace {

void SetShown(SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void SetShown(const Component* component, bool shown) {
    if (component != nullptr) component->Owner()->SetActive(shown);
}

std::string TextOf(const Text* text) { return text != nullptr ? text->GetText() : std::string(); }

}  // namespace

// ---- Start ----------------------------------------------------------------------------------

void InGameView::Init() {
    SetShown(tutorialUI_.Get(), true);
    if (Text* explain = explainText_.Get()) {
        explain->SetText(Service::Stage().StartType == StartType::Escape ? "Escape!" : "Chase!");
        SetShown(explain, true);
    }
    SetShown(inGamePanel_.Get(), true);
}

void InGameView::SetInGameUI(int escaperCount) {
    if (GridLayoutGroup* grid = escapeCountGrid_.Get()) {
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
        escapeIconList_.emplace_back(icon);
    }
}

void InGameView::ReduceEscapeIcon() {
    if (escapeIconList_.empty()) return;
    if (EscapeRemainIcon* icon = escapeIconList_.back().Get()) icon->SetIconActive(false);
    escapeIconList_.pop_back();
}

void InGameView::HideTutorialUI() { SetShown(tutorialUI_.Get(), false); }

Routine InGameView::ShowChasePopup() {
    if (!popups_) co_return;
    auto done = std::make_shared<bool>(false);
    if (!popups_->ShowChaseOffer([done] { *done = true; })) co_return;
    // A named local: GCC 12 destroys a lambda temporary inside a co_await expression twice.
    WaitForCondition closed = WaitUntil([done] { return *done; });
    co_await closed;
}

// ---- Texts ----------------------------------------------------------------------------------

void InGameView::SetFinishText() {
    Text* text = countDownText_.Get();
    if (text == nullptr) return;
    text->GetTransform()->SetLocalScale(Vector3::One());
    SetShown(text, true);
    text->SetColor({1, 1, 1, 1});
    text->SetText("Finish!");
}

void InGameView::SetTimerText(const std::string& text) {
    if (Text* timer = timerText_.Get()) timer->SetText(text);
}

void InGameView::SetTimerIcon(float value) {
    Image* icon = timerIcon_.Get();
    if (icon == nullptr) return;
    const float fill = timerStartValue_ > 0 ? value / timerStartValue_ : 0.0f;
    icon->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

void InGameView::SetCountDownText(const std::string& text) {
    if (Text* countDown = countDownText_.Get()) countDown->SetText(text);
}

void InGameView::SetCountDownActive(bool active) {
    SetShown(countDownText_.Get(), active);
    SetShown(explainText_.Get(), false);
}

void InGameView::HideCountDownText() {
    Text* text = countDownText_.Get();
    if (text == nullptr) return;
    Transform& transform = *text->GetTransform();
    Tweens::Scale(transform, 0.0f, 0.6f).OnComplete([this, &transform] {
        SetCountDownActive(false);
        transform.SetLocalScale(Vector3::One());
    });
}

void InGameView::SetCoinText(const std::string& text) {
    if (Text* coin = coinText_.Get()) coin->SetText(text);
}

void InGameView::SwitchInGamePanel(bool active) { SetShown(inGamePanel_.Get(), active); }

void InGameView::ShowComment(const std::string& comment) {
    Text* text = commentText_.Get();
    if (text == nullptr) return;
    commentSequence_.Kill();
    Transform& transform = *text->GetTransform();
    transform.SetLocalScale(Vector3::Zero());
    SetShown(text, true);
    text->SetText(comment);
    const float hold = Service::Param().GetParam("good_comment_display_time");
    commentSequence_ = Tweens::NewSequence();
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
    if (Transform* arrow = halfTimerArrowTrn_.Get())
        Tweens::LocalRotate(*arrow, Vector3{0, 0, -180}, seconds).SetEase(Ease::Linear);
}

void InGameView::SetHalfTimeCountDownText(const std::string& text) {
    if (Text* countDown = halfTimeCountDownText_.Get()) countDown->SetText(text);
}

void InGameView::HideHalfTimeCountDown() { SetShown(halfTimeCountDownPanel_.Get(), false); }

bool InGameView::ShowHalfTimePopup() {
    RoundCameras::SetActive(RoundCamera::GimmickPanel, true);
    return popups_ && popups_->ShowHalfTimeBreak();
}

// ---- Interstitials --------------------------------------------------------------------------

void InGameView::SetInterstitialCancelEvent(std::function<void()> callback) {
    Button* button = interstitialEscapeButton_.Get();
    if (button == nullptr) return;
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener(std::move(callback));
}

void InGameView::SetInterstitialEscapeButtonActive(bool active) { SetShown(interstitialEscapeButton_.Get(), active); }

void InGameView::HideInterstitialTimer() {
    SetShown(interstitialTimer_.Get(), false);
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
    for (int shown = 4; shown >= 1; --shown)
        interstitialCountDown_.AppendInterval(1.0f).AppendCallback([text, shown] { text->SetText(std::to_string(shown)); });
    interstitialCountDown_.SetLink(this);
}

// ---- Read access ----------------------------------------------------------------------------

Button* InGameView::EscapeButton() const { return interstitialEscapeButton_.Get(); }
std::string InGameView::CountDownText() const { return TextOf(countDownText_.Get()); }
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
Transform* InGameView::CommentTransform() const { return commentText_ ? commentText_->GetTransform() : nullptr; }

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
}

// ---- Building -------------------------------------------------------------------------------

namespace {

SceneObject* AddRect(const std::string& name, SceneObject& parent, Vector2 size, Vector2 position, Vector2 anchor) {
    SceneObject* object = SceneObject::Create(name, parent.GetTransform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

Text* AddText(const std::string& name, SceneObject& parent, Vector2 size, Vector2 position, Vector2 anchor,
              float fontSize) {
    Text* text = AddRect(name, parent, size, position, anchor)->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor({1, 1, 1, 1});
    return text;
}

}  // namespace

void InGameView::BuildScreen(SceneObject& canvas) {
    const Vector2 top{0.5f, 1}, middle{0.5f, 0.5f}, topLeft{0, 1}, topRight{1, 1}, bottom{0.5f, 0};
    SceneObject* panel = AddRect("InGamePanel", canvas, {640, 1136}, {}, middle);
    inGamePanel_ = panel;
    timerText_ = AddText("TimerText", *panel, {200, 60}, {0, -60}, top, 44);
    // The clock and the escaper marks are discs (drawn as plain squares if the image is missing).
    const SpriteRef disc = VelResource::LoadSprite("UI/Disc");
    Image* icon = AddRect("TimerIcon", *panel, {60, 60}, {-130, -60}, top)->AddComponent<Image>();
    icon->SetSprite(disc);
    icon->SetType(ImageType::Filled);
    icon->SetFillMethod(FillMethod::Radial360);
    timerIcon_ = icon;
    coinText_ = AddText("CoinText", *panel, {160, 50}, {-100, -60}, topRight, 36);
    SceneObject* count = AddRect("EscapeCountPanel", *panel, {400, 50}, {220, -130}, topLeft);
    escapeCountPanel_ = count;
    escapeCountGrid_ = count->AddComponent<GridLayoutGroup>();
    escapeIconTemplate_ = SceneObject::CreateTemplate("EscapeIcon");
    escapeIconTemplate_->AddComponent<RectTransform>();
    // Both looks fill the icon's cell, a little inside it so that neighbours stand apart.
    const auto fillCell = [](SceneObject& look) {
        RectTransform* rect = look.AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({-6, -6});
    };
    SceneObject* caughtLook = escapeIconTemplate_->CreateChild("Caught");
    fillCell(*caughtLook);
    Image* caughtImage = caughtLook->AddComponent<Image>();
    caughtImage->SetColor({0.4f, 0.4f, 0.4f, 1});
    caughtImage->SetSprite(disc);
    SceneObject* runningLook = escapeIconTemplate_->CreateChild("Running");
    fillCell(*runningLook);
    Image* runningImage = runningLook->AddComponent<Image>();
    runningImage->SetColor({0.2f, 0.5f, 1, 1});
    runningImage->SetSprite(disc);
    auto* iconLooks = escapeIconTemplate_->AddComponent<EscapeRemainIcon>();
    iconLooks->activeIcons_ = {Ref<SceneObject>(caughtLook), Ref<SceneObject>(runningLook)};
    commentText_ = AddText("CommentText", *panel, {560, 80}, {0, 200}, middle, 48);
    commentText_->Owner()->SetActive(false);

    SceneObject* tutorial = AddRect("TutorialUI", canvas, {500, 120}, {0, 200}, bottom);
    AddText("TutorialText", *tutorial, {500, 120}, {}, middle, 32)->SetText("Swipe to steer");
    tutorialUI_ = tutorial;
    tutorial->SetActive(false);
    explainText_ = AddText("ExplainText", canvas, {560, 100}, {0, 120}, middle, 56);
    explainText_->Owner()->SetActive(false);
    countDownText_ = AddText("CountDownText", canvas, {560, 140}, {}, middle, 96);
    countDownText_->Owner()->SetActive(false);

    SceneObject* halfTime = AddRect("HalfTimeCountDownPanel", canvas, {200, 200}, {0, 260}, middle);
    halfTimerArrowTrn_ = AddRect("Arrow", *halfTime, {20, 90}, {}, middle)->GetTransform();
    halfTimeCountDownText_ = AddText("HalfTimeCountDownText", *halfTime, {200, 200}, {}, middle, 72);
    halfTimeCountDownPanel_ = halfTime;
    halfTime->SetActive(false);
    SceneObject* warning = AddRect("InterstitialTimer", canvas, {160, 160}, {-110, -260}, topRight);
    interstitialArrowTrn_ = AddRect("Arrow", *warning, {16, 70}, {}, middle)->GetTransform();
    interstitialTimerText_ = AddText("InterstitialTimerText", *warning, {160, 160}, {}, middle, 56);
    interstitialTimer_ = warning;
    warning->SetActive(false);
    SceneObject* escape = AddRect("InterstitialEscapeButton", canvas, {120, 120}, {-80, -80}, topRight);
    escape->AddComponent<Image>();
    interstitialEscapeButton_ = escape->AddComponent<Button>();
    escape->SetActive(false);
}

}  // namespace quill
