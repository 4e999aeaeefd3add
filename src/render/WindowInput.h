#pragma once
// WindowInput: what the window's mouse, touch and keys did in one frame, in the engine's
// screen convention (pixels, origin bottom-left). The window fills it from its events; the
// input layer reads it at the start of each frame.

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace quill::render {

struct WindowInput {
    // ---- Primary pointer (left mouse button or the first finger) ---------------------------
    bool pointerHeld = false;                       // down now
    bool pointerDown = false;                       // went down this frame
    bool pointerUp = false;                         // went up this frame
    Vector2 pointerPosition;                        // pixels from the bottom-left corner

    // ---- Keys ------------------------------------------------------------------------------
    std::vector<std::string> keysDown;              // pressed this frame, by SDL key name ("Escape")

    // ---- Window ----------------------------------------------------------------------------
    bool quitRequested = false;                     // the window was closed
    bool focusLost = false;                         // the window lost the keyboard focus this frame
    bool focusGained = false;                       // ... or got it back
    bool minimized = false;                         // the window was minimised this frame
    bool restored = false;                          // ... or restored

    // Clears what only lasts one frame (held state and position stay).
    void BeginFrame() {
        pointerDown = false;
        pointerUp = false;
        keysDown.clear();
        focusLost = focusGained = minimized = restored = false;
    }
};

}  // namespace quill::render
