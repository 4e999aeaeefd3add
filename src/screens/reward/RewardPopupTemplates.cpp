/*
 * Builds the skin popups, the treasure box popup and the skill panel as object trees in code and
 * registers them as templates. Each builder creates the objects and then stores references to them
 * in the popup, panel or cell component that will drive them. The skin popups share one stage and
 * one name line, while the treasure box repeats a box cell and a key slot by index. Parts that
 * only some situations need start inactive, so the components have to turn them on. The box cells
 * share a single animator controller, whose state names must match those BoxCell plays.
 */
#include "screens/reward/RewardPopupTemplates.h"

#include <string>

#include "common/ResourcesData.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/PopupTemplates.h"
#include "common/VelResource.h"
#include "screens/reward/SelectBoxPopup.h"
#include "screens/reward/SelectSkillPopup.h"
#include "screens/reward/SkinRewardPopup.h"
#include "screens/reward/SpecialSkinPopup.h"

namespace quill {
namespace {

using namespace UiBuild::Palette;
using UiBuild::AddDisc;
using UiBuild::AddShape;
using UiBuild::AddIconImage;
using UiBuild::kCoinIcon;
using UiBuild::kKeyIcon;
constexpr Color kBox{0.72f, 0.42f, 0.2f, 1};
constexpr Color kLid{0.55f, 0.3f, 0.14f, 1};
constexpr Color kStage{0.86f, 0.9f, 0.97f, 1};
// The colour of a key slot whose lit key is hidden: the slot's disc stays visible underneath.
constexpr Color kDimKey{0.8f, 0.8f, 0.84f, 1};

std::string InPopupFolder(const std::string& name) { return std::string(ResourcesData::PopupPath) + "/" + name; }

// ---- Skin popups --------------------------------------------------------------------------------

// The stage a skin popup shows its skin on: a light panel with the figure and its glow.
SkinFigure* AddStage(SceneObject& window, Vector2 position) {
    // The picture, the glow and the thumbnail all start hidden, so a fresh stage shows the flat
    // figure until SkinFigure switches parts on.
    SceneObject* stage = UiBuild::AddPanel(window, "Stage", {420, 420}, position, kStage);
    auto* shown = stage->AddComponent<SkinFigure>();
    shown->background = kStage;
    SceneObject* picture = UiBuild::AddStretched(*stage, "RawImage")->Owner();
    auto* raw = picture->AddComponent<RawImage>();
    // The picture covers the whole stage and is only for looking at, so it must not take touches.
    raw->SetRaycastTarget(false);
    picture->SetActive(false);
    shown->rawImage_ = raw;
    SceneObject* glow = AddDisc(*stage, "Glow", {360, 360}, {0, 10}, {1, 0.92f, 0.45f, 0.8f})->Owner();
    glow->SetActive(false);
    shown->glow_ = glow;
    // Body, legs, head and accessory are children of this one object, so moving, turning or
    // scaling figure_ carries them all along.
    SceneObject* figure = UiBuild::AddRect(*stage, "Figure", {200, 300}, {0, -20})->Owner();
    shown->figure_ = figure->GetTransform();
    shown->body_ = AddShape(*figure, "Body", {110, 150}, {0, -20}, {0.5f, 0.6f, 0.85f, 1});
    AddShape(*figure, "LegLeft", {36, 80}, {-28, -125}, Ink);
    AddShape(*figure, "LegRight", {36, 80}, {28, -125}, Ink);
    shown->head_ = AddDisc(*figure, "Head", {96, 96}, {0, 100}, {0.95f, 0.8f, 0.65f, 1});
    shown->accessory_ = AddShape(*figure, "Accessory", {110, 26}, {0, 140}, {0.9f, 0.3f, 0.2f, 1});
    Image* thumb = AddShape(*stage, "Thumbnail", {300, 300}, {0, 0}, {1, 1, 1, 1});
    // Thumbnails of other proportions are fitted into the 300 by 300 square instead of being
    // stretched to it.
    thumb->SetPreserveAspect(true);
    thumb->Owner()->SetActive(false);
    shown->thumbnail_ = thumb;
    return shown;
}

// The text starts empty for the popup to fill in. Both skin builders use this line, so the name
// sits at the same place below the stage in each of them.
Text* AddSkinName(SceneObject& window) {
    Text* skinName = UiBuild::AddLabel(window, "SkinName", "", {440, 50}, {0, -160}, 34);
    skinName->SetBold(true);
    return skinName;
}

template <class PopupType>
std::shared_ptr<SceneObject> BuildSkinPopup(const std::string& name, const std::string& title, bool withFree) {
    PopupFrame frame = BuildPopupFrame(name, {540, 820}, false);
    frame.title->SetText(title);
    auto* popup = AddPartsPopup<PopupType>(frame);
    SceneObject& window = *frame.window;

    popup->figure_ = AddStage(window, {0, 80});
    popup->skinName_ = AddSkinName(window);
    popup->getBtn_ = UiBuild::AddButton(window, "GetBtn", "GET (AD)", {340, 96}, {0, -250}, Green).button;
    // The free button has the same place and size as the ad button, so showing one calls for
    // hiding the other. This is a run-time test, so freeGetBtn_ has to exist in ItemPopup too,
    // where this builder leaves it unset.
    if (withFree) {
        UiBuild::ButtonParts free = UiBuild::AddButton(window, "FreeGetBtn", "GET FREE", {340, 96}, {0, -250}, Gold);
        free.button->Owner()->SetActive(false);
        popup->freeGetBtn_ = free.button;
    }
    popup->closeBtn_ = UiBuild::AddButton(window, "CloseBtn", "No thanks", {240, 64}, {0, -350}, Grey).button;
    return frame.root;
}

std::shared_ptr<SceneObject> BuildSpecialSkinPopup() {
    PopupFrame frame = BuildPopupFrame("SpecialSkinPopup", {540, 820}, true);
    frame.title->SetText("SPECIAL SKIN");
    auto* popup = AddPartsPopup<SpecialSkinPopup>(frame);
    SceneObject& window = *frame.window;
    popup->figure_ = AddStage(window, {0, 80});
    popup->skinName_ = AddSkinName(window);
    // The button's own label serves as coinText_, so it starts empty and the coin icon is placed
    // left of the middle to leave room for the amount.
    UiBuild::ButtonParts buy = UiBuild::AddButton(window, "GetCoinBtn", "", {340, 96}, {0, -260}, Gold);
    AddIconImage(*buy.button->Owner(), "CoinIcon", {52, 52}, {-110, 0}, kCoinIcon, {1, 0.92f, 0.5f, 1});
    buy.label->SetFontSize(40);
    popup->getCoinBtn_ = buy.button;
    popup->coinText_ = buy.label;
    return frame.root;
}

// ---- Treasure box -------------------------------------------------------------------------------

BoxCell* AddBoxCell(SceneObject& grid, int index) {
    // Cells fill rows of three from the top left: index 0 is at (-150, 150), index 5 at (150, 0)
    // and index 8 at (150, -150). A fourth row would leave the 460 high grid.
    const float x = -150.0f + 150.0f * static_cast<float>(index % 3);
    const float y = 150.0f - 150.0f * static_cast<float>(index / 3);
    SceneObject* cellObject = UiBuild::AddRect(grid, "BoxCell" + std::to_string(index + 1), {130, 130}, {x, y})->Owner();
    // BoxMotion looks for the animator on its own object, so the animator and BoxMotion must both
    // be on the cell's object and not on a child.
    cellObject->AddComponent<Animator>()->SetController(BoxAnimatorController());
    auto* cell = cellObject->AddComponent<BoxCell>();
    // The button is fully transparent and covers the whole cell; the box that is seen is built
    // from separate shapes, so it can wobble while the touch area stays still.
    UiBuild::ButtonParts press = UiBuild::AddButton(*cellObject, "Btn", "", {130, 130}, {}, {0, 0, 0, 0});
    cell->btn_ = press.button;
    auto* motion = cellObject->AddComponent<BoxMotion>();

    // Body, prize and lid hang below this object, so turning it for the wobble moves the three
    // together.
    SceneObject* box = UiBuild::AddRect(*cellObject, "Box", {130, 130}, {})->Owner();
    AddShape(*box, "Body", {110, 80}, {0, -20}, kBox);
    // The prize holds both the coin item and the skin item. BoxMotion scales this parent, so
    // whichever item Init left active grows in.
    SceneObject* prize = UiBuild::AddRect(*box, "Prize", {120, 120}, {0, 10})->Owner();
    SceneObject* coinItem = UiBuild::AddRect(*prize, "CoinItem", {120, 120}, {})->Owner();
    AddIconImage(*coinItem, "Coin", {60, 60}, {0, 16}, kCoinIcon, Gold);
    Text* amount = UiBuild::AddLabel(*coinItem, "Amount", "0", {120, 40}, {0, -30}, 28);
    amount->SetBold(true);
    SceneObject* skinItem = UiBuild::AddRect(*prize, "SkinItem", {120, 120}, {})->Owner();
    Image* skinThumb = AddShape(*skinItem, "Thumb", {90, 90}, {0, 6}, {0.6f, 0.45f, 0.95f, 1});
    skinThumb->SetPreserveAspect(true);
    UiBuild::AddLabel(*skinItem, "New", "NEW!", {120, 36}, {0, -44}, 26)->SetBold(true);
    // Coins are the look before Init; without this line both items would lie on top of each other
    // until then.
    skinItem->SetActive(false);
    // Height 30 is also where BoxMotion puts the lid of a closed box (30 + 60 * opened). With
    // another value here the lid would jump on the first frame.
    SceneObject* lid = AddShape(*box, "Lid", {124, 36}, {0, 30}, kLid)->Owner();
    AddShape(*lid, "Lock", {24, 24}, {0, -14}, Gold);

    cell->coin_ = amount;
    cell->coinItem_ = coinItem;
    cell->skinItem_ = skinItem;
    cell->skinImage_ = skinThumb;
    motion->box = box->GetTransform();
    motion->lid = lid->GetTransform();
    motion->prize = prize->GetTransform();
    return cell;
}

std::shared_ptr<SceneObject> BuildSelectBoxPopup() {
    PopupFrame frame = BuildPopupFrame("SelectBoxPopup", {560, 900}, false);
    frame.title->SetText("TREASURE BOX");
    frame.description->SetText("Open a box with each key");
    frame.description->GetTransform()->SetLocalPosition({0, 340, 0});
    frame.description->Owner()->GetComponent<RectTransform>()->SetSizeDelta({500, 40});
    frame.yes.button->Owner()->SetActive(false);
    auto* popup = frame.root->AddComponent<SelectBoxPopup>();
    WirePopup(*popup, frame);
    // Cleared after WirePopup has run, so that no reference to the yes button, hidden above, is
    // left in the popup.
    popup->yesBtn_ = Ref<Button>();
    SceneObject& window = *frame.window;

    SceneObject* header = UiBuild::AddRect(window, "Header", {200, 80}, {200, 340})->Owner();
    // The coin and the skin image lie at the same spot in the header, so only one of them can
    // sensibly be active at a time.
    popup->coinImage_ = AddIconImage(*header, "CoinImage", {68, 68}, {}, kCoinIcon, Gold)->Owner();
    popup->skinImage_ = AddShape(*header, "SkinImage", {72, 72}, {}, {0.6f, 0.45f, 0.95f, 1});

    SceneObject* grid = UiBuild::AddRect(window, "Boxes", {460, 460}, {0, 60})->Owner();
    // The index sets both the place in the grid and the entry in boxCells_, so entry 4 is the
    // middle box.
    for (int i = 0; i < SelectBoxPopup::kBoxCount; ++i) popup->boxCells_[static_cast<size_t>(i)] = AddBoxCell(*grid, i);

    SceneObject* keys = UiBuild::AddRect(window, "Keys", {300, 70}, {0, -220})->Owner();
    for (int i = 0; i < SelectBoxPopup::kKeyCount; ++i) {
        // The three slots stand at x = -90, 0 and 90. The dim disc is permanent, and KeyCell only
        // switches the lit icon that is added as its child.
        SceneObject* slot = AddDisc(*keys, "KeyCell" + std::to_string(i + 1), {60, 60},
                                    {-90.0f + 90.0f * static_cast<float>(i), 0}, kDimKey)->Owner();
        auto* key = slot->AddComponent<KeyCell>();
        key->onKey_ = AddIconImage(*slot, "OnKey", {56, 56}, {}, kKeyIcon, Gold)->Owner();
        popup->keyCells_[static_cast<size_t>(i)] = key;
    }

    SceneObject* buttons = UiBuild::AddRect(window, "BtnGroup", {500, 200}, {0, -340})->Owner();
    // One group on the parent lets the popup fade or block the retry and close buttons together.
    // The parent starts inactive, so neither button can be pressed when the popup opens.
    popup->btnGroup_ = buttons->AddComponent<CanvasGroup>();
    SceneObject* retryParent = UiBuild::AddRect(*buttons, "Retry", {340, 90}, {0, 40})->Owner();
    popup->retryKeyBtn_ = UiBuild::AddButton(*retryParent, "RetryKeyBtn", "+3 KEYS (AD)", {340, 84}, {}, Green).button;
    popup->closeBtn_ = UiBuild::AddButton(*buttons, "CloseBtn", "Close", {220, 64}, {0, -50}, Grey).button;
    buttons->SetActive(false);
    return frame.root;
}

// ---- Skill panel --------------------------------------------------------------------------------

// Six flat skill icons until the art's icons ("Sprites/Icons/Skill_0" ...) are there.
void AddSkillIcons(SelectSkillPopup& popup) {
    // A skill's number indexes both lists, so the number of colours and the loop's count have to
    // change together.
    const Color colors[] = {{0.95f, 0.35f, 0.3f, 1}, {0.3f, 0.6f, 0.95f, 1}, {0.35f, 0.8f, 0.4f, 1},
                            {0.95f, 0.75f, 0.2f, 1}, {0.7f, 0.4f, 0.9f, 1},  {0.3f, 0.85f, 0.85f, 1}};
    for (int i = 0; i < 6; ++i) {
        popup.iconColors_.push_back(colors[i]);
        // The result is stored without a check, because leaving out an icon that did not load
        // would shift the later ones away from their colours.
        popup.iconSprites_.push_back(VelResource::LoadSprite("Sprites/Icons/Skill_" + std::to_string(i)));
    }
}

std::shared_ptr<SceneObject> BuildSkillPanel() {
    auto root = SceneObject::CreateTemplate("SkillPanel");
    root->AddComponent<RectTransform>()->SetSizeDelta({440, 70});
    auto* panel = root->AddComponent<SkillPanel>();
    UiBuild::AddLabel(*root, "Title", "SKILL", {120, 40}, {-160, 0}, 26)->SetBold(true);
    AddShape(*root, "GaugeBack", {300, 28}, {60, 0}, {0.85f, 0.86f, 0.9f, 1});
    // The gauge has the size and place of its background and fills from the left: a fill amount of
    // 0.5 covers 150 of the 300 units.
    Image* fill = AddShape(*root, "Progress", {300, 28}, {60, 0}, Green);
    fill->SetType(ImageType::Filled);
    fill->SetFillMethod(FillMethod::Horizontal);
    fill->SetFillOrigin(FillOrigin::Left);
    panel->progress_ = fill;

    // The guard cannot be seen, and its 4000 units reach far beyond the 440 by 70 panel it belongs
    // to. It has to start inactive, or it would lie over everything from the beginning.
    SceneObject* guard = UiBuild::AddPanel(*root, "TouchGuard", {4000, 4000}, {}, {0, 0, 0, 0});
    guard->SetActive(false);
    panel->touchGuard_ = guard;

    // The choice is a child of the small panel and not of the screen, so its dark backdrop needs
    // the same large size and the window is placed 300 below the panel.
    SceneObject* choice = UiBuild::AddPanel(*root, "SelectSkillPopup", {4000, 4000}, {}, {0, 0, 0, 0.55f});
    auto* popup = choice->AddComponent<SelectSkillPopup>();
    SceneObject* window = UiBuild::AddPanel(*choice, "Window", {560, 460}, {0, -300}, {0.97f, 0.97f, 0.95f, 1});
    UiBuild::AddLabel(*window, "Title", "CHOOSE A SKILL", {520, 60}, {0, 170}, 36)->SetBold(true);
    for (int i = 0; i < 3; ++i) {
        UiBuild::ButtonParts slot = UiBuild::AddButton(*window, "SkillBtn" + std::to_string(i), "", {150, 150},
                                                       {-170.0f + 170.0f * static_cast<float>(i), 20}, {0.9f, 0.9f, 0.94f, 1});
        // A button and its icon share the index i, which must stay so for a press to match the
        // picture on it.
        popup->buttons_[static_cast<size_t>(i)] = slot.button;
        popup->icons_[static_cast<size_t>(i)] = AddDisc(*slot.button->Owner(), "Icon", {110, 110}, {}, Grey);
    }
    popup->noThanksBtn_ = UiBuild::AddButton(*window, "NoThanksBtn", "No thanks", {240, 64}, {0, -160}, Grey).button;
    AddSkillIcons(*popup);
    // The panel is there during play, so the choice stays hidden until the component opens it.
    choice->SetActive(false);
    panel->selectSkillPopup_ = popup;
    return root;
}

}  // namespace

// Created on the first call and then shared as const by every box cell; each cell has its own
// Animator, so the boxes still play independently. The states are listed with BoxCell's constants
// because Play and BoxMotion find them by name. Idle has no case in BoxMotion, which therefore
// draws that state closed and still.
std::shared_ptr<const AnimatorController> BoxAnimatorController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        std::string error;
        return AnimatorController::Create("Box", {},
                                          {{"Base Layer",
                                            {{"Idle", 1.0f, true, 1, "", ""},
                                             {BoxCell::kWaitState, 1.0f, true, 1, "", ""},
                                             {BoxCell::kOpenState, 0.4f, false, 1, "", ""}},
                                            "Idle"}},
                                          &error);
    }();
    return controller;
}

// All five trees, and the skill icons with them, are built during this call, so whatever the
// builders load has to be available by then. The popups are keyed by folder and name, while the
// skill panel has a resource path of its own.
void RegisterRewardPopupTemplates(AssetRegistry& registry) {
    RegisterBuiltInTemplate(registry, InPopupFolder("NormalSkinPopup"),
                            BuildSkinPopup<NormalSkinPopup>("NormalSkinPopup", "NEW SKIN!", true));
    RegisterBuiltInTemplate(registry, InPopupFolder("ItemPopup"), BuildSkinPopup<ItemPopup>("ItemPopup", "NEW ITEM!", false));
    RegisterBuiltInTemplate(registry, InPopupFolder("SelectBoxPopup"), BuildSelectBoxPopup());
    RegisterBuiltInTemplate(registry, InPopupFolder("SpecialSkinPopup"), BuildSpecialSkinPopup());
    RegisterBuiltInTemplate(registry, kSkillPanelResource, BuildSkillPanel());
}

}  // namespace quill
