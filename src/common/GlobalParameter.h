#pragma once
// Game-wide constants that are not master data.

namespace quill::GlobalParameter {

inline constexpr int Fps = 30;                   // target frame rate
inline constexpr float FrameTime = 1.0f / Fps;   // seconds of one frame: the step of every fixed-step run
inline constexpr int TimeOutSeconds = 30;        // time-out of every master-data download, seconds
inline constexpr float SeasonUnlockAlpha = 1.0f; // opacity of a season arrow after a cleared cell
inline constexpr float SeasonLockAlpha = 0.5f;   // opacity of a locked season cell

// The reference screen the layouts are made for, width by height in pixels.
struct ScreenSizeValue {
    float width;
    float height;
};
inline constexpr ScreenSizeValue ScreenSize{640.0f, 1136.0f};

}  // namespace quill::GlobalParameter
