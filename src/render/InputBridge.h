#pragma once
// InputBridge: the window's SDL events fed into the world's input layer. Mouse (pointer 0),
// fingers (pointers 1..), keys in the engine's key codes, typed text, focus loss (every
// pointer and key released), and a game controller's left stick as the axes
// "HorizontalStick" and "VerticalStick" (up is positive; zero inside the dead zone and when
// the controller goes away). Positions go from window points to drawable pixels with y up.

union SDL_Event;

namespace quill {
class InputSystem;
enum class KeyCode : int;
}  // namespace quill

namespace quill::render {

// Share of a stick's travel that reads as 0 (rest noise would otherwise steer at full speed
// once the game normalises the direction).
inline constexpr float kStickDeadZone = 0.19f;

struct WindowMetrics {
    int windowWidth = 1;      // window size in points (what mouse events use)
    int windowHeight = 1;
    int drawableWidth = 1;    // framebuffer size in pixels (what the game sees)
    int drawableHeight = 1;
};

// Feeds one event; events the input layer does not know are ignored.
void FeedInput(const SDL_Event& event, const WindowMetrics& metrics, InputSystem& input);

// The engine key code of an SDL key (KeyCode::None when it has none).
KeyCode KeyFromSdl(int sdlKeycode);

}  // namespace quill::render
