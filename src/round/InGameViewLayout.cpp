// InGameView::BuildScreen: the default round screen, laid out on the 640 x 1136 reference.
//
// Everything sits in a frame kept inside the screen's safe area, anchored to the corners and
// edges it belongs to, so a wider screen (scaled by height) spreads the corners apart instead
// of stretching them:
//
//   top left    the clock (a face with the draining fill, the seconds beside it), and below it
//               the escapers still running (one icon each, greyed when caught)
//   top right   the coins of this round with the coin icon, and below them the player's keys
//   upper mid   the start text, the 3-2-1 count-down and "Finish!" (large, outlined), above
//               the player's character rather than over it; the good comment lower down
//   bottom      the steering hint until the first touch
//   corner      the escape button of an interstitial that never closes, on a canvas of its
//               own above the ad's
//
// Images come from the built-in resources; a missing one draws as its plain colour.

#include "common/SafeAreaBounds.h"
#include "common/VelResource.h"
#include "common/WideScreenResize.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/EscapeRemainIcon.h"
#include "round/InGameView.h"

namespace quill {
namespace {

constexpr Color kInk{0.07f, 0.09f, 0.15f, 0.95f};   // outlines of the texts
constexpr Color kPlate{0.05f, 0.07f, 0.14f, 0.45f}; // the plates behind the corner groups
constexpr int kEscapeButtonOrder = 30001;           // above the ad overlay's canvas

const Vector2 kMiddle{0.5f, 0.5f}, kTopLeft{0, 1}, kTopRight{1, 1}, kBottom{0.5f, 0};

SceneObject* AddRect(const std::string& name, SceneObject& parent, Vector2 size, Vector2 position, Vector2 anchor) {
    SceneObject* object = SceneObject::Create(name, parent.GetTransform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

Text* AddText(const std::string& name, SceneObject& parent, Vector2 size, Vector2 position, Vector2 anchor,
              float fontSize, float outline = 3) {
    Text* text = AddRect(name, parent, size, position, anchor)->AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor({1, 1, 1, 1});
    text->SetBold(true);
    text->SetWrap(false);
    text->SetRaycastTarget(false);
    text->SetOutline(kInk, outline);
    return text;
}

Image* AddImage(const std::string& name, SceneObject& parent, Vector2 size, Vector2 position, Vector2 anchor,
                const std::string& sprite, Color color = {1, 1, 1, 1}) {
    Image* image = AddRect(name, parent, size, position, anchor)->AddComponent<Image>();
    image->SetSprite(VelResource::LoadSprite(sprite));
    image->SetColor(color);
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

// An icon of the look's set, or a disc of its colour while the set is not there.
Transform* AddIcon(const std::string& name, SceneObject& parent, Vector2 size, Vector2 position,
                   const std::string& sprite, Color fallbackColor) {
    Image* icon = AddImage(name, parent, size, position, kMiddle, sprite);
    if (!icon->GetSprite()) {
        icon->SetSprite(VelResource::LoadSprite("UI/Disc"));
        icon->SetColor(fallbackColor);
    }
    return icon->GetTransform();
}

// A rounded translucent plate behind a corner group (a plain one without the panel image).
SceneObject* AddPlate(const std::string& name, SceneObject& parent, Vector2 size, Vector2 position, Vector2 anchor) {
    Image* plate = AddImage(name, parent, size, position, anchor, "Sprites/UI/Panel", kPlate);
    plate->SetPreserveAspect(false);
    plate->SetType(ImageType::Sliced);
    return plate->Owner();
}

SceneObject* Stretched(const std::string& name, SceneObject& parent) {
    SceneObject* object = SceneObject::Create(name, parent.GetTransform());
    object->AddComponent<RectTransform>()->Stretch();
    return object;
}

// One remaining-escaper icon: the runner in blue while running, greyed once caught.
std::shared_ptr<SceneObject> BuildEscapeIconTemplate() {
    std::shared_ptr<SceneObject> icon = SceneObject::CreateTemplate("EscapeIcon");
    icon->AddComponent<RectTransform>();
    const auto look = [&](const char* name, Color color) {
        SceneObject* object = icon->CreateChild(name);
        RectTransform* rect = object->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({-4, -4});  // a little inside the cell so neighbours stand apart
        Image* image = object->AddComponent<Image>();
        SpriteRef runner = VelResource::LoadSprite("Sprites/Icons/Escape");
        image->SetSprite(runner ? runner : VelResource::LoadSprite("UI/Disc"));
        image->SetColor(color);
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        return object;
    };
    SceneObject* caught = look("Caught", {0.45f, 0.47f, 0.52f, 0.8f});
    SceneObject* running = look("Running", {0.35f, 0.72f, 1, 1});
    icon->AddComponent<EscapeRemainIcon>()->activeIcons_ = {Ref<SceneObject>(caught), Ref<SceneObject>(running)};
    return icon;
}

}  // namespace

void InGameView::BuildScreen(SceneObject& canvas) {
    canvas.AddComponent<WideScreenResize>();  // by height on screens wider than the reference
    SceneObject* frame = Stretched("SafeArea", canvas);
    frame->AddComponent<SafeAreaBounds>();
    SceneObject* panel = Stretched("InGamePanel", *frame);
    inGamePanel_ = panel;
    BuildHud(*panel);
    BuildCentreTexts(*frame);
    BuildHalfTimeAndAds(*frame, canvas);
}

void InGameView::BuildHud(SceneObject& panel) {
    // The clock.
    SceneObject* clock = AddPlate("Clock", panel, {250, 92}, {141, -62}, kTopLeft);
    AddImage("ClockFace", *clock, {84, 84}, {-76, 0}, kMiddle, "Sprites/Hud/Clock");
    Image* fill = AddImage("TimerIcon", *clock, {54, 54}, {-76, -3}, kMiddle, "UI/Disc", {1, 0.42f, 0.3f, 1});
    fill->SetType(ImageType::Filled);
    fill->SetFillMethod(FillMethod::Radial360);
    timerIcon_ = fill;
    timerText_ = AddText("TimerText", *clock, {150, 80}, {40, 0}, kMiddle, 50);

    // Coins and keys.
    SceneObject* coins = AddPlate("Coins", panel, {210, 80}, {-125, -58}, kTopRight);
    coinIcon_ = AddIcon("CoinIcon", *coins, {64, 64}, {-62, 0}, "Sprites/Icons/Coin", {1, 0.84f, 0.2f, 1});
    coinText_ = AddText("CoinText", *coins, {120, 70}, {30, 0}, kMiddle, 46);
    coinText_->SetText("0");
    SceneObject* keys = AddPlate("Keys", panel, {150, 64}, {-95, -140}, kTopRight);
    keyIcon_ = AddIcon("KeyIcon", *keys, {50, 50}, {-38, 0}, "Sprites/Icons/Key", {1, 0.8f, 0.3f, 1});
    keyText_ = AddText("KeyText", *keys, {80, 60}, {22, 0}, kMiddle, 38);

    // The escapers still in the round: six a row in 50 x 50 cells.
    SceneObject* escapers = AddPlate("EscapeCount", panel, {316, 66}, {174, -146}, kTopLeft);
    SceneObject* count = AddRect("EscapeCountPanel", *escapers, {300, 50}, {}, kMiddle);
    escapeCountPanel_ = count;
    escapeCountGrid_ = count->AddComponent<GridLayoutGroup>();
    escapeIconTemplate_ = BuildEscapeIconTemplate();

    // The good comment: yellow on its burst, over the upper middle of the view.
    // The burst is the first graphic of the comment's object, so it is drawn under the text and
    // grows and shrinks with it.
    Image* burst = AddImage("CommentText", panel, {440, 150}, {0, 110}, kMiddle, "Sprites/Hud/CommentBurst",
                            {1, 1, 1, 0.9f});
    burst->SetPreserveAspect(false);
    Text* comment = burst->Owner()->AddComponent<Text>();
    comment->SetFontSize(58);
    comment->SetBold(true);
    comment->SetWrap(false);
    comment->SetRaycastTarget(false);
    comment->SetOutline({0.45f, 0.2f, 0, 0.95f}, 4);
    comment->SetColor({1, 1, 1, 1});
    commentText_ = comment;
    comment->Owner()->SetActive(false);
}

void InGameView::BuildCentreTexts(SceneObject& frame) {
    SceneObject* tutorial = AddPlate("TutorialUI", frame, {460, 96}, {0, 220}, kBottom);
    AddText("TutorialText", *tutorial, {460, 96}, {}, kMiddle, 36)->SetText("Swipe to steer");
    tutorialUI_ = tutorial;
    tutorial->SetActive(false);
    explainText_ = AddText("ExplainText", frame, {620, 130}, {0, 250}, kMiddle, 88, 6);
    explainText_->Owner()->SetActive(false);
    countDownText_ = AddText("CountDownText", frame, {620, 320}, {0, 250}, kMiddle, 240, 10);
    countDownText_->Owner()->SetActive(false);
}

void InGameView::BuildHalfTimeAndAds(SceneObject& frame, SceneObject& canvas) {
    SceneObject* halfTime = AddRect("HalfTimeCountDownPanel", frame, {200, 200}, {0, 260}, kMiddle);
    halfTimerArrowTrn_ = AddRect("Arrow", *halfTime, {20, 90}, {}, kMiddle)->GetTransform();
    halfTimeCountDownText_ = AddText("HalfTimeCountDownText", *halfTime, {200, 200}, {}, kMiddle, 96, 6);
    halfTimeCountDownPanel_ = halfTime;
    halfTime->SetActive(false);
    SceneObject* warning = AddRect("InterstitialTimer", frame, {160, 160}, {-110, -280}, kTopRight);
    interstitialArrowTrn_ = AddRect("Arrow", *warning, {16, 70}, {}, kMiddle)->GetTransform();
    interstitialTimerText_ = AddText("InterstitialTimerText", *warning, {160, 160}, {}, kMiddle, 64, 5);
    interstitialTimer_ = warning;
    warning->SetActive(false);

    // The escape button lies over the ad, so it has a canvas of its own above the ad's.
    SceneObject* layer = SceneObject::Create("InterstitialEscapeCanvas", canvas.Parent() ? canvas.Parent()->GetTransform() : nullptr);
    layer->AddComponent<Canvas>()->SetSortingOrder(kEscapeButtonOrder);
    layer->AddComponent<CanvasScaler>();
    layer->AddComponent<WideScreenResize>();
    SceneObject* escapeFrame = Stretched("SafeArea", *layer);
    escapeFrame->AddComponent<SafeAreaBounds>();
    SceneObject* escape = AddRect("InterstitialEscapeButton", *escapeFrame, {104, 104}, {-76, -76}, kTopRight);
    Image* face = escape->AddComponent<Image>();
    face->SetSprite(VelResource::LoadSprite("Sprites/UI/Button_Round"));
    face->SetColor({0.9f, 0.25f, 0.25f, 1});
    AddText("Label", *escape, {104, 104}, {}, kMiddle, 60, 3)->SetText("X");
    interstitialEscapeButton_ = escape->AddComponent<Button>();
    escape->SetActive(false);
}

}  // namespace quill
