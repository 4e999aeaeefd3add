#pragma once
// InGameScene: the scene "InGame" — the course's "Stage" object, the round (its controller and
// screen, the on-screen joystick, the spawner with the character templates, NPC control, the
// stage items, the camera rig and the player), the two home panels, the result popups and the
// stage play flow that runs them.
//
//   RegisterInGameScene (world, settings)   every load builds the scene and starts the flow;
//                                           `onBuilt` runs after each build (the bot hangs on)
//   BuildRoundPart                          the round's part alone (the flow's set-up calls it)

#include <functional>

#include "screens/flow/GlobalInGamePresenter.h"

namespace quill {

class InGamePresenter;
class InGameView;
class Joystick;
class SceneObject;
class World;

struct InGameSceneSettings {
    GlobalInGamePresenter::Settings flow;
    std::function<void(GlobalInGamePresenter& flow)> onBuilt;
};

struct RoundPart {
    InGamePresenter* presenter = nullptr;
    InGameView* view = nullptr;
    Joystick* joystick = nullptr;
};
// The round under `canvas`: controller and screen, joystick, spawner (templates
// "Prefabs/Characters/Player", "NpcChase", "NpcEscape"), NPC control, stage items, the camera
// rig aimed at the player.
RoundPart BuildRoundPart(SceneObject& canvas);

void RegisterInGameScene(World& world, InGameSceneSettings settings);

}  // namespace quill
