/*
 * Builds popup objects as templates in code and registers them so that they load by resource path.
 * BuildPopupFrame makes the root with its animator and the window with its parts, a popup
 * component is then added to that root, and WirePopup points the component's fields at those
 * parts. The popup manager's object is assembled child by child, without a frame. Both are built
 * in full during registration, not when a popup is first opened.
 */
#include "screens/PopupTemplates.h"

#include "common/ResourcesData.h"
#include "platform/anim/Animator.h"
#include "screens/BuiltInResources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/CommonPopup.h"
#include "screens/PopupMotion.h"
#include "screens/VelPopupManager.h"

namespace quill {
namespace {

constexpr Color kDim{0, 0, 0, 0.55f};
constexpr Color kWindow{0.97f, 0.97f, 0.95f, 1};
constexpr Color kYes{0.2f, 0.62f, 0.35f, 1};
constexpr Color kNo{0.55f, 0.56f, 0.6f, 1};
constexpr Color kClose{0.78f, 0.3f, 0.28f, 1};
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kPlate{0.05f, 0.07f, 0.14f, 0.55f};  // the wallet's plate

std::shared_ptr<SceneObject> BuildCommonPopup() {
    // The frame starts with the yes button alone: the no button is always built hidden, and false
    // hides the close button too, so anything more has to be switched on later.
    PopupFrame frame = BuildPopupFrame("CmnPopup", {540, 440}, false);
    auto* popup = frame.root->AddComponent<CommonPopup>();
    WirePopup(*popup, frame);
    return frame.root;
}

std::shared_ptr<SceneObject> BuildPopupManager() {
    auto root = SceneObject::CreateTemplate("VelPopupManager");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(100);                // above every screen
    root->AddComponent<CanvasScaler>();
    root->AddComponent<RectTransform>();
    auto* manager = root->AddComponent<VelPopupManager>();
    manager->IsDontDestroy = true;

    SceneObject* block = UiBuild::AddStretched(*root, "InputBlockPanel")->Owner();
    UiBuild::AddImage(*block, kClear);
    block->SetActive(false);
    SceneObject* popupRoot = UiBuild::AddStretched(*root, "Root")->Owner();

    // Wallet (top left) and keys (top right).
    SceneObject* wallet = UiBuild::AddFramed(*root, "Wallet", {220, 72}, {-190, 500}, kPlate, UiBuild::kPanelSprite)->Owner();
    auto* walletPanel = wallet->AddComponent<WalletPanel>();
    UiBuild::AddIconImage(*wallet, "CoinIcon", {60, 60}, {-72, 0}, UiBuild::kCoinIcon, {1, 0.8f, 0.2f, 1});
    Text* coin = UiBuild::AddLabel(*wallet, "Coin", "0", {140, 60}, {30, 0}, 36);
    coin->SetColor({1, 1, 1, 1});
    coin->SetBold(true);
    walletPanel->coin_ = coin;
    wallet->SetActive(false);

    SceneObject* keys = UiBuild::AddRect(*root, "Key", {200, 64}, {190, 500})->Owner();
    auto* keyPanel = keys->AddComponent<KeyPanel>();
    for (int i = 0; i < KeyPanel::kIcons; ++i) {
        // Icons sit 60 apart around the panel's centre: i = 0, 1, 2 gives x = -60, 0, 60, and at
        // 52 wide they leave gaps of 8. Raising kIcons would push the row off centre.
        Image* icon = UiBuild::AddIconImage(*keys, "Key" + std::to_string(i + 1), {52, 52},
                                            {-60.0f + 60.0f * static_cast<float>(i), 0}, UiBuild::kKeyIcon, {1, 0.8f, 0.2f, 1});
        keyPanel->keys[static_cast<size_t>(i)] = icon->Owner();
    }
    keys->SetActive(false);

    SceneObject* setting = UiBuild::AddRect(*root, "Setting", {80, 80}, {270, 420})->Owner();
    auto* settingPanel = setting->AddComponent<SettingPanel>();
    UiBuild::ButtonParts settingButton = UiBuild::AddButton(*setting, "SettingBtn", "⚙", {72, 72}, {}, kNo);
    // Only the button is hidden, not the panel, because SettingPanel::Show and Hide switch the
    // button's object and leave the panel's alone.
    settingButton.button->Owner()->SetActive(false);
    settingPanel->settingBtn_ = settingButton.button;

    SceneObject* loading = UiBuild::AddStretched(*root, "Loading")->Owner();
    UiBuild::AddImage(*loading, kDim);
    UiBuild::AddLabel(*loading, "Text", "Loading...", {400, 60}, {0, 0}, 34)->SetColor({1, 1, 1, 1});

    SceneObject* hidden = UiBuild::AddRect(*root, "ShowMaxMenuBtn", {90, 90}, {-275, -523})->Owner();
    UiBuild::AddImage(*hidden, kClear);
    manager->showMaxMenuBtn_ = hidden->AddComponent<Button>();

    manager->root_ = popupRoot->GetTransform();
    manager->inputBlockPanel_ = block;
    manager->loading_ = loading;
    manager->wallet_ = walletPanel;
    manager->key_ = keyPanel;
    manager->setting_ = settingPanel;
    return root;
}

}  // namespace

std::shared_ptr<const AnimatorController> PopupAnimatorController() {
    // Built once on the first call and shared by the popup frames. The state names must stay
    // "Show" and "Hide", since PopupMotion compares against them and treats any other state as
    // fully shown.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        std::string error;
        return AnimatorController::Create(
            "Popup", {},
            {{"Base Layer",
              {{"Show", kPopupShowSeconds, false, 1, "", ""}, {"Hide", kPopupHideSeconds, false, 1, "", ""}},
              "Show"}},
            &error);
    }();
    return controller;
}

