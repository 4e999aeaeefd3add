// The bot's side of the scene "InGame": when the run's settings ask for it, the autoplay bot or
// an input script steers the player of each round (DrivePlayer), and the game bot answers the
// home screen and the popups of each load (AnswerScreens).

#include "app/InGameRun.h"
#include "bot/AutoplayBot.h"
#include "bot/GameBot.h"
#include "bot/ScriptedPlayer.h"
#include "platform/core/SceneObject.h"

namespace quill {
namespace {

void SteerPlayer(const InGameRunSettings& settings) {
    if (settings.steerPlayer) {
        SceneObject::Create("Autoplay")->AddComponent<AutoplayBot>();
    } else if (settings.script) {
        SceneObject::Create("InputScript")->AddComponent<ScriptedPlayer>()->script = settings.script;
    }
}

void AnswerTheScreens(const InGameRunSettings& settings, uint64_t seed) {
    auto* bot = SceneObject::Create("GameBot")->AddComponent<GameBot>();
    bot->chase = settings.chase;
    bot->Seed(seed);
}

[[maybe_unused]] const bool installed = [] {
    DrivePlayer = &SteerPlayer;
    AnswerScreens = &AnswerTheScreens;
    return true;
}();

}  // namespace
}  // namespace quill
