#pragma once
// AppWindow: what the start-up settings ask of the window layer. The desktop window provides it;
// headless runs have none, and the settings then leave the screen alone.

namespace quill {

class AppWindow {
public:
    virtual ~AppWindow() = default;

    // The size in pixels of the screen the window is on; false when it cannot be had.
    virtual bool GetScreenSize(int& width, int& height) const = 0;
    // Sets the window (or full-screen) resolution in pixels.
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
    // The frame rate the frame loop aims for.
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
};

}  // namespace quill
