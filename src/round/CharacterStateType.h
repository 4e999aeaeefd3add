#pragma once
// The states a character passes through, and the two sides of a round.

namespace quill {

enum class CharacterStateType {
    Ready = 0,
    Normal = 1,
    Vault = 2,
    Climb = 3,
    Jump = 4,
    HigherNormal = 5,
    Catch = 6,
    Caught = 7,
    GimmickJump = 8,
    Finish = 9,
};
inline constexpr int CharacterStateTypeCount = 10;

enum class CharacterMoveType { Chase = 0, Escape = 1 };

const char* ToString(CharacterStateType type);
const char* ToString(CharacterMoveType type);

}  // namespace quill
