#pragma once
// Eases: the shape of a tween's progress over time. Every ease maps 0 -> 0 and 1 -> 1; back and
// elastic eases overshoot in between.
//
//   Ease           the named curves (the usual Penner set)
//   EaseValue      evaluates a curve at a fraction of the duration

namespace quill {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased progress at `t` (0..1 of the duration); `t` outside 0..1 is clamped.
float EaseValue(Ease ease, float t);

}  // namespace quill
