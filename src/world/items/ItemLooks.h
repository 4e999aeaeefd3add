#pragma once
// Small rules shared by the looks of every item: the opacity of the two sides, picking the
// inactive (index 0) or active (index 1) entry of a pair, and giving a renderer a material of
// its own before it is tinted.

#include <array>
#include <memory>

namespace quill {

class Renderer;
class RenderMaterial;

namespace ItemLooks {

inline constexpr float InactiveAlpha = 0.3f;        // items of the other side

inline float AlphaOf(bool active) { return active ? 1.0f : InactiveAlpha; }

template <class T>
const T& Pick(const std::array<T, 2>& pair, bool active) {
    return pair[active ? 1 : 0];
}

// `current` when the renderer already shows it, else a runtime copy of the renderer's material
// (a plain white one when it has none), now on the renderer.
std::shared_ptr<RenderMaterial> OwnCopy(Renderer& renderer, std::shared_ptr<RenderMaterial> current);

}  // namespace ItemLooks
}  // namespace quill