PopupFrame BuildPopupFrame(const std::string& name, Vector2 windowSize, bool withClose) {
    PopupFrame frame;
    frame.root = SceneObject::CreateTemplate(name);
    frame.root->AddComponent<RectTransform>()->Stretch();
    auto* animator = frame.root->AddComponent<Animator>();
    animator->SetController(PopupAnimatorController());

    SceneObject* bg = UiBuild::AddStretched(*frame.root, "Bg")->Owner();
    UiBuild::AddImage(*bg, kDim);
    frame.window = UiBuild::AddFramed(*frame.root, "Window", windowSize, {}, kWindow, UiBuild::kPopupFrameSprite)->Owner();
    // The group and the motion's target are the inner box, so the dimmed background beside it
    // neither fades nor scales.
    auto* group = frame.window->AddComponent<CanvasGroup>();
    auto* motion = frame.root->AddComponent<PopupMotion>();
    motion->window = frame.window->GetTransform();
    motion->group = group;

    // Positions count from the window's centre. For the 540 by 440 message box top is 220: the
    // title spans y 140 to 200, the description -100 to 120 and the yes button -198 to -122, so
    // the rows do not touch. A height of 220 or less would leave the description no room.
    const float top = windowSize.y * 0.5f;
    const float width = windowSize.x - 60;
    frame.title = UiBuild::AddLabel(*frame.window, "Title", "", {width, 60}, {0, top - 50}, 36);
    frame.title->SetBold(true);
    frame.description = UiBuild::AddLabel(*frame.window, "Description", "", {width, windowSize.y - 220}, {0, 10}, 26);
    frame.yes = UiBuild::AddButton(*frame.window, "YesBtn", "OK", {220, 76}, {0, -top + 60}, kYes);
    frame.no = UiBuild::AddButton(*frame.window, "NoBtn", "No", {200, 76}, {-120, -top + 60}, kNo);
    frame.no.button->Owner()->SetActive(false);
    // Centred 20 in from the top right corner, the 56 wide button reaches 8 past both window
    // edges.
    frame.close = UiBuild::AddButton(*frame.window, "CloseBtn", "X", {56, 56}, {windowSize.x * 0.5f - 20, top - 20},
                                     kClose);
    frame.close.button->Owner()->SetActive(withClose);
    return frame;
}

// Sets references only; the texts and active states stay as the frame left them. The close
// button's label is not passed on.
void WirePopup(BasePopup& popup, const PopupFrame& frame) {
    popup.title_ = frame.title;
    popup.description_ = frame.description;
    popup.yesBtn_ = frame.yes.button;
    popup.yesTxt_ = frame.yes.label;
    popup.noBtn_ = frame.no.button;
    popup.noTxt_ = frame.no.label;
    popup.closeBtn_ = frame.close.button;
}

void RegisterCommonPopupTemplates(AssetRegistry& registry) {
    // This key equals what PopupResourcePath gives for Popup::Common, so a rename has to be made
    // in both places.
    RegisterBuiltInTemplate(registry, std::string(ResourcesData::PopupPath) + "/CmnPopup", BuildCommonPopup());
    RegisterBuiltInTemplate(registry, kPopupManagerResource, BuildPopupManager());
}

}  // namespace quill
