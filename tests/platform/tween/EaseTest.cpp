/*
 * Checks the easing curves by sampling EaseValue. One pass holds the listed curves to the same end
 * points and clamping, and the others pin exact values and the overshoot that some curves are
 * meant to have.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quill {
namespace {

// A curve missing from this list gets no check of its ends or clamping, so new ones have to be
// added by hand.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,    Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InExpo,   Ease::OutExpo,      Ease::InOutExpo,  Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::InElastic, Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    for (const Ease ease : kAll) {
        const int id = static_cast<int>(ease);
        EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-3) << id;
        EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-3) << id;
        EXPECT_FLOAT_EQ(EaseValue(ease, -0.5f), EaseValue(ease, 0)) << id;
        EXPECT_FLOAT_EQ(EaseValue(ease, 1.5f), EaseValue(ease, 1)) << id;
    }
}

TEST(Ease, MidpointsOfTheNamedCurves) {
    struct Case {
        Ease ease;
        float t;
        float value;
    };
    // InOutQuad at 0.25 is 2 × 0.25² = 0.125, and at 0.75 it mirrors to 1 − 0.125 = 0.875.
    // OutBounce first touches its target at 1/2.75, where 7.5625 × t² is 1.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
        {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, (1 - std::cos(3.14159265f / 4)) / 2},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, ElasticOutOvershootsAndSettles) {
    float highest = 0;
    // Samples 101 points from 0 to 1, because the peak lies inside the range and the end value
    // alone would not reveal it.
    for (int i = 0; i <= 100; ++i) highest = std::max(highest, EaseValue(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(highest, 1.05f);
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.95f), 1, 0.01);
    // Back eases dip below zero before they rise.
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0);
}

}  // namespace
}  // namespace quill
