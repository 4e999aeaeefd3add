/*
 * Limits opacity to 0..1, leaving the other colour channels untouched.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Math.h"

namespace quill {

void Graphic::SetAlpha(float alpha) { color_.a = Mathf::Clamp01(alpha); }

}  // namespace quill
