/*
 * Builds the skin screen in code and registers that builder under the scene's name. BuildSkinScene
 * makes the light, the camera and the canvas, then writes each tab, button and list part into the
 * SkinView as it is created. The SkinPresenter comes last and receives the finished view, through
 * which it wires the buttons.
 */
#include "screens/skin/SkinScene.h"

#include "common/GlobalSceneName.h"
#include "common/Service.h"
#include "platform/camera/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Scroller.h"
#include "screens/UiBuild.h"
#include "screens/reward/SpecialSkinPopup.h"
#include "screens/skin/SkinPresenter.h"
#include "screens/skin/SkinView.h"

namespace quill {
namespace {

constexpr Color kBuy{0.98f, 0.55f, 0.15f, 1};
constexpr Color kVideo{0.86f, 0.26f, 0.3f, 1};
constexpr Color kDraw{0.2f, 0.62f, 0.35f, 1};
constexpr Color kBack{0.35f, 0.38f, 0.45f, 1};
constexpr Color kTab{0.9f, 0.9f, 0.92f, 1};

// Builds a tab button with a bar under it. The bar goes out through `underline` because the view
// holds it, while the tab itself keeps the image, button and label. The bar's y of -39 is half the
// tab's height plus half its own: 35 + 4.
SkinTabButton* BuildTab(SceneObject& canvas, const char* name, const char* label, float x, Ref<SceneObject>& underline) {
    UiBuild::ButtonParts parts = UiBuild::AddButton(canvas, name, label, {196, 70}, {x, 420}, kTab);
    auto* tab = parts.button->Owner()->AddComponent<SkinTabButton>();
    tab->mainColor_ = parts.button->Owner()->GetComponent<Image>();
    tab->btn_ = parts.button;
    tab->text_ = parts.label;
    underline = UiBuild::AddPanel(*parts.button->Owner(), "UnderOutLine", {196, 8}, {0, -39}, {1, 1, 1, 1});
    return tab;
}

}  // namespace

void BuildSkinScene() {
    SceneObject* sun = SceneObject::Create("Directional Light");
    sun->GetTransform()->SetEulerAngles({40, 20, 0});
    sun->AddComponent<Light>();
    SceneObject* camera = SceneObject::Create("Main Camera");
    camera->SetTag(Camera::MainCameraTag);
    camera->AddComponent<Camera>()->fieldOfView = 40;
    camera->GetTransform()->SetPosition({0, -0.65f, -12.5f});
    camera->GetTransform()->SetEulerAngles({0, 0, 0});

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<RectTransform>();
    auto* view = canvas->AddComponent<SkinView>();
    // Tabs 196 wide stand 205 apart, which leaves a gap of 9 between them.
    view->normalTabBtn_ = BuildTab(*canvas, "NormalTabBtn", "Skins", -205, view->normalUnderOutLine_);
    view->specialTabBtn_ = BuildTab(*canvas, "SpecialTabBtn", "Special", 0, view->specialUnderOutLine_);
    view->itemTabBtn_ = BuildTab(*canvas, "ItemTabBtn", "Items", 205, view->itemUnderOutLine_);

    SceneObject* panel = UiBuild::AddPanel(*canvas, "ScrollPanel", {620, 430}, {0, -215}, {0.8f, 0.85f, 0.95f, 1});
    view->scrollPanel_ = panel->GetComponent<Image>();
    auto* scroller = panel->AddComponent<Scroller>();
    // Keep this equal to the width of "Pages" below and to SkinList's default pageWidth_, so one
    // page of scrolling matches one page of cells.
    scroller->SetPageSize(600);
    SceneObject* pages = UiBuild::AddRect(*panel, "Pages", {600, 380}, {0, 15})->Owner();
    SceneObject* dots = UiBuild::AddRect(*panel, "PageGroup", {600, 20}, {0, -200})->Owner();
    auto* scroll = panel->AddComponent<SkinScrollView>();
    scroll->scroller_ = scroller;
    scroll->pageParent_ = pages;
    scroll->pageGroup_ = dots;
    view->scrollView_ = scroll;

    UiBuild::ButtonParts buy = UiBuild::AddButton(*canvas, "UnlockSkinBtn", "", {270, 90}, {-150, -490}, kBuy);
    view->UnlockSkinBtn = buy.button;
    view->unlockSkinText_ = buy.label;
    // Stands on the same spot as the buy button, so the two cover each other if both are active.
    UiBuild::ButtonParts draw = UiBuild::AddButton(*canvas, "UnlockItemBtn", "Draw an item", {270, 90}, {-150, -490}, kDraw);
    view->UnlockItemBtn = draw.button;
    UiBuild::ButtonParts video = UiBuild::AddButton(*canvas, "RewardCoinBtn", "", {270, 90}, {150, -490}, kVideo);
    view->rewardCoinBtn_ = video.button;
    view->rewardCoinText_ = video.label;
    view->BackBtn = UiBuild::AddButton(*canvas, "BackBtn", "Back", {140, 64}, {230, 505}, kBack).button;
    // The view reaches the purchase popup only through this hook; `bought` runs once the price is
    // paid, not when the popup opens.
    view->SpecialPurchase = [](const SkinEntity& skin, SkinCell::SkinAction bought) {
        SpecialSkinPopup::Open(skin, std::move(bought));
    };

    // view_ must be set before the presenter's Start runs, since Start returns without wiring a
    // button when it is empty.
    SceneObject::Create("SkinPresenter")->AddComponent<SkinPresenter>()->view_ = view;
}

// Must run before the scene is loaded by this name; the objects are built by the registered
// function, not here.
void RegisterSkinScene(World& world) { world.RegisterScene(GlobalSceneName::Skin, [] { BuildSkinScene(); }); }

}  // namespace quill
