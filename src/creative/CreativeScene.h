#pragma once
// The scene "Creative": the promotional recording scene, built in code over the production
// round set-up (RoundSetup: the round canvas and joystick, the round controller and view). It
// holds a straight run of ground with walls and side guards, two teleport pads sending the
// player between them, the player and four scripted chasers (the doctor, who ends the scene,
// the nurse beside it in the opening, and two more behind), the opening, playing and game-over
// cameras, and the opening lights. CreativeSceneManager runs it (see there).
//
//   CreativeSceneSettings   who steers the player; what is told when the scene has ended
//   CreativeStage           the component that holds one load of the scene
//   BuildCreativeScene      fills the current world (tests call it directly)
//   RegisterCreativeScene   registers "Creative" with a world

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Component.h"

namespace quill {

class RoundSetup;
class World;

struct CreativeSceneSettings {
    static constexpr double kEndShotSeconds = 3;   // the fall-down shot runs this long after the catch

    bool steerPlayer = false;                      // the autoplay bot steers the player
    std::function<void()> ended;                   // once, kEndShotSeconds after the catch
    std::optional<uint64_t> seed;                  // the engine random's seed for the scene (--seed)
};

class CreativeStage final : public Component {
    QUILL_COMPONENT(CreativeStage)
public:
    CreativeSceneSettings settings;
    std::shared_ptr<RoundSetup> round;

    void Update() override;
    bool HasEnded() const { return ended_; }

private:
    double sinceCatch_ = -1;
    bool ended_ = false;
};

CreativeStage& BuildCreativeScene(CreativeSceneSettings settings);
void RegisterCreativeScene(World& world, CreativeSceneSettings settings);

}  // namespace quill
