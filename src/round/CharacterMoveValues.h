#pragma once
// Where a character's movement values come from: the player's from the balancing parameters,
// an NPC's from its master records, each by the side the character is on. Every state reads
// its speeds through these, so the rule lives in one place.

#include "master/entities/ParkourNpcChaseEntity.h"
#include "master/entities/ParkourNpcEscapeEntity.h"

namespace quill {

class CharacterModel;

namespace CharacterMoveValues {

// The NPC's records; nullptr for the player or when the master data lacks them.
const ParkourNpcChaseEntity* ChaseRecord(const CharacterModel& model);
const ParkourNpcEscapeEntity* EscapeRecord(const CharacterModel& model);

// Running speed by side; the player's is multiplied by its power rate.
float RunSpeed(const CharacterModel& model);
// Running speed as a chaser after turning into one (the player's without the power rate).
float ChaseRunSpeed(const CharacterModel& model);
// Turning speed (radians per second) by side, and as a chaser.
float RotateSpeed(const CharacterModel& model);
float ChaseRotateSpeed(const CharacterModel& model);
// The player's escaper turning speed, or the NPC's escape record's (jump pads use it).
float EscapeRotateSpeed(const CharacterModel& model);
// Climbing speed by side, and as a chaser.
float ClimbSpeed(const CharacterModel& model);
float ChaseClimbSpeed(const CharacterModel& model);

// One jump's numbers: forward speed, gravity and upward power.
struct JumpValues {
    float speed = 0;
    float gravity = 0;
    float power = 0;
};
// The player and NPC escapers jump by the parameters times the power rate; NPC chasers by
// their chase record.
JumpValues SmallJump(const CharacterModel& model);
JumpValues BigJump(const CharacterModel& model);

// `value` divided by `rate`, or `value` when the rate is not positive (a missing parameter).
float DivideByRate(float value, float rate);

}  // namespace CharacterMoveValues
}  // namespace quill
