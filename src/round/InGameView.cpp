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
    SetShown(_tutorialUI.Get(), true);
    if (Text* explain = _explainText.Get()) {
        explain->SetText(Service::Stage().StartType == StartType::Escape ? "Escape!" : "Chase!");
        SetShown(explain, true);
    }
    SetShown(_inGamePanel.Get(), true);
}

void InGameView::SetInGameUI(int escaperCount) {
    if (GridLayoutGroup* grid = _escapeCountGrid.Get()) {
        grid->SetCellSize({CircleWidth, CircleWidth});
        grid->SetSpacing({0, 0});
    }
    SceneObject* panel = _escapeCountPanel.Get();
    if (panel == nullptr || !_escapeIconTemplate) return;
    for (int i = 0; i < escaperCount; ++i) {
        SceneObject* copy = World::Current().Instantiate(*_escapeIconTemplate, panel->GetTransform());
        EscapeRemainIcon* icon = copy->GetComponent<EscapeRemainIcon>();
        if (icon == nullptr) continue;
        icon->SetIconActive(true);
        _escapeIconList.emplace_back(icon);
    }
}

void InGameView::ReduceEscapeIcon() {
    if (_escapeIconList.empty()) return;
    if (EscapeRemainIcon* icon = _escapeIconList.back().Get()) icon->SetIconActive(false);
    _escapeIconList.pop_back();
}

void InGameView::HideTutorialUI() { SetShown(_tutorialUI.Get(), false); }

Routine InGameView::ShowChasePopup() {
    if (!_popups) co_return;
    auto done = std::make_shared<bool>(false);
    if (!_popups->ShowChaseOffer([done] { *done = true; })) co_return;
    // A named local: GCC 12 destroys a lambda temporary inside a co_await expression twice.
    WaitForCondition closed = WaitUntil([done] { return *done; });
    co_await closed;
}

// ---- Texts ----------------------------------------------------------------------------------

void InGameView::SetFinishText() {
    Text* text = _countDownText.Get();
    if (text == nullptr) return;
    text->GetTransform()->SetLocalScale(Vector3::One());
    SetShown(text, true);
    text->SetColor({1, 1, 1, 1});
    text->SetText("Finish!");
}

void InGameView::SetTimerText(const std::string& text) {
    if (Text* timer = _timerText.Get()) timer->SetText(text);
}

