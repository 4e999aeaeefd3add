#pragma once
// The haptic patterns the game asks for.

namespace quill {

enum class VibrateType {
    None = 0,
    Heavy = 1,
    Medium = 2,
    Selection = 3,
};

}  // namespace quill
