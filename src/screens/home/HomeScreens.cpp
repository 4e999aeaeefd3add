/*
 * Builds the classic and the new home panel as inactive object trees under the given canvas and
 * returns a pointer to each. The builders create the objects, add the panel component and store
 * the parts in its public reference fields, which the panels' Init methods later read, so a part
 * left unassigned is skipped there. Parts whose display depends on flags or player data, such as
 * the shop hint, the stage title of the new panel and the enhancement offers, start hidden until
 * Init decides. The season bar differs: it receives two detached templates, from which
 * SeasonProgress makes its cells and arrows at run time.
 */
#include "screens/home/HomeScreens.h"

#include "common/ResourcesData.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "screens/BuiltInResources.h"
#include "screens/UiBuild.h"
#include "screens/home/EnhancePanel.h"
#include "screens/home/HomePanel.h"
#include "screens/home/NewHomePanel.h"
#include "screens/home/SeasonProgress.h"
#include "platform/core/World.h"

namespace quill {
namespace {

constexpr Color kEscape{0.2f, 0.55f, 0.95f, 1};
constexpr Color kChase{0.9f, 0.3f, 0.3f, 1};
constexpr Color kBoost{0.98f, 0.62f, 0.1f, 1};
constexpr Color kLocked{0.45f, 0.45f, 0.5f, 1};
constexpr Color kDark{0.08f, 0.09f, 0.14f, 0.7f};
constexpr Color kHint{0.95f, 0.2f, 0.2f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCellFace{0.1f, 0.12f, 0.22f, 0.92f};
constexpr Vector2 kCellSize{38, 38};

// The text and the placeholder fill the same rectangle, since both show a name in the same place.
// The placeholder has to be a Text: BindNameField casts it to one to write the player's current
// name and does nothing if the cast fails.
InputField* AddNameField(SceneObject& parent, Vector2 position) {
    SceneObject* box = UiBuild::AddFramed(parent, "InputName", {320, 56}, position, kDark, UiBuild::kPanelSprite)->Owner();
    auto* field = box->AddComponent<InputField>();
    Text* text = UiBuild::AddLabel(*box, "Text", "", {300, 52}, {}, 26);
    text->SetColor(kWhite);
    Text* placeholder = UiBuild::AddLabel(*box, "Placeholder", "", {300, 52}, {}, 26);
    placeholder->SetColor({0.8f, 0.8f, 0.85f, 0.8f});
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    return field;
}

// A skin button with its shop hint (a red dot) in the corner.
Button* AddSkinButton(SceneObject& parent, Vector2 position, Ref<SceneObject>& hint) {
    UiBuild::ButtonParts skin = UiBuild::AddButton(parent, "SkinBtn", "SKIN", {150, 80}, position, {0.55f, 0.35f, 0.85f, 1});
    SceneObject* dot = UiBuild::AddPanel(*skin.button->Owner(), "NotiIcon", {26, 26}, {64, 30}, kHint);
    // The dot lies on top of the button, so it must not catch taps meant for it. It stays off
    // until ShowShopHint finds enough coins, and the out parameter gives the panel the reference
    // needed for that.
    dot->GetComponent<Image>()->SetRaycastTarget(false);
    dot->SetActive(false);
    hint = dot;
    return skin.button;
}

// Returns a template that SeasonProgress keeps and instantiates once per stage. The references set
// here point into the template, and SeasonCell::RemapReferences redirects them to the parts of
// each copy.
std::shared_ptr<SceneObject> SeasonCellTemplate() {
    auto cell = SceneObject::CreateTemplate("SeasonCell");
    cell->AddComponent<RectTransform>()->SetSizeDelta(kCellSize);
    // A dark cell under the season-coloured name, so the name reads on it.
    UiBuild::UseSlicedSprite(*UiBuild::AddImage(*cell, kCellFace, false), UiBuild::kPanelSprite);
    auto* component = cell->AddComponent<SeasonCell>();
    // The group dims background, name and mark together when SeasonCell::Init marks a stage as
    // locked.
    component->canvas_ = cell->AddComponent<CanvasGroup>();
    component->name_ = UiBuild::AddLabel(*cell, "Name", "", {kCellSize.x - 2, 20}, {0, 0}, 12);
    component->name_->SetBold(true);
    component->name_->SetWrap(false);
    // Centred 14 units out with a half size of 11, the mark reaches 25 units from the middle of a
    // cell whose half size is 19, so it overhangs the corner by 6. It starts hidden, and
    // SeasonCell::Init turns it on for cleared stages alone.
    Image* check = UiBuild::AddIconImage(*cell, "Check", {22, 22}, {14, 14}, "Sprites/Icons/Check", {0.2f, 0.75f, 0.35f, 1});
    check->Owner()->SetActive(false);
    component->check_ = check->Owner();
    return cell;
}

std::shared_ptr<SceneObject> SeasonArrowTemplate() {
    auto arrow = SceneObject::CreateTemplate("Arrow");
    // The grid gives the arrow a whole cell; the mark is a small bar in its middle.
    arrow->AddComponent<RectTransform>()->SetSizeDelta(kCellSize);
    UiBuild::AddShape(*arrow, "Mark", {14, 6}, {}, kWhite);
    // GenerateCells sets the arrow's opacity through this group; without it the arrow would stay
    // fully opaque whatever the stage's status.
    arrow->AddComponent<CanvasGroup>();
    return arrow;
}

// The two frame colours hold only until SeasonProgress::Init paints both images in the season's
// colour. They stay when there is no season table, because Init returns before painting.
SeasonProgress* AddSeasonProgress(SceneObject& parent) {
    SceneObject* bar = UiBuild::AddFramed(parent, "SeasonProgress", {600, 150}, {0, 250}, kDark, UiBuild::kPanelSprite)->Owner();
    auto* progress = bar->AddComponent<SeasonProgress>();
    progress->progressBg_ = bar->GetComponent<Image>();
    SceneObject* nameBg = UiBuild::AddFramed(*bar, "SeasonNameBg", {220, 44}, {0, 50}, kEscape, UiBuild::kButtonSprite)->Owner();
    progress->seasonNameBg_ = nameBg->GetComponent<Image>();
    progress->seasonName_ = UiBuild::AddLabel(*nameBg, "SeasonName", "", {220, 44}, {}, 26);
    progress->seasonName_->SetColor(kWhite);
    // Cells and arrows flow left to right, fourteen to a row (a season of 20 stages fits).
    SceneObject* cells = UiBuild::AddRect(parent, "Cells", {580, 110}, {0, 215})->Owner();
    auto* grid = cells->AddComponent<GridLayoutGroup>();
    grid->SetCellSize(kCellSize);
    grid->SetSpacing({4, 12});
    // The cells hang under the panel root beside the bar, not inside it, so moving or hiding the
    // bar object alone leaves them where they are.
    progress->transform_ = cells->GetTransform();
    progress->cell_ = SeasonCellTemplate();
    progress->arrow_ = SeasonArrowTemplate();
    return progress;
}

// The field assignments are the wiring: HomePanel finds its parts through these references, so a
// new part needs its field set here. The root is switched off last, and the flow shows it.
HomePanel* BuildClassic(SceneObject& canvas) {
    SceneObject* root = UiBuild::AddStretched(canvas, "HomePanel")->Owner();
    auto* panel = root->AddComponent<HomePanel>();
    panel->stageText_ = UiBuild::AddLabel(*root, "StageText", "STAGE", {500, 90}, {0, 440}, 64);
    panel->stageText_->SetBold(true);
    panel->stageText_->SetColor(kWhite);
    panel->inputName_ = AddNameField(*root, {0, 370});
    panel->seasonProgress_ = AddSeasonProgress(*root);
    panel->escapeStartBtn_ = UiBuild::AddButton(*root, "EscapeStartBtn", "ESCAPE", {260, 110}, {-140, -300}, kEscape).button;
    panel->chaseStartBtn_ = UiBuild::AddButton(*root, "ChaseStartBtn", "CHASE", {260, 110}, {140, -300}, kChase).button;
    // The lock button has the same size and position as the chase start, so only one of the two
    // should be active at a time. Its label doubles as the text naming the unlock season.
    UiBuild::ButtonParts lock = UiBuild::AddButton(*root, "ChaseLockBtn", "", {260, 110}, {140, -300}, kLocked);
    panel->chaseLockBtn_ = lock.button;
    panel->chaseUnlockSeasonText_ = lock.label;
    panel->superEscapeBtn_ = UiBuild::AddButton(*root, "SuperEscapeBtn", "BOOST START (VIDEO)", {400, 90}, {0, -430}, kBoost).button;
    panel->newSkinBtn_ = AddSkinButton(*root, {-220, -180}, panel->notiIcon_);
    root->SetActive(false);
    return panel;
}

// Builds one offer button and returns its parts by value; the objects themselves belong to the
// tree under parent.
EnhancePanel::Offer AddOffer(SceneObject& parent, const std::string& name, const std::string& title, Vector2 position) {
    EnhancePanel::Offer offer;
    UiBuild::ButtonParts button = UiBuild::AddButton(parent, name, "", {230, 150}, position, {0.15f, 0.6f, 0.4f, 1});
    button.label->SetText("");
    SceneObject* object = button.button->Owner();
    UiBuild::AddLabel(*object, "Title", title, {220, 34}, {0, 52}, 24)->SetColor(kWhite);
    offer.button = button.button;
    offer.levelText = UiBuild::AddLabel(*object, "LevelText", "", {220, 60}, {0, 8}, 24);
    offer.levelText->SetColor(kWhite);
    offer.costText = UiBuild::AddLabel(*object, "CostText", "", {160, 34}, {20, -52}, 26);
    offer.costText->SetColor({1, 0.9f, 0.4f, 1});
    // The gem and the movie icon share one spot left of the cost, so they are alternatives: the
    // gem shows first and the movie icon starts hidden.
    offer.gemImg = UiBuild::AddPanel(*object, "GemImg", {28, 28}, {-70, -52}, {1, 0.8f, 0.2f, 1});
    offer.movieImg = UiBuild::AddPanel(*object, "MovieImg", {34, 26}, {-70, -52}, {0.95f, 0.3f, 0.3f, 1});
    for (SceneObject* icon : {offer.gemImg.Get(), offer.movieImg.Get()}) icon->GetComponent<Image>()->SetRaycastTarget(false);
    offer.movieImg->SetActive(false);
    // The grey cover spans the full 230 x 150 button but ignores raycasts, so a covered offer
    // still receives taps; blocking a purchase takes more than showing it.
    SceneObject* gray = UiBuild::AddPanel(*object, "Gray", {230, 150}, {}, {0.2f, 0.2f, 0.2f, 0.55f});
    gray->GetComponent<Image>()->SetRaycastTarget(false);
    gray->SetActive(false);
    offer.gray = gray;
    return offer;
}

NewHomePanel* BuildNew(SceneObject& canvas) {
    SceneObject* root = UiBuild::AddStretched(canvas, "NewHomePanel")->Owner();
    auto* panel = root->AddComponent<NewHomePanel>();
    panel->stageText_ = UiBuild::AddLabel(*root, "StageText", "", {500, 90}, {0, 440}, 60);
    panel->stageText_->SetBold(true);
    panel->stageText_->SetColor(kWhite);
    panel->stageText_->Owner()->SetActive(false);
    panel->inputName_ = AddNameField(*root, {0, 370});
    // The whole lower half is the start button, as a thumb finds it.
    UiBuild::ButtonParts start = UiBuild::AddButton(*root, "StartBtn", "", {600, 260}, {0, -120}, {0, 0, 0, 0.01f});
    panel->startBtn_ = start.button;
    Text* startText = UiBuild::AddLabel(*start.button->Owner(), "StartText", "TAP TO START", {560, 80}, {}, 48);
    startText->SetColor(kWhite);
    startText->SetBold(true);
    // PulseStartText fades the text through this group and skips the fade, keeping only the
    // scaling, when it is absent.
    startText->Owner()->AddComponent<CanvasGroup>();
    panel->startText_ = startText;
    panel->skinBtn_ = AddSkinButton(*root, {220, 200}, panel->notiIcon_);

    SceneObject* enhance = UiBuild::AddRect(*root, "EnhancePanel", {600, 170}, {0, -400})->Owner();
    auto* offers = enhance->AddComponent<EnhancePanel>();
    offers->power_ = AddOffer(*enhance, "PowerBtn", "SPEED", {-130, 0});
    offers->income_ = AddOffer(*enhance, "IncomeBtn", "INCOME", {130, 0});
    enhance->SetActive(false);
    panel->enhancePanel_ = offers;

    // Without the built-in template skillPanel_ stays empty, and NewHomePanel::Init then shows no
    // skill panel even if its flag is on. The copy is hidden until Init activates it.
    if (const SceneObject* skill = LoadBuiltInTemplate(kHomeSkillPanelResource)) {
        SceneObject* made = World::Current().Instantiate(*skill, root->GetTransform());
        made->SetActive(false);
        panel->skillPanel_ = made->GetComponent<HomeSkillPanel>();
    }
    root->SetActive(false);
    return panel;
}

}  // namespace

// Braced initialisers run left to right, so the classic panel is created first; the order must
// also match the fields of HomeScreens.
HomeScreens BuildHomeScreens(SceneObject& canvas) { return {BuildClassic(canvas), BuildNew(canvas)}; }

}  // namespace quill
