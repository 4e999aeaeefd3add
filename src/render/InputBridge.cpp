/*
 * Translates SDL window events into calls on the game's input system. FeedInput takes one event at
 * a time, converts its position, key or stick value with the helpers here, and passes on pointer,
 * key, text or axis changes. It keeps no state of its own, so pairing a press with its release
 * depends on both giving the same pointer id or key code.
 */
#include "render/InputBridge.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"

namespace quill::render {

namespace {

// Scales points to pixels and flips y, since SDL counts down from the top. In a 640x1136 window
// with a 1280x2272 framebuffer, a click at (100, 36) becomes (200, 2200). The lower bound of 1
// prevents division by zero.
Vector2 FromWindowPoints(float x, float y, const WindowMetrics& m) {
    const float sx = static_cast<float>(m.drawableWidth) / static_cast<float>(std::max(m.windowWidth, 1));
    const float sy = static_cast<float>(m.drawableHeight) / static_cast<float>(std::max(m.windowHeight, 1));
    return Vector2(x * sx, static_cast<float>(m.drawableHeight) - y * sy);
}

// SDL gives finger positions as fractions of the window, so the window size in points plays no
// part: (0.25, 0.5) on 1280x2272 becomes (320, 1136).
Vector2 FromFinger(float x, float y, const WindowMetrics& m) {
    return Vector2(x * static_cast<float>(m.drawableWidth), static_cast<float>(m.drawableHeight) * (1.0f - y));
}

// A stick axis of SDL (-32768..32767) as -1..1, 0 inside the dead zone.
float StickValue(Sint16 raw) {
    // The negative end reaches one step further than the positive, so -32768 comes out just below
    // -1 and is clamped.
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    // Values outside the dead zone are not rescaled: raw 6000 (about 0.183) reads as 0, while 6400
    // (about 0.195) passes unchanged.
    return std::fabs(value) < kStickDeadZone ? 0.0f : value;
}

// Axis motion and controller removal must use the same names, or the reset would miss the axes
// that were set.
constexpr const char* kHorizontalStick = "HorizontalStick";
constexpr const char* kVerticalStick = "VerticalStick";

// Fingers get ids from 1, stable while the finger is down; SDL's ids are large numbers.
int FingerPointerId(SDL_FingerID finger) { return 1 + static_cast<int>(static_cast<unsigned long long>(finger) % 1000); }

}  // namespace

KeyCode KeyFromSdl(int key) {
    // The three range tests map by offset, so SDLK_c becomes KeyCode::A + 2. This needs the
    // KeyCode letters, digits and function keys to run consecutively in SDL's order.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_COLON: return KeyCode::Colon;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    default: return KeyCode::None;
    }
}

void FeedInput(const SDL_Event& event, const WindowMetrics& metrics, InputSystem& input) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches also arrive as synthetic mouse events; the finger events below carry them.
        if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) return;
        const Vector2 at = FromWindowPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y), metrics);
        if (event.type == SDL_MOUSEBUTTONDOWN)
            input.PointerDown(InputSystem::kMousePointer, at);
        else
            input.PointerUp(InputSystem::kMousePointer, at);
        return;
    }
    case SDL_MOUSEMOTION:
        // Without this test a finger would move the mouse pointer as well as its own.
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        input.PointerMove(InputSystem::kMousePointer,
                          FromWindowPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), metrics));
        return;
    case SDL_FINGERDOWN:
        input.PointerDown(FingerPointerId(event.tfinger.fingerId), FromFinger(event.tfinger.x, event.tfinger.y, metrics));
        return;
    case SDL_FINGERMOTION:
        input.PointerMove(FingerPointerId(event.tfinger.fingerId), FromFinger(event.tfinger.x, event.tfinger.y, metrics));
        return;
    case SDL_FINGERUP:
        input.PointerUp(FingerPointerId(event.tfinger.fingerId), FromFinger(event.tfinger.x, event.tfinger.y, metrics));
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // SDL repeats key-down events while a key is held; only the first counts as a press.
        if (event.key.repeat != 0) return;
        const KeyCode key = KeyFromSdl(event.key.keysym.sym);
        if (key == KeyCode::None) return;
        if (event.type == SDL_KEYDOWN)
            input.KeyDown(key);
        else
            input.KeyUp(key);
        return;
    }
    case SDL_TEXTINPUT:
        // Text arrives separately from key events, so one keystroke can produce both a KeyDown and
        // typed text.
        input.TypeText(event.text.text);
        return;
    case SDL_WINDOWEVENT:
        // Releases that happen while another window has the focus may never arrive here, which
        // would leave keys and pointers held.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.ReleaseAll();
        return;
    case SDL_CONTROLLERAXISMOTION:
        // SDL's stick y grows downwards; the game's "VerticalStick" is positive up.
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) input.SetAxis(kHorizontalStick, StickValue(event.caxis.value));
        // Pushed fully up, the stick gives raw -32768, which StickValue makes -1 and the minus
        // sign turns into 1. Each event carries one axis, so the other keeps its last value.
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) input.SetAxis(kVerticalStick, -StickValue(event.caxis.value));
        return;
    case SDL_CONTROLLERDEVICEREMOVED:
        // A removed controller sends no more motion, so without this the last stick position would
        // go on steering.
        input.SetAxis(kHorizontalStick, 0);
        input.SetAxis(kVerticalStick, 0);
        return;
    default:
        return;
    }
}

}  // namespace quill::render
