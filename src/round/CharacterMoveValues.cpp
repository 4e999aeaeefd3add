/*
 * Picks the running, turning, climbing and jump numbers for one character, from either the
 * parameter service or the NPC records held in its model. The functions that take a model keep
 * nothing between calls: they read its fields afresh, so a change of side shows at the next call.
 * RunSpeed, RotateSpeed and ClimbSpeed follow the current side, while the speed functions with
 * Chase or Escape in their names ignore it and can be asked before the side changes. A missing
 * record gives zeros, not an error.
 */
#include "round/CharacterMoveValues.h"

#include "master/ParameterService.h"
#include "round/CharacterModel.h"
#include "common/Service.h"

namespace quill::CharacterMoveValues {
namespace {

bool IsChaser(const CharacterModel& model) { return model.CurrentMoveType == CharacterMoveType::Chase; }

float Param(const char* key) { return Service::Param().GetParam(key); }

float PlayerSideParam(const CharacterModel& model, const char* escapeKey, const char* chaseKey) {
    return Param(IsChaser(model) ? chaseKey : escapeKey);
}

// The NPC's value from the record of its side (0 when the record is missing).
template <class ChaseField, class EscapeField>
float NpcSideValue(const CharacterModel& model, ChaseField chaseField, EscapeField escapeField) {
    // Member pointers let this one body serve moving, turning and climbing. Only the record of the
    // current side is looked at; the other side's record is no fallback, even when it is filled
    // in.
    if (IsChaser(model)) {
        const ParkourNpcChaseEntity* chase = ChaseRecord(model);
        return chase ? chase->*chaseField : 0.0f;
    }
    const ParkourNpcEscapeEntity* escape = EscapeRecord(model);
    return escape ? escape->*escapeField : 0.0f;
}

JumpValues PlayerJump(const CharacterModel& model, const char* speed, const char* gravity, const char* power) {
    // Gravity is left out of the scaling: with a power rate of 1.2, parameters 5, 10 and 4 give
    // speed 6, gravity 10 and power 4.8.
    return {Param(speed) * model.PowerRate, Param(gravity), Param(power) * model.PowerRate};
}

}  // namespace

const ParkourNpcChaseEntity* ChaseRecord(const CharacterModel& model) {
    // The pointer leads into the model's own optional, so it holds only while the model lives and
    // the record is not replaced; fetch it again instead of keeping it.
    return model.NpcChaseRecord ? &*model.NpcChaseRecord : nullptr;
}

const ParkourNpcEscapeEntity* EscapeRecord(const CharacterModel& model) {
    return model.NpcEscapeRecord ? &*model.NpcEscapeRecord : nullptr;
}

float RunSpeed(const CharacterModel& model) {
    if (model.IsPlayer)
        return PlayerSideParam(model, "player_escape_speed", "player_chase_speed") * model.PowerRate;
    return NpcSideValue(model, &ParkourNpcChaseEntity::MoveSpeed, &ParkourNpcEscapeEntity::MoveSpeed);
}

float ChaseRunSpeed(const CharacterModel& model) {
    if (model.IsPlayer) return Param("player_chase_speed");
    const ParkourNpcChaseEntity* chase = ChaseRecord(model);
    return chase ? chase->MoveSpeed : 0.0f;
}

float RotateSpeed(const CharacterModel& model) {
    if (model.IsPlayer) return PlayerSideParam(model, "player_escape_rotate_speed", "player_chase_rotate_speed");
    return NpcSideValue(model, &ParkourNpcChaseEntity::RotateSpeed, &ParkourNpcEscapeEntity::RotateSpeed);
}

float ChaseRotateSpeed(const CharacterModel& model) {
    if (model.IsPlayer) return Param("player_chase_rotate_speed");
    const ParkourNpcChaseEntity* chase = ChaseRecord(model);
    return chase ? chase->RotateSpeed : 0.0f;
}

float EscapeRotateSpeed(const CharacterModel& model) {
    if (model.IsPlayer) return Param("player_escape_rotate_speed");
    const ParkourNpcEscapeEntity* escape = EscapeRecord(model);
    return escape ? escape->RotateSpeed : 0.0f;
}

float ClimbSpeed(const CharacterModel& model) {
    if (model.IsPlayer) return PlayerSideParam(model, "player_escape_climb_speed", "player_chase_climb_speed");
    return NpcSideValue(model, &ParkourNpcChaseEntity::ClimbSpeed, &ParkourNpcEscapeEntity::ClimbSpeed);
}

float ChaseClimbSpeed(const CharacterModel& model) {
    if (model.IsPlayer) return Param("player_chase_climb_speed");
    const ParkourNpcChaseEntity* chase = ChaseRecord(model);
    return chase ? chase->ClimbSpeed : 0.0f;
}

JumpValues SmallJump(const CharacterModel& model) {
    if (model.IsPlayer || !IsChaser(model))
        return PlayerJump(model, "small_jump_speed", "small_jump_gravity", "small_jump_power");
    const ParkourNpcChaseEntity* chase = ChaseRecord(model);
    if (chase == nullptr) return {};
    return {chase->SmallJumpSpeed, chase->SmallJumpGravity, chase->SmallJumpPower};
}

JumpValues BigJump(const CharacterModel& model) {
    if (model.IsPlayer || !IsChaser(model))
        return PlayerJump(model, "big_jump_speed", "big_jump_gravity", "big_jump_power");
    const ParkourNpcChaseEntity* chase = ChaseRecord(model);
    if (chase == nullptr) return {};
    return {chase->BigJumpSpeed, chase->BigJumpGravity, chase->BigJumpPower};
}

// A value of 3 at rate 1.5 gives 2; at rate 0 or below it stays 3, which avoids a division by zero
// and a change of sign.
float DivideByRate(float value, float rate) { return rate > 0 ? value / rate : value; }

}  // namespace quill::CharacterMoveValues
