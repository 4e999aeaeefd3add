#pragma once
// DebugPresenter: the debug menu drawn over a scene. It lets the main button open the list of
// pages and answers the keyboard every frame:
//
//   1 .. 9 and ':'  (key codes 49 .. 58) with no list open: open the page at code - 49
//   Space           with a list open: close the first (oldest) one
//   R               reload the active scene
//
//   BuildDebugMenu  the menu object for the current scene: a canvas above the game's (below the
//                   ads), the root the lists open under, the button, the pages in their order
//   OpenPage        what a digit key does (also the script command page=N)

#include "common/SceneSingleton.h"
#include "platform/core/Ref.h"

namespace quill {

class SceneObject;

namespace DebugMenu {

class MainMenu;

class DebugPresenter final : public SceneSingleton<DebugPresenter> {
    QUILL_COMPONENT(DebugPresenter)
public:
    void Start() override;
    void Update() override;
    void RemapReferences(const RefMap& map) override;

    bool OpenPage(int index);   // false when a list is open or there is no such page
    int OpenListCount() const;  // lists open under the root
    bool CloseOldestList();     // false when none is open
    void OpenMainList();
    MainMenu* GetMenu() const;

    Ref<MainMenu> menu_;
};

// Builds the menu in the current scene and gives its presenter.
DebugPresenter* BuildDebugMenu();

}  // namespace DebugMenu
}  // namespace quill
