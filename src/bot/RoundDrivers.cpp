// The bot's side of the InGame scene: when the scene's settings ask for it, the autoplay bot
// or an input script steers the player of each round (InterimStageFlow::DrivePlayer).

#include "bot/AutoplayBot.h"
#include "bot/ScriptedPlayer.h"
#include "platform/core/SceneObject.h"
#include "app/InterimInGameScene.h"

namespace quill {
namespace {

void DrivePlayer(const InterimInGameSettings& settings) {
    if (settings.steerPlayer) {
        SceneObject::Create("Autoplay")->AddComponent<AutoplayBot>();
    } else if (settings.script) {
        SceneObject::Create("InputScript")->AddComponent<ScriptedPlayer>()->script = settings.script;
    }
}

[[maybe_unused]] const bool installed = [] {
    InterimStageFlow::DrivePlayer = &DrivePlayer;
    return true;
}();

}  // namespace
}  // namespace quill
