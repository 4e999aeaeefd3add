#pragma once
// Menu: the base of every page of the debug menu. A page opens a list (DebugListView) under
// Root and fills it in Show; MainMenu is the page of pages that the on-screen button opens.
//
//   Menu       SetRoot / Show (empty here) / CreateList ("DebugList" of "Prefabs/Debug")
//   MainMenu   OpenMainList: one entry per page of Menus, in order, each opening its page

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace quill {

class Button;
class SceneObject;

namespace DebugMenu {

class DebugListView;

class Menu : public Component {
    QUILL_COMPONENT(Menu)
public:
    void SetRoot(SceneObject* root) { Root = root; }
    virtual void Show() {}
    DebugListView* CreateList();
    void RemapReferences(const RefMap& map) override;

    Ref<SceneObject> Root;        // where the page's list is created
    Ref<DebugListView> list;      // the page's open list
    std::string Title;
};

class MainMenu final : public Menu {
    QUILL_COMPONENT(MainMenu)
public:
    void OpenMainList();
    void RemapReferences(const RefMap& map) override;

    Ref<Button> btn_;             // the on-screen button
    std::vector<Ref<Menu>> Menus; // the pages, in order
};

}  // namespace DebugMenu
}  // namespace quill
