#pragma once
// Autopilot: simple steering for a headless round. Chasers run at the nearest escaper still in
// the round; escapers run away from the nearest chaser that comes within reach and otherwise
// wander, turning back towards the middle near the edge of the field. It steers the NPCs
// through their inputs, unless they are left to the round's own NPC control, and, when asked,
// the player through the joystick.

#include <vector>

#include "platform/core/Math.h"
#include "platform/reactive/Subscription.h"

namespace quill {

class CharacterPresenter;
class RoundScene;

// Who steers the NPCs: the autopilot, or the round's NPC control alone.
enum class NpcSteering { Autopilot, NpcControl };

class Autopilot {
public:
    static constexpr float FleeRadius = 9;       // escapers flee from chasers this close
    static constexpr float FieldHalfSize = 24;   // wanderers turn back beyond this

    // Starts steering the round's characters every frame of play; `steerPlayer` adds the player.
    Autopilot(RoundScene& scene, bool steerPlayer, NpcSteering npcs = NpcSteering::Autopilot);
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // The direction the autopilot would steer `self` this frame.
    Vector2 DirectionFor(const CharacterPresenter& self, size_t index);

private:
    void Steer();

    RoundScene& scene_;
    bool steerPlayer_;
    NpcSteering npcs_;
    std::vector<CharacterPresenter*> characters_;
    std::vector<Vector2> wander_;
    std::vector<double> nextTurn_;
    Subscription stream_;
};

}  // namespace quill
