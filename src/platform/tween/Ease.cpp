/*
 * Maps progress from 0 to 1 onto an eased value, with one formula per curve. EaseValue clamps the
 * input and picks the curve; several are written only in their "in" form, from which Out and InOut
 * derive the others by mirroring. Back and elastic curves leave the 0 to 1 range on the way, so
 * callers must accept such values.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/core/Math.h"

namespace quill {
namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;  // fraction of the duration per oscillation

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    // n is d squared, so this first arc reaches exactly 1 at t = 1/d. Each later arc is a parabola
    // shifted to its own low point and raised to meet 1 at its ends: at t = 2/d the second gives
    // 0.25 + 0.75.
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    // The ends are returned exactly, since the formula at t = 1 would give about 1.0005.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    constexpr float c = 2 * Mathf::PI / kElasticPeriod;
    return std::pow(2.0f, -10 * t) * std::sin((t - kElasticPeriod / 4) * c) + 1;
}

// Mirrors an "in" curve into its "out" and "in-out" forms.
float Out(float (*in)(float), float t) { return 1 - in(1 - t); }
// Each half runs the curve at double speed and half height. InQuad at 0.75 gives 1 - 0.25 / 2 =
// 0.875.
float InOut(float (*in)(float), float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

float InSine(float t) { return 1 - std::cos(t * Mathf::PI / 2); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
// Without the check the curve would start at 2^-10, about 0.001, instead of 0.
float InExpo(float t) { return t <= 0 ? 0.0f : std::pow(2.0f, 10 * t - 10); }
// Dips below 0 before rising: t = 0.5 gives about -0.088.
float InBack(float t) { return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot); }
float InElastic(float t) { return 1 - OutElastic(1 - t); }
float InOutBack(float t) {
    constexpr float s = kBackOvershoot * 1.525f;
    const float u = 2 * t;
    if (t < 0.5f) return u * u * ((s + 1) * u - s) / 2;
    // v runs from -1 to 0 here, and both halves give 0.5 at the middle.
    const float v = u - 2;
    return (v * v * ((s + 1) * v + s) + 2) / 2;
}
float InOutElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    constexpr float c = 2 * Mathf::PI / 4.5f;
    // The phase makes the wave -1 at t = 0.5, so both branches meet at 0.5.
    const float wave = std::sin((20 * t - 11.125f) * c);
    if (t < 0.5f) return -(std::pow(2.0f, 20 * t - 10) * wave) / 2;
    return std::pow(2.0f, -20 * t + 10) * wave / 2 + 1;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }

}  // namespace

float EaseValue(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return InSine(t);
        case Ease::OutSine: return std::sin(t * Mathf::PI / 2);
        case Ease::InOutSine: return -(std::cos(Mathf::PI * t) - 1) / 2;
        case Ease::InQuad: return InQuad(t);
        case Ease::OutQuad: return Out(InQuad, t);
        case Ease::InOutQuad: return InOut(InQuad, t);
        case Ease::InCubic: return InCubic(t);
        case Ease::OutCubic: return Out(InCubic, t);
        case Ease::InOutCubic: return InOut(InCubic, t);
        case Ease::InQuart: return InQuart(t);
        case Ease::OutQuart: return Out(InQuart, t);
        case Ease::InOutQuart: return InOut(InQuart, t);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return t >= 1 ? 1.0f : Out(InExpo, t);
        case Ease::InOutExpo: return t <= 0 || t >= 1 ? t : InOut(InExpo, t);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return Out(InBack, t);
        case Ease::InOutBack: return InOutBack(t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOutElastic(t);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(InBounce, t);
    }
    // Reached only by a value outside the listed cases, which is treated as linear.
    return t;
}

}  // namespace quill
