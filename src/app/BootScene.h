#pragma once
// The scene "Loading", built in code: on the first boot the objects that then survive every
// scene load (the game manager with the data manager beside it, the vibrate manager, the popup
// manager), and every time the loading screen with its presenter and progress bar. A second
// boot (the debug menu's master reload) builds the survivors again; the copies remove
// themselves and the first ones are reused.

#include <functional>

#include "app/VelGameManager.h"

namespace quill {

struct BootStatus;
class SceneObject;

struct BootSceneSetup {
    VelGameManager::Collaborators collaborators;           // given to a new game manager
    // Adds what else lives on the game manager's object (the master-data delivery), before the
    // game manager's collaborators are set; may change them.
    std::function<void(SceneObject& managerObject, VelGameManager::Collaborators& with)> addToManager;
    BootStatus* status = nullptr;                          // what the boot comes to
    GameModes modes;                                       // set on a new game manager (launch modes)
};

// Builds the scene's objects in the current world; returns the loading screen's root.
SceneObject* BuildLoadingScene(const BootSceneSetup& setup);
// Registers "Loading" with the world so that LoadScene("Loading") builds it.
void RegisterLoadingScene(World& world, BootSceneSetup setup);
// Registers the built-in code-made resources the boot needs (popups, the popup manager, the
// tracking-consent manager) in the registry VelResource loads from.
void RegisterBootResources();

}  // namespace quill
