#include <gtest/gtest.h>

#include "app/SafeAreaBounds.h"
#include "app/WideScreenResize.h"

namespace quill {
namespace {

TEST(WideScreenResize, MatchesByHeightOnlyOnScreensWiderThanTheReference) {
    const WideScreenResize resize;
    EXPECT_FLOAT_EQ(resize.WideScreenJudgeRate, 1.775f);
    EXPECT_FLOAT_EQ(resize.WideScreenMatch(1080, 1920, 0.0f), 0.0f);  // 1.78: not below 1.775
    EXPECT_FLOAT_EQ(resize.WideScreenMatch(1536, 2048, 0.0f), 1.0f);  // 1.33
    EXPECT_FLOAT_EQ(resize.WideScreenMatch(640, 1136, 0.5f), 0.5f);   // the reference itself
    EXPECT_FLOAT_EQ(resize.WideScreenMatch(0, 0, 0.5f), 0.5f);
    const WideScreenResize stored{2.0f};
    EXPECT_FLOAT_EQ(stored.WideScreenMatch(1080, 1920, 0.0f), 1.0f);
}

TEST(SafeAreaBounds, WholeScreenAreaLeavesAnchorsInsideTheScreen) {
    const RectAnchors anchors{0.1f, 0.0f, 0.9f, 1.0f};
    EXPECT_EQ(SafeAreaBounds::ApplySafeArea(anchors, {0, 0, 1080, 1920}, 1080, 1920), anchors);
}

TEST(SafeAreaBounds, NotchAndBottomInsetsAreKeptClearButUpTo41TopPixelsAreIgnored) {
    // 1000 x 2000 screen, 100 px cut at the bottom, 141 px at the top, 50 px at each side.
    const PixelRect safe{50, 100, 900, 1759};
    const RectAnchors clamped = SafeAreaBounds::ApplySafeArea({0, 0, 1, 1}, safe, 1000, 2000);
    EXPECT_FLOAT_EQ(clamped.minX, 0.05f);
    EXPECT_FLOAT_EQ(clamped.maxX, 0.95f);
    EXPECT_FLOAT_EQ(clamped.minY, 0.05f);
    EXPECT_FLOAT_EQ(clamped.maxY, (100.0f + 1759.0f + 41.0f) / 2000.0f);  // 0.95: 100 px of the top cut stay clear
    // A top cut of only 41 px is ignored entirely.
    EXPECT_FLOAT_EQ(SafeAreaBounds::ApplySafeArea({0, 0, 1, 1}, {0, 0, 1000, 1959}, 1000, 2000).maxY, 1.0f);
}

TEST(SafeAreaBounds, ScreenWithoutSizeChangesNothing) {
    const RectAnchors anchors{0.2f, 0.2f, 0.8f, 0.8f};
    EXPECT_EQ(SafeAreaBounds::ApplySafeArea(anchors, {0, 0, 0, 0}, 0, 0), anchors);
}

}  // namespace
}  // namespace quill
