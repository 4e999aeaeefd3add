#pragma once
// InGameScene: the scene "InGame" — the course's "Stage" object, the round (its controller and
// screen, the on-screen joystick, the spawner with the character templates, NPC control, the
// stage items, the camera rig and the player), the two home panels, the result popups and the
// stage play flow that runs them.
//
//   RegisterInGameScene (world, settings)   every load builds the scene and starts the flow;
//                                           `onBuilt` runs after each build (the bot hangs on)
//
// The round's part is the one production round set-up (world/setup/RoundSetup): its fixed
// parts, the template characters, the camera rig and the player; the flow then builds the
// course, places the characters and starts the round as its steps say.

#include <functional>

#include "screens/flow/GlobalInGamePresenter.h"

namespace quill {

class World;

struct InGameSceneSettings {
    GlobalInGamePresenter::Settings flow;
    std::function<void()> beforeBuild;                        // first, before anything of the scene draws
    std::function<void(GlobalInGamePresenter& flow)> onBuilt;
};

void RegisterInGameScene(World& world, InGameSceneSettings settings);

}  // namespace quill
