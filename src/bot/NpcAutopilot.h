#pragma once
// NpcAutopilot: steers the NPCs of a test round by simple rules, in place of the game's NPC
// control (the game's player bot is AutoplayBot). Chasers run at the nearest escaper still in the
// round; escapers run away from the nearest chaser that comes within reach and otherwise
// wander, turning back towards the middle near the edge of the field. It sets each NPC's input
// every frame of play and never touches the player. The arena rounds of the headless driver and
// the window, and the tests that need NPCs that move without NPC control, use it.

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/reactive/Subscription.h"

namespace quill {

class CharacterPresenter;
class RoundSetup;

class NpcAutopilot {
public:
    static constexpr float FleeRadius = 9;       // escapers flee from chasers this close
    static constexpr float FieldHalfSize = 24;   // wanderers turn back beyond this

    // Starts steering the round's NPCs every frame of play (the characters of a started round).
    explicit NpcAutopilot(const RoundSetup& round);
    ~NpcAutopilot();
    NpcAutopilot(const NpcAutopilot&) = delete;
    NpcAutopilot& operator=(const NpcAutopilot&) = delete;

    // The direction the autopilot would steer `self` (its `index` in the round's id order) this frame.
    Vector2 DirectionFor(const CharacterPresenter& self, size_t index);
    // Sets an NPC's input direction, as NPC control would.
    static void Steer(CharacterPresenter& npc, Vector2 direction);

private:
    void SteerAll();

    std::vector<Ref<CharacterPresenter>> characters_;
    std::vector<Vector2> wander_;
    std::vector<double> nextTurn_;
    Subscription stream_;
};

}  // namespace quill
