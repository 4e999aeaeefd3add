#pragma once
// Frame time of the current world, in the engine's terms.
//
// DeltaTime is scaled by TimeScale (0 stops game time); inside the fixed physics step it is the
// fixed step. Unscaled values ignore the time scale. RealtimeSinceStartup is wall-clock time in
// a window and equals the unscaled time in a headless run, so headless runs are deterministic.

namespace quill {

// The frame of a fixed-step run when the game sets no rate of its own (World::RunFor, the window
// before a target frame rate is set).
inline constexpr int kDefaultFrameRate = 30;
inline constexpr float kDefaultFrameTime = 1.0f / kDefaultFrameRate;

struct FrameTime {
    float deltaTime = 0;             // scaled seconds of this frame
    float unscaledDeltaTime = 0;     // seconds of this frame, ignoring the time scale
    double time = 0;                 // scaled seconds since the world started
    double unscaledTime = 0;         // unscaled seconds since the world started
    double realtimeSinceStartup = 0; // wall clock (window) or unscaled time (headless)
    float timeScale = 1;             // 0 stops game time
    float fixedDeltaTime = 1.0f / 60.0f;  // physics step
    float maximumDeltaTime = 1.0f / 3.0f; // longest frame the game sees
    long long frameCount = 0;        // frames started so far
    bool inFixedStep = false;        // inside the physics step
};

namespace Time {
float DeltaTime();
float UnscaledDeltaTime();
double Now();                        // scaled seconds since start ("time")
double UnscaledNow();
double RealtimeSinceStartup();
float TimeScale();
void SetTimeScale(float scale);      // clamped to >= 0
float FixedDeltaTime();
void SetFixedDeltaTime(float step);
long long FrameCount();
}  // namespace Time

}  // namespace quill