void InGameView::SetTimerIcon(float value) {
    Image* icon = _timerIcon.Get();
    if (icon == nullptr) return;
    const float fill = _timerStartValue > 0 ? value / _timerStartValue : 0.0f;
    icon->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

void InGameView::SetCountDownText(const std::string& text) {
    if (Text* countDown = _countDownText.Get()) countDown->SetText(text);
}

void InGameView::SetCountDownActive(bool active) {
    SetShown(_countDownText.Get(), active);
    SetShown(_explainText.Get(), false);
}

void InGameView::HideCountDownText() {
    Text* text = _countDownText.Get();
    if (text == nullptr) return;
    Transform& transform = *text->GetTransform();
    Tweens::Scale(transform, 0.0f, 0.6f).OnComplete([this, &transform] {
        SetCountDownActive(false);
        transform.SetLocalScale(Vector3::One());
    });
}

void InGameView::SetCoinText(const std::string& text) {
    if (Text* coin = _coinText.Get()) coin->SetText(text);
}

void InGameView::SwitchInGamePanel(bool active) { SetShown(_inGamePanel.Get(), active); }

void InGameView::ShowComment(const std::string& comment) {
    Text* text = _commentText.Get();
    if (text == nullptr) return;
    _commentSequence.Kill();
    Transform& transform = *text->GetTransform();
    transform.SetLocalScale(Vector3::Zero());
    SetShown(text, true);
    text->SetText(comment);
    const float hold = Service::Param().GetParam("good_comment_display_time");
    _commentSequence = Tweens::NewSequence();
    _commentSequence.Append(Tweens::Scale(transform, 1.1f, 0.3f))
        .Append(Tweens::Scale(transform, 1.0f, 0.05f))
        .AppendInterval(hold)
        .Append(Tweens::Scale(transform, 0.0f, 0.4f))
        .AppendCallback([text] { SetShown(text, false); });
    _commentSequence.SetLink(this);
}

// ---- Half time ------------------------------------------------------------------------------

void InGameView::StartHalfTimeCountDown(float seconds) {
    SetShown(_halfTimeCountDownPanel.Get(), true);
    if (Transform* arrow = _halfTimerArrowTrn.Get())
        Tweens::LocalRotate(*arrow, Vector3{0, 0, -180}, seconds).SetEase(Ease::Linear);
}

void InGameView::SetHalfTimeCountDownText(const std::string& text) {
    if (Text* countDown = _halfTimeCountDownText.Get()) countDown->SetText(text);
}

void InGameView::HideHalfTimeCountDown() { SetShown(_halfTimeCountDownPanel.Get(), false); }

void InGameView::ShowHalfTimePopup() {
    RoundCameras::SetActive(RoundCamera::GimmickPanel, true);
    if (_popups) _popups->ShowHalfTimeBreak();
}

// ---- Interstitials --------------------------------------------------------------------------

void InGameView::SetInterstitialCancelEvent(std::function<void()> callback) {
    Button* button = _interstitialEscapeButton.Get();
    if (button == nullptr) return;
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener(std::move(callback));
}

void InGameView::SetInterstitialEscapeButtonActive(bool active) { SetShown(_interstitialEscapeButton.Get(), active); }

void InGameView::HideInterstitialTimer() {
    SetShown(_interstitialTimer.Get(), false);
    if (Transform* arrow = _interstitialArrowTrn.Get()) arrow->SetLocalEulerAngles({0, 0, -0.1f});
}

void InGameView::ShowInterstitialWarning() {
    SetShown(_interstitialTimer.Get(), true);
    if (Transform* arrow = _interstitialArrowTrn.Get())
        Tweens::LocalRotate(*arrow, Vector3{0, 0, -180}, 5.0f).SetEase(Ease::Linear);
    Text* text = _interstitialTimerText.Get();
    if (text == nullptr) return;
    text->SetText("5");
    _interstitialCountDown.Kill();
    _interstitialCountDown = Tweens::NewSequence();
    for (int shown = 4; shown >= 1; --shown)
        _interstitialCountDown.AppendInterval(1.0f).AppendCallback([text, shown] { text->SetText(std::to_string(shown)); });
    _interstitialCountDown.SetLink(this);
}

// ---- Read access ----------------------------------------------------------------------------

Button* InGameView::EscapeButton() const { return _interstitialEscapeButton.Get(); }
std::string InGameView::CountDownText() const { return TextOf(_countDownText.Get()); }
bool InGameView::IsCountDownShown() const {
    const Text* text = _countDownText.Get();
    return text != nullptr && text->Owner()->ActiveSelf();
}
std::string InGameView::TimerText() const { return TextOf(_timerText.Get()); }
float InGameView::TimerFill() const { return _timerIcon ? _timerIcon->FillAmount() : 0.0f; }
std::string InGameView::CoinText() const { return TextOf(_coinText.Get()); }
std::string InGameView::CommentText() const { return TextOf(_commentText.Get()); }
bool InGameView::IsCommentShown() const {
    const Text* text = _commentText.Get();
    return text != nullptr && text->Owner()->ActiveSelf();
}
bool InGameView::IsEscapeButtonShown() const {
    const Button* button = _interstitialEscapeButton.Get();
    return button != nullptr && button->Owner()->ActiveSelf();
}
bool InGameView::IsTutorialShown() const {
    const SceneObject* tutorial = _tutorialUI.Get();
    return tutorial != nullptr && tutorial->ActiveSelf();
}
Transform* InGameView::CommentTransform() const { return _commentText ? _commentText->GetTransform() : nullptr; }

void InGameView::RemapReferences(const RefMap& map) {
    map.Remap(_inGamePanel);
    map.Remap(_tutorialUI);
    map.Remap(_escapeCountPanel);
    map.Remap(_escapeCountGrid);
    map.Remap(_explainText);
    map.Remap(_countDownText);
    map.Remap(_coinText);
    map.Remap(_timerText);
    map.Remap(_commentText);
    map.Remap(_timerIcon);
    map.Remap(_interstitialEscapeButton);
    map.Remap(_halfTimeCountDownPanel);
    map.Remap(_halfTimerArrowTrn);
    map.Remap(_halfTimeCountDownText);
    map.Remap(_interstitialTimer);
    map.Remap(_interstitialArrowTrn);
    map.Remap(_interstitialTimerText);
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
    _inGamePanel = panel;
    _timerText = AddText("TimerText", *panel, {200, 60}, {0, -60}, top, 44);
    // The clock and the escaper marks are discs (drawn as plain squares if the image is missing).
    const SpriteRef disc = VelResource::LoadSprite("UI/Disc");
    Image* icon = AddRect("TimerIcon", *panel, {60, 60}, {-130, -60}, top)->AddComponent<Image>();
    icon->SetSprite(disc);
    icon->SetType(ImageType::Filled);
    icon->SetFillMethod(FillMethod::Radial360);
    _timerIcon = icon;
    _coinText = AddText("CoinText", *panel, {160, 50}, {-100, -60}, topRight, 36);
    SceneObject* count = AddRect("EscapeCountPanel", *panel, {400, 50}, {220, -130}, topLeft);
    _escapeCountPanel = count;
    _escapeCountGrid = count->AddComponent<GridLayoutGroup>();
    _escapeIconTemplate = SceneObject::CreateTemplate("EscapeIcon");
    _escapeIconTemplate->AddComponent<RectTransform>();
    // Both looks fill the icon's cell, a little inside it so that neighbours stand apart.
    const auto fillCell = [](SceneObject& look) {
        RectTransform* rect = look.AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({-6, -6});
    };
    SceneObject* caughtLook = _escapeIconTemplate->CreateChild("Caught");
    fillCell(*caughtLook);
    Image* caughtImage = caughtLook->AddComponent<Image>();
    caughtImage->SetColor({0.4f, 0.4f, 0.4f, 1});
    caughtImage->SetSprite(disc);
    SceneObject* runningLook = _escapeIconTemplate->CreateChild("Running");
    fillCell(*runningLook);
    Image* runningImage = runningLook->AddComponent<Image>();
    runningImage->SetColor({0.2f, 0.5f, 1, 1});
    runningImage->SetSprite(disc);
    auto* iconLooks = _escapeIconTemplate->AddComponent<EscapeRemainIcon>();
    iconLooks->_activeIcons = {Ref<SceneObject>(caughtLook), Ref<SceneObject>(runningLook)};
    _commentText = AddText("CommentText", *panel, {560, 80}, {0, 200}, middle, 48);
    _commentText->Owner()->SetActive(false);

    SceneObject* tutorial = AddRect("TutorialUI", canvas, {500, 120}, {0, 200}, bottom);
    AddText("TutorialText", *tutorial, {500, 120}, {}, middle, 32)->SetText("Swipe to steer");
    _tutorialUI = tutorial;
    tutorial->SetActive(false);
    _explainText = AddText("ExplainText", canvas, {560, 100}, {0, 120}, middle, 56);
    _explainText->Owner()->SetActive(false);
    _countDownText = AddText("CountDownText", canvas, {560, 140}, {}, middle, 96);
    _countDownText->Owner()->SetActive(false);

    SceneObject* halfTime = AddRect("HalfTimeCountDownPanel", canvas, {200, 200}, {0, 260}, middle);
    _halfTimerArrowTrn = AddRect("Arrow", *halfTime, {20, 90}, {}, middle)->GetTransform();
    _halfTimeCountDownText = AddText("HalfTimeCountDownText", *halfTime, {200, 200}, {}, middle, 72);
    _halfTimeCountDownPanel = halfTime;
    halfTime->SetActive(false);
    SceneObject* warning = AddRect("InterstitialTimer", canvas, {160, 160}, {-110, -260}, topRight);
    _interstitialArrowTrn = AddRect("Arrow", *warning, {16, 70}, {}, middle)->GetTransform();
    _interstitialTimerText = AddText("InterstitialTimerText", *warning, {160, 160}, {}, middle, 56);
    _interstitialTimer = warning;
    warning->SetActive(false);
    SceneObject* escape = AddRect("InterstitialEscapeButton", canvas, {120, 120}, {-80, -80}, topRight);
    escape->AddComponent<Image>();
    _interstitialEscapeButton = escape->AddComponent<Button>();
    escape->SetActive(false);
}

}  // namespace quill
