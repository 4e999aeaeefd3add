#pragma once
// The round's state and the reasons a round can be brought to its finish.

namespace quill {

// The round state. Win and Lose are final.
enum class InGameStateType { Ready = 0, Play = 1, Win = 2, Lose = 3 };

// What set the round's finish trigger (recorded only).
enum class GameFinishType { TimeOver = 0, NoEscaper = 1 };

const char* ToString(InGameStateType type);
const char* ToString(GameFinishType type);

}  // namespace quill
