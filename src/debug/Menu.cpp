/*
 * Opens the lists of the debug menu. CreateList clones the list template under Root, and MainMenu
 * fills such a list with one entry per page, whose callback runs that page's Show.
 */
#include "debug/Menu.h"

#include "common/VelResource.h"
#include "debug/DebugItems.h"
#include "debug/DebugListView.h"
#include "platform/ui/Button.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace quill::DebugMenu {

DebugListView* Menu::CreateList() {
    const SceneObject* original = VelResource::LoadTemplate(std::string(kDebugPrefabs) + "/DebugList");
    SceneObject* root = Root.Get();
    if (original == nullptr || root == nullptr) return nullptr;
    DebugListView* view = World::Current().Instantiate(*original, root->GetTransform())->GetComponent<DebugListView>();
    // The field follows the newest list; an earlier one is not closed here.
    list = view;
    return view;
}

void Menu::RemapReferences(const RefMap& map) {
    map.Remap(Root);
    map.Remap(list);
}

void MainMenu::OpenMainList() {
    DebugListView* view = CreateList();
    if (view == nullptr) return;
    for (const Ref<Menu>& entry : Menus) {
        Menu* page = entry.Get();
        if (page == nullptr) continue;
        page->SetRoot(Root.Get());
        // The callback holds a Ref rather than the raw pointer and resolves it when it runs, so an
        // entry whose Ref gives null does nothing.
        view->AddMenu(page->Title, [ref = Ref<Menu>(page)] {
            if (Menu* opened = ref.Get()) opened->Show();
        });
    }
}

void MainMenu::RemapReferences(const RefMap& map) {
    Menu::RemapReferences(map);
    map.Remap(btn_);
    for (Ref<Menu>& page : Menus) map.Remap(page);
}

}  // namespace quill::DebugMenu
