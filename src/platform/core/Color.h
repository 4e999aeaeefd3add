#pragma once
// A colour as the renderer and the UI take it: red, green, blue and alpha, each 0..1.

namespace quill {

struct Color {
    float r = 0.0f;  // red
    float g = 0.0f;  // green
    float b = 0.0f;  // blue
    float a = 0.0f;  // alpha (opacity)

    bool operator==(const Color&) const = default;
};

}  // namespace quill
