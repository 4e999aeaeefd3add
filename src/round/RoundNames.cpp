// Names of the round's enumerations, as they appear in reports and event texts.
#include "round/CharacterStateType.h"
#include "round/InGameStateType.h"
#include "round/ObstacleType.h"

namespace quill {

// Returns string literals, which last for the whole program, so callers may keep the pointer and
// must not free it.
const char* ToString(InGameStateType type) {
    switch (type) {
        case InGameStateType::Ready: return "Ready";
        case InGameStateType::Play: return "Play";
        case InGameStateType::Win: return "Win";
        case InGameStateType::Lose: return "Lose";
    }
    // The switch has no default, so compilers that warn on unhandled enumerators can point at one
    // added without a name; "?" covers values cast from outside the enumeration.
    return "?";
}

const char* ToString(GameFinishType type) {
    switch (type) {
        case GameFinishType::TimeOver: return "TimeOver";
        case GameFinishType::NoEscaper: return "NoEscaper";
    }
    return "?";
}

const char* ToString(CharacterStateType type) {
    switch (type) {
        case CharacterStateType::Ready: return "Ready";
        case CharacterStateType::Normal: return "Normal";
        case CharacterStateType::Vault: return "Vault";
        case CharacterStateType::Climb: return "Climb";
        case CharacterStateType::Jump: return "Jump";
        case CharacterStateType::HigherNormal: return "HigherNormal";
        case CharacterStateType::Catch: return "Catch";
        case CharacterStateType::Caught: return "Caught";
        case CharacterStateType::GimmickJump: return "GimmickJump";
        case CharacterStateType::Finish: return "Finish";
    }
    return "?";
}

// A two-way choice without a fallback: whatever is not Chase reads as "Escape", so a third move
// type would need its own branch here.
const char* ToString(CharacterMoveType type) {
    return type == CharacterMoveType::Chase ? "Chase" : "Escape";
}

const char* ToString(ObstacleType type) {
    switch (type) {
        case ObstacleType::None: return "None";
        case ObstacleType::Vault: return "Vault";
        case ObstacleType::Wall: return "Wall";
        case ObstacleType::Field: return "Field";
    }
    // ObstacleType runs from 0 to 3, so a cast 4 would end up here.
    return "?";
}

}  // namespace quill
