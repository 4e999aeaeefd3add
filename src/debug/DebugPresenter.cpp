/*
 * Builds the debug menu on one object of the scene and drives it from the button and the keyboard.
 * BuildDebugMenu wires the canvas, the root for the lists, the button and the pages; Start
 * connects the button, and Update turns key presses into OpenPage, CloseOldestList or a scene
 * reload. No record of open lists is kept: they are found each time among the children of the
 * menu's Root.
 */
#include "debug/DebugPresenter.h"

#include "common/VelResource.h"
#include "common/WideScreenResize.h"
#include "debug/DebugItems.h"
#include "debug/DebugListView.h"
#include "debug/DebugPages.h"
#include "debug/Menu.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/UiBuild.h"

namespace quill::DebugMenu {
namespace {

// The digit keys and ':' have consecutive codes, so a code minus this bound is the page index: 49
// gives 0 and 58 gives 9.
constexpr int kFirstPageKey = static_cast<int>(KeyCode::Alpha1);  // 49
constexpr int kLastPageKey = static_cast<int>(KeyCode::Colon);    // 58
constexpr int kMenuCanvasOrder = 29000;                            // over the game, under the ads

}  // namespace

void DebugPresenter::Start() {
    MainMenu* menu = menu_.Get();
    if (menu == nullptr) return;
    if (Button* button = menu->btn_.Get()) button->OnClick().AddListener([this] { OpenMainList(); });
}

void DebugPresenter::OpenMainList() {
    if (MainMenu* menu = menu_.Get()) menu->OpenMainList();
}

int DebugPresenter::OpenListCount() const {
    const MainMenu* menu = menu_.Get();
    const SceneObject* root = menu != nullptr ? menu->Root.Get() : nullptr;
    if (root == nullptr) return 0;
    int count = 0;
    // A destroyed list can still be among the children, so one pending destruction is not counted
    // and does not keep a page from opening.
    for (const auto& child : root->Children())
        if (!child->IsPendingDestroy() && child->GetComponent<DebugListView>() != nullptr) ++count;
    return count;
}

bool DebugPresenter::OpenPage(int index) {
    MainMenu* menu = menu_.Get();
    // The range check comes before the lookup. BuildDebugMenu adds six pages, so indexes 6 to 9
    // (keys 7, 8, 9 and ':') end here with false.
    if (menu == nullptr || OpenListCount() > 0 || index < 0 || index >= static_cast<int>(menu->Menus.size())) return false;
    Menu* page = menu->Menus[index].Get();
    if (page == nullptr) return false;
    page->SetRoot(menu->Root.Get());
    page->Show();
    return true;
}

bool DebugPresenter::CloseOldestList() {
    const MainMenu* menu = menu_.Get();
    const SceneObject* root = menu != nullptr ? menu->Root.Get() : nullptr;
    if (root == nullptr) return false;
    for (const auto& child : root->Children()) {
        if (child->IsPendingDestroy() || child->GetComponent<DebugListView>() == nullptr) continue;
        World::Current().Destroy(child.get());
        return true;
    }
    return false;
}

void DebugPresenter::Update() {
    // Digits are handled before Space, so pressing both in one frame with a list open closes that
    // list and opens no page.
    for (const KeyCode key : Input::System().KeysDownThisFrame()) {
        const int code = static_cast<int>(key);
        if (code >= kFirstPageKey && code <= kLastPageKey) OpenPage(code - kFirstPageKey);
    }
    if (Input::GetKeyDown(KeyCode::Space)) CloseOldestList();
    if (Input::GetKeyDown(KeyCode::R)) World::Current().LoadScene(World::Current().ActiveScene());
}

MainMenu* DebugPresenter::GetMenu() const { return menu_.Get(); }

void DebugPresenter::RemapReferences(const RefMap& map) { map.Remap(menu_); }

DebugPresenter* BuildDebugMenu() {
    RegisterDebugTemplates(VelResource::Registry());
    SceneObject* object = SceneObject::Create("DebugMenu");
    object->AddComponent<Canvas>()->SetSortingOrder(kMenuCanvasOrder);
    object->AddComponent<CanvasScaler>();
    object->AddComponent<WideScreenResize>();
    RectTransform* root = UiBuild::AddStretched(*object, "Root");

    auto* menu = object->AddComponent<MainMenu>();
    menu->Root = root->Owner();
    UiBuild::ButtonParts button = UiBuild::AddButton(*object, "DebugButton", "DEBUG", {120, 52}, {0, 0},
                                                     {0.2f, 0.2f, 0.25f, 0.75f});
    RectTransform* buttonRect = button.button->Owner()->GetComponent<RectTransform>();
    buttonRect->SetAnchors({0, 0}, {0, 0});
    buttonRect->SetAnchoredPosition({70, 40});
    button.label->SetFontSize(24);
    menu->btn_ = button.button;

    // The order here sets both the digit keys and the entries of the main list: PlayerMenu has
    // index 0 (key 1), TimeMenu index 5 (key 6).
    Menu* pages[] = {object->AddComponent<PlayerMenu>(), object->AddComponent<AdMenu>(),
                     object->AddComponent<InGameMenu>(), object->AddComponent<CrashReportMenu>(),
                     object->AddComponent<MasterDataMenu>(), object->AddComponent<TimeMenu>()};
    for (Menu* page : pages) menu->Menus.emplace_back(page);
    // The cast needs TimeMenu to stay at index 5. ManualTimeMenu is left out of Menus, so it has
    // no key or main-list entry of its own.
    static_cast<TimeMenu*>(pages[5])->manualTimeMenu_ = object->AddComponent<ManualTimeMenu>();
    auto* presenter = object->AddComponent<DebugPresenter>();
    presenter->menu_ = menu;
    return presenter;
}

}  // namespace quill::DebugMenu
