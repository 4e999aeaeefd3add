/*
 * Builds the debug menu's list and item templates in code and supplies the small behaviour the
 * items need at run time. RegisterDebugTemplates assembles each template as a detached object
 * tree, fills the Ref fields of its component, and hands it to Offer, which registers it only
 * where no asset exists yet. DebugListView later instantiates these templates by name, so the
 * names, the row size and the spacing here have to agree with what it loads and measures.
 */
#include "debug/DebugItems.h"

#include "debug/DebugListView.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "screens/UiBuild.h"

namespace quill::DebugMenu {
namespace {

// Row height 64 plus the grid spacing of 8 gives the 72 per item that DebugListView::Create uses
// to size the content; change them together.
constexpr Vector2 kItemSize{560, 64};
constexpr Vector2 kListSize{600, 860};
constexpr Color kItemColor{0.16f, 0.19f, 0.27f, 0.96f};
constexpr Color kListColor{0.05f, 0.06f, 0.1f, 0.92f};
constexpr Color kGreen{0.35f, 1, 0.45f, 1};

// "DebugItem" becomes "BuildIn/Prefabs/Debug/DebugItem". DebugListView asks VelResource for the
// same path without the "BuildIn/" prefix.
std::string Path(const char* name) { return std::string("BuildIn/") + kDebugPrefabs + "/" + name; }

// The common part of every item: a button over the whole row and the title on it.
template <class T>
std::shared_ptr<SceneObject> ItemTemplate(const char* name, float titleWidth) {
    // T must be DebugItem or derive from it, since btn_ and title_ are filled in below. The image
    // is added before the button because the button takes it as its target graphic.
    std::shared_ptr<SceneObject> root = SceneObject::CreateTemplate(name);
    root->AddComponent<RectTransform>()->SetSizeDelta(kItemSize);
    UiBuild::AddImage(*root, kItemColor);
    T* item = root->AddComponent<T>();
    item->btn_ = root->AddComponent<Button>();
    item->btn_->SetTargetGraphic(root->GetComponent<Image>());
    // The x offset keeps the title's left edge 16 inside the row whatever its width: for 460 the
    // centre is (460 - 560) / 2 + 16 = -34, so the left edge is -34 - 230 = -264 against the row's
    // -280.
    Text* title = UiBuild::AddLabel(*root, "Title", "", {titleWidth, kItemSize.y}, {(titleWidth - kItemSize.x) / 2 + 16, 0}, 26);
    title->SetAlignment(TextAnchor::MiddleLeft);
    title->SetColor({1, 1, 1, 1});
    item->title_ = title;
    return root;
}

std::shared_ptr<SceneObject> ListTemplate() {
    std::shared_ptr<SceneObject> root = SceneObject::CreateTemplate("DebugList");
    root->AddComponent<RectTransform>()->SetSizeDelta(kListSize);
    UiBuild::AddImage(*root, kListColor);
    auto* list = root->AddComponent<DebugListView>();
    // The viewport is 770 high and centred at -35, so it spans -420 to 350 in a list spanning -430
    // to 430. The 80 left at the top holds the close button.
    RectTransform* viewport = UiBuild::AddRect(*root, "Viewport", {kListSize.x, kListSize.y - 90}, {0, -35});
    UiBuild::AddImage(*viewport->Owner(), {0, 0, 0, 0.01f});
    RectTransform* content = UiBuild::AddRect(*viewport->Owner(), "Content", {kItemSize.x, 0});
    // Anchored and pivoted at the top centre, so when Create raises the height the content grows
    // downwards and the first item stays at the top. The height starts at 0 because the list is
    // empty.
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    auto* grid = content->Owner()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize(kItemSize);
    grid->SetSpacing({0, 8});
    auto* scroll = root->AddComponent<ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    list->scroll_ = scroll;
    list->content_ = content;
    list->closeBtn_ = UiBuild::AddButton(*root, "Close", "×", {70, 60}, {kListSize.x / 2 - 45, kListSize.y / 2 - 40},
                                         {0.75f, 0.2f, 0.2f, 1}).button;
    return root;
}

// The caller has already built root by the time the path is checked; if an asset is there, root is
// simply released. A second registration therefore changes nothing.
void Offer(AssetRegistry& registry, const char* name, std::shared_ptr<SceneObject> root) {
    if (!registry.Exists(Path(name))) registry.Register(Path(name), std::make_shared<TemplateAsset>(std::move(root)));
}

}  // namespace

// The colour is recorded even when the label is missing, so TitleColor still reports the last one
// requested.
void DebugItem::SetTitle(const std::string& title, ColorEnum color) {
    color_ = color;
    Text* text = title_.Get();
    if (text == nullptr) return;
    text->SetText(title);
    text->SetColor(color == ColorEnum::Green ? kGreen : Color{1, 1, 1, 1});
}

std::string DebugItem::Title() const { return title_ ? title_->GetText() : std::string(); }

void DebugItem::RemapReferences(const RefMap& map) {
    map.Remap(title_);
    map.Remap(btn_);
}

// Each subclass calls the base first so that title_ and btn_ are remapped along with its own
// fields. A new Ref member needs a line here too.
void DebugToggleItem::RemapReferences(const RefMap& map) {
    DebugItem::RemapReferences(map);
    map.Remap(toggle_);
}

void DebugChangeValueItem::RemapReferences(const RefMap& map) {
    DebugItem::RemapReferences(map);
    map.Remap(plus_);
    map.Remap(minus_);
}

void DebugInputFIeldItem::RemapReferences(const RefMap& map) {
    DebugItem::RemapReferences(map);
    map.Remap(input_);
}

void RegisterDebugTemplates(AssetRegistry& registry) {
    Offer(registry, "DebugList", ListTemplate());
    Offer(registry, "DebugItem", ItemTemplate<DebugItem>("DebugItem", 540));

    std::shared_ptr<SceneObject> toggle = ItemTemplate<DebugToggleItem>("DebugToggleItem", 460);
    Toggle* box = UiBuild::AddToggle(*toggle, "Toggle", "", {kItemSize.x / 2 - 40, 0}, false);
    box->Owner()->GetComponent<Image>()->SetRaycastTarget(false);  // the row's button flips it
    toggle->GetComponent<DebugToggleItem>()->toggle_ = box;
    Offer(registry, "DebugToggleItem", toggle);

    // The narrower title ends at x = 116, leaving the right part of the row to the two buttons
    // centred at 150 and 235.
    std::shared_ptr<SceneObject> change = ItemTemplate<DebugChangeValueItem>("DebugChangeValueItem", 380);
    auto* pair = change->GetComponent<DebugChangeValueItem>();
    pair->minus_ = UiBuild::AddButton(*change, "Minus", "-", {70, 52}, {150, 0}, {0.75f, 0.3f, 0.3f, 1}).button;
    pair->plus_ = UiBuild::AddButton(*change, "Plus", "+", {70, 52}, {235, 0}, {0.3f, 0.6f, 0.35f, 1}).button;
    Offer(registry, "DebugChangeValueItem", change);

    std::shared_ptr<SceneObject> number = ItemTemplate<DebugInputFIeldItem>("DebugInputFIeldItem", 300);
    SceneObject* field = UiBuild::AddPanel(*number, "Input", {200, 50}, {150, 0}, {0.92f, 0.93f, 0.96f, 1});
    auto* input = field->AddComponent<InputField>();
    Text* typed = UiBuild::AddLabel(*field, "Text", "", {190, 50}, {}, 26);
    typed->SetColor({0.1f, 0.1f, 0.15f, 1});
    input->SetTextComponent(typed);
    number->GetComponent<DebugInputFIeldItem>()->input_ = input;
    Offer(registry, "DebugInputFIeldItem", number);
}

}  // namespace quill::DebugMenu
