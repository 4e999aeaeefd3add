#pragma once
// BlendMode: the surface modes of the standard lit shader, by the numbers the game uses, and
// the switch that puts a material into one of them.
//
//   mode          blend (src, dst)   depth writes   alpha test / blend / premultiply   queue
//   Opaque        1, 0               on             - / - / -                          shader's
//   Cutout        1, 0               on             on / - / -                         2450
//   Fade          5, 10              off            - / on / -                         3000
//   Transparent   1, 10              off            - / - / on                         3000

namespace quill {

class Material;
class RenderMaterial;

enum class BlendMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

// A drawn material: blend factors, depth writes, alpha test, premultiplication and queue.
void SetBlendMode(RenderMaterial& material, BlendMode mode);
// A material resource in the shader's terms: "_Mode", "_SrcBlend", "_DstBlend", "_ZWrite", the
// "RenderType" tag, the three alpha keywords and the render queue.
void SetBlendMode(Material& material, BlendMode mode);

}  // namespace quill
