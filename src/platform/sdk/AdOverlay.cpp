/*
 * Builds the ad screens as small trees of scene objects and keeps no state between calls. A screen
 * starts with CanvasRoot; Child and TextChild hang rectangles under it, and the two full-screen
 * kinds add a Backdrop and a CloseButton. Taps come back through the callbacks handed in, while
 * the returned pointers let the caller change the countdown, the diagnostics text and the close
 * button later. Taking a screen down is left to the caller.
 */
#include "platform/sdk/AdOverlay.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace quill {
namespace {

constexpr Color kBackdrop{0.05f, 0.05f, 0.08f, 0.96f};
constexpr Color kPanel{0.85f, 0.85f, 0.88f, 1.0f};
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kDarkInk{0.1f, 0.1f, 0.1f, 1};
constexpr Vector2 kCloseSize{88, 88};

// The root is registered with World::Current(), so that must be the world the screen belongs to.
SceneObject* CanvasRoot(const std::string& name, int sortingOrder) {
    SceneObject* root = SceneObject::Create(name);
    root->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    root->AddComponent<CanvasScaler>();
    World::Current().DontDestroyOnLoad(root);
    return root;
}

RectTransform* Child(SceneObject* parent, const std::string& name) {
    SceneObject* object = SceneObject::Create(name, parent->GetTransform());
    return object->AddComponent<RectTransform>();
}

Text* TextChild(SceneObject* parent, const std::string& name, const std::string& text, float size, Vector2 position,
                Vector2 box, const Color& color) {
    RectTransform* rect = Child(parent, name);
    rect->SetSizeDelta(box);
    rect->SetAnchoredPosition(position);
    auto* label = rect->Owner()->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    // Text lets touches through: a tap on the title counts as a tap on the backdrop, and one on
    // the X reaches the close button.
    label->SetRaycastTarget(false);
    return label;
}

SceneObject* CloseButton(SceneObject* parent, std::function<void()> onClose) {
    RectTransform* rect = Child(parent, "CloseButton");
    // Anchor and pivot share the top-right corner, so the negative offset moves the button
    // inwards: it covers 24 to 112 units (24 + 88) from both edges.
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetPivot({1, 1});
    rect->SetSizeDelta(kCloseSize);
    rect->SetAnchoredPosition({-24, -24});
    SceneObject* object = rect->Owner();
    auto* image = object->AddComponent<Image>();
    image->SetColor(kPanel);
    auto* button = object->AddComponent<Button>();
    button->SetTargetGraphic(image);
    button->OnClick().AddListener(std::move(onClose));
    TextChild(object, "Label", "X", 44, {}, kCloseSize, kDarkInk);
    return object;
}

// Catches every touch; with `onTap`, a tap on it is a click.
void Backdrop(SceneObject* root, std::function<void()> onTap = nullptr) {
    RectTransform* rect = Child(root, "Backdrop");
    rect->Stretch();
    // The image is added with or without a handler, as it is what takes the touches; Diagnostics
    // passes no handler and still covers the game.
    rect->Owner()->AddComponent<Image>()->SetColor(kBackdrop);
    if (onTap) rect->Owner()->AddComponent<Button>()->OnClick().AddListener(std::move(onTap));
}

}  // namespace

FullscreenOverlay AdOverlay::Fullscreen(const std::string& title, const std::string& detail, int sortingOrder,
                                        std::function<void()> onClose, std::function<void()> onTap) {
    FullscreenOverlay overlay;
    overlay.root = CanvasRoot("AdOverlay", sortingOrder);
    Backdrop(overlay.root, std::move(onTap));
    TextChild(overlay.root, "Title", title, 56, {0, 120}, {600, 100}, kInk);
    TextChild(overlay.root, "Detail", detail, 26, {0, 30}, {600, 60}, kInk);
    overlay.countdown = TextChild(overlay.root, "Countdown", "", 40, {0, -80}, {600, 80}, kInk);
    overlay.closeButton = CloseButton(overlay.root, std::move(onClose));
    // Hidden with its click handler already attached, so the caller only has to activate it.
    overlay.closeButton->SetActive(false);
    return overlay;
}

SceneObject* AdOverlay::Banner(const std::string& label, Vector2 size, bool atTop, int sortingOrder) {
    SceneObject* root = CanvasRoot("AdBanner", sortingOrder);
    RectTransform* rect = Child(root, "Area");
    // Used as anchor and pivot alike, which keeps the area on screen: at 1 a 50-unit banner hangs
    // down from the top edge, at 0 it stands on the bottom edge.
    const float y = atTop ? 1.0f : 0.0f;
    rect->SetAnchors({0.5f, y}, {0.5f, y});
    rect->SetPivot({0.5f, y});
    rect->SetSizeDelta(size);
    rect->Owner()->AddComponent<Image>()->SetColor(kPanel);
    TextChild(rect->Owner(), "Label", label, 22, {}, size, kDarkInk);
    return root;
}

SceneObject* AdOverlay::Diagnostics(int sortingOrder, std::function<void()> onClose, Text** body) {
    SceneObject* root = CanvasRoot("AdDiagnostics", sortingOrder);
    Backdrop(root);
    TextChild(root, "Title", "Ad mediation diagnostics", 36, {0, 480}, {600, 80}, kInk);
    Text* text = TextChild(root, "Body", "", 22, {0, -40}, {600, 900}, kInk);
    text->SetAlignment(TextAnchor::UpperLeft);
    // Markup is off, so tag-like characters in the listed text show as typed.
    text->SetRichText(false);
    if (body != nullptr) *body = text;
    CloseButton(root, std::move(onClose));
    return root;
}

}  // namespace quill
