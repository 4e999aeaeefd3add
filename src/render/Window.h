#pragma once
// Window: an SDL2 window with an OpenGL 3.3 core context (GLEW loaded), made current on
// open. Under Xvfb, Mesa's software rasteriser serves the context.
//
//   WindowSettings   size, title, hidden (for off-screen capture), vsync
//   Window           Open / PumpEvents (feeds WindowInput) / Present; game controllers are
//                    opened as they are plugged in, so their stick events arrive too

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/WindowInput.h"

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace quill::render {

struct WindowSettings {
    int width = 640;                                // the reference resolution by default
    int height = 1136;
    std::string title = "Quillrun";
    bool hidden = false;                            // no window on screen (captures, benchmarks)
    bool vsync = true;
};

class Window {
public:
    // Opens the window and its context; nullptr and a message in `error` when there is no
    // display or no OpenGL 3.3 core context.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads every pending event into `input` (after `input.BeginFrame()` by the caller);
    // `onEvent` also sees each raw event (the UI pass uses it).
    void PumpEvents(WindowInput& input, const std::function<void(const SDL_Event&)>& onEvent = {});

    void Present();                                 // shows the frame drawn to the window
    int Width() const { return width_; }            // drawable size in pixels
    int Height() const { return height_; }
    SDL_Window* Handle() const { return window_; }
    void* GlContext() const { return context_; }

private:
    Window() = default;
    void Feed(const SDL_Event& event, WindowInput& input);
    void TrackControllers(const SDL_Event& event);  // opens / closes them as they come and go

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    long long primaryFinger_ = -1;                  // the finger that is the pointer, -1 none
    bool controllers_ = false;                      // the game-controller subsystem is up
    std::vector<_SDL_GameController*> opened_;      // controllers plugged in
};

}  // namespace quill::render
