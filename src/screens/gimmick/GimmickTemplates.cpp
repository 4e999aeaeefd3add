// The code-built resources of the gimmick popup: the popup at "Prefabs/InGame/GimmickPopup" and
// its two panels at "Prefabs/UI/NextGimmickPanel" and "Prefabs/UI/AfterNextGimmickPanel".

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/BuiltInResources.h"
#include "screens/PopupTemplates.h"
#include "screens/UiBuild.h"
#include "screens/gimmick/AfterNextGimmickPanel.h"
#include "screens/gimmick/GimmickIcons.h"
#include "screens/gimmick/GimmickPopup.h"
#include "screens/gimmick/NextGimmickPanel.h"

namespace quill {
namespace {

constexpr Color kPanel{0.9f, 0.93f, 0.98f, 1};
constexpr Color kAfterPanel{0.93f, 0.93f, 0.95f, 1};
constexpr Color kVideo{0.98f, 0.55f, 0.15f, 1};
// Shared by the complete button and the full progress bar, so a finished gimmick has one colour
// throughout.
constexpr Color kDone{0.2f, 0.66f, 0.36f, 1};
constexpr Color kBarBack{0.78f, 0.8f, 0.86f, 1};
constexpr Color kBar{0.25f, 0.62f, 0.95f, 1};
constexpr Color kNext{0.55f, 0.56f, 0.6f, 1};

// The parts both panels have, laid out in a panel of `size`.
template <class Panel>
Panel* BuildPanelParts(SceneObject& root, Vector2 size, float iconSize) {
    // The concrete panel type is a template argument because AddComponent has to create that very
    // class; it must offer the fields set below, from icons_ to comingSoonText_.
    auto* panel = root.AddComponent<Panel>();
    // Positions count from the panel's centre. With a width of 540 and an icon of 150, left is
    // -270 + 75 + 24 = -171, which leaves a margin of 24 beside the icon.
    const float left = -size.x * 0.5f + iconSize * 0.5f + 24;
    SceneObject* icons = UiBuild::AddRect(root, "Icons", {iconSize, iconSize}, {left, 10})->Owner();
    AddGimmickIcons(*icons, {iconSize, iconSize}, {});
    panel->icons_ = icons;
    // The text column starts 20 to the right of the icon and is 300 wide, hence the 150 to its
    // centre. For the 150 icon this gives -171 + 75 + 20 + 150 = 74, so the labels run from -76 to
    // 224.
    const float textX = left + iconSize * 0.5f + 20 + 150;
    panel->gimmickName_ = UiBuild::AddLabel(root, "GimmickName", "", {300, 44}, {textX, size.y * 0.5f - 40}, 30);
    panel->gimmickName_->SetBold(true);
    Text* desc = UiBuild::AddLabel(root, "GimmickDesc", "", {300, 70}, {textX, size.y * 0.5f - 95}, 20);
    desc->SetWrap(true);
    panel->gimmickDesc_ = desc;
    // Offsets from the bottom edge keep this line just above the button in both panel heights: at
    // 300 the text is centred at -55 and the button at -105, whose top is -75.
    panel->seasonText_ = UiBuild::AddLabel(root, "SeasonText", "", {300, 34}, {textX, -size.y * 0.5f + 95}, 22);
    // The buttons span the text column, with a label size that keeps "Unlock by video" inside
    // the button's rounded face.
    constexpr Vector2 kButtonSize{290, 60};
    constexpr float kButtonFont = 26;
    UiBuild::ButtonParts unlock =
        UiBuild::AddButton(root, "UnlockButton", "Unlock by video", kButtonSize, {textX, -size.y * 0.5f + 45}, kVideo);
    unlock.label->SetFontSize(kButtonFont);
    panel->unlockButton_ = unlock.button;
    UiBuild::ButtonParts complete =
        UiBuild::AddButton(root, "CompleteButton", "Unlocked!", kButtonSize, {textX, -size.y * 0.5f + 45}, kDone);
    complete.label->SetFontSize(kButtonFont);
    // It lies exactly where the unlock button does, so the two must not be shown together; it
    // starts hidden and is switched on when the gimmick completes.
    complete.button->Owner()->SetActive(false);
    panel->completeButton_ = complete.button;
    // Centred over the whole panel, because it stands in for the icon-and-text layout when there
    // is no gimmick to show.
    Text* soon = UiBuild::AddLabel(root, "ComingSoonText", "Coming soon...", {size.x - 40, 60}, {}, 34);
    soon->Owner()->SetActive(false);
    panel->comingSoonText_ = soon;
    return panel;
}

std::shared_ptr<SceneObject> BuildNextGimmickPanel() {
    constexpr Vector2 size{540, 300};
    auto root = SceneObject::CreateTemplate("NextGimmickPanel");
    root->AddComponent<RectTransform>()->SetSizeDelta(size);
    UiBuild::AddImage(*root, kPanel, false);
    UiBuild::AddLabel(*root, "Heading", "NEXT", {200, 30}, {-size.x * 0.5f + 80, size.y * 0.5f - 20}, 20);
    auto* panel = BuildPanelParts<NextGimmickPanel>(*root, size, 150);
    SceneObject* back = UiBuild::AddPanel(*root, "ProgressBg", {480, 22}, {0, -size.y * 0.5f + 14}, kBarBack);
    // The bar is for display, so its back must not catch clicks meant for the controls around it.
    back->GetComponent<Image>()->SetRaycastTarget(false);
    SceneObject* bar = UiBuild::AddStretched(*back, "ProgressBar")->Owner();
    Image* fill = UiBuild::AddImage(*bar, kBar, false);
    // The filled type is what makes the fill amount visible: NextGimmickPanel::FillBar animates
    // it, and 0.5 shows the left or right half of the bar instead of squeezing the image.
    fill->SetType(ImageType::Filled);
    fill->SetFillMethod(FillMethod::Horizontal);
    // Added after the fill and stretched over the same back, so it covers the whole bar;
    // DisplayComplete hides the fill and shows this one.
    SceneObject* full = UiBuild::AddStretched(*back, "CompleteProgress")->Owner();
    UiBuild::AddImage(*full, kDone, false);
    full->SetActive(false);
    panel->progressBg_ = back;
    panel->progressBar_ = fill;
    panel->completeProgress_ = full;
    return root;
}

// Lower than the next panel because it has no progress bar. The size has to agree with
// AfterNextPanelRoot in BuildGimmickPopup.
std::shared_ptr<SceneObject> BuildAfterNextGimmickPanel() {
    constexpr Vector2 size{540, 250};
    auto root = SceneObject::CreateTemplate("AfterNextGimmickPanel");
    root->AddComponent<RectTransform>()->SetSizeDelta(size);
    UiBuild::AddImage(*root, kAfterPanel, false);
    UiBuild::AddLabel(*root, "Heading", "AFTER NEXT", {200, 30}, {-size.x * 0.5f + 90, size.y * 0.5f - 20}, 20);
    BuildPanelParts<AfterNextGimmickPanel>(*root, size, 110);
    return root;
}

std::shared_ptr<SceneObject> BuildGimmickPopup() {
    PopupFrame frame = BuildPopupFrame("GimmickPopup", {600, 860}, false);
    frame.title->SetText("NEW GIMMICKS");
    frame.title->Owner()->GetComponent<RectTransform>()->SetAnchoredPosition({0, 380});
    // The shared frame brings a description and a yes button that this popup has no use for; they
    // are hidden, not removed.
    frame.description->Owner()->SetActive(false);
    frame.yes.button->Owner()->SetActive(false);
    auto* popup = frame.root->AddComponent<GimmickPopup>();
    WirePopup(*popup, frame);
    // Done after WirePopup, so that wiring from the frame cannot set the button again.
    popup->yesBtn_ = {};                         // the stage flow ends the popup on the next button
    // The roots are empty holders for the panels. The next one covers y from 20 to 320 and the one
    // after it -260 to -10, which leaves a gap of 30; a change of panel height must be made here
    // too.
    popup->nextPanelRoot_ = UiBuild::AddRect(*frame.window, "NextPanelRoot", {540, 300}, {0, 170})->GetTransform();
    popup->afterNextPanelRoot_ =
        UiBuild::AddRect(*frame.window, "AfterNextPanelRoot", {540, 250}, {0, -135})->GetTransform();
    UiBuild::ButtonParts next = UiBuild::AddButton(*frame.window, "NextBtn", "Next", {240, 76}, {0, -370}, kNext);
    // Starts both transparent and inactive: the canvas group gives the popup an alpha to fade in,
    // and until then the button cannot be clicked.
    next.button->Owner()->AddComponent<CanvasGroup>()->SetAlpha(0);
    next.button->Owner()->SetActive(false);
    popup->nextBtn_ = next.button;
    // Built last in the window so that it lies above the panels and the next button. Its image is
    // fully transparent, so it can take touches without being seen.
    SceneObject* guard = UiBuild::AddStretched(*frame.window, "TouchGuard")->Owner();
    UiBuild::AddImage(*guard, {0, 0, 0, 0});
    guard->SetActive(false);
    popup->touchGuardObj_ = guard;
    return frame.root;
}

}  // namespace

// The popup template contains no panels, just their roots, so all three resources have to be
// registered before a popup is opened.
void RegisterGimmickTemplates(AssetRegistry& registry) {
    RegisterBuiltInTemplate(registry, kNextGimmickPanelResource, BuildNextGimmickPanel());
    RegisterBuiltInTemplate(registry, kAfterNextGimmickPanelResource, BuildAfterNextGimmickPanel());
    RegisterBuiltInTemplate(registry, kGimmickPopupResource, BuildGimmickPopup());
}

}  // namespace quill
