/*
 * Limits the fill amount to 0..1, so overshooting values stop at the ends.
 */
#include "platform/ui/Image.h"

#include "platform/core/Math.h"

namespace quill {

void Image::SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }

}  // namespace quill
