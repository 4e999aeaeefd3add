#include <gtest/gtest.h>

#include "common/SafeAreaBounds.h"
#include "common/WideScreenResize.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace quill {
namespace {

TEST(WideScreenResize, MatchesByHeightOnlyOnScreensWiderThanTheReference) {
    WideScreenResize resize;
    EXPECT_FLOAT_EQ(resize.WideScreenJudgeRate, 1.775f);
    EXPECT_FLOAT_EQ(resize.WideScreenMatch(1080, 1920, 0.0f), 0.0f);  // 1.78: not below 1.775
    EXPECT_FLOAT_EQ(resize.WideScreenMatch(1536, 2048, 0.0f), 1.0f);  // 1.33
    EXPECT_FLOAT_EQ(resize.WideScreenMatch(640, 1136, 0.5f), 0.5f);   // the reference itself
    EXPECT_FLOAT_EQ(resize.WideScreenMatch(0, 0, 0.5f), 0.5f);
    resize.WideScreenJudgeRate = 2.0f;                                 // stored with a layout
    EXPECT_FLOAT_EQ(resize.WideScreenMatch(1080, 1920, 0.0f), 1.0f);
}

// The component on a canvas object: it sets the scaler of its own object once, when it wakes.
TEST(WideScreenResize, WakingOnAWideScreenMakesTheScalerMatchByHeight) {
    struct Case {
        int width, height;
        float judgeRate;
        float expectedMatch;
    };
    const Case cases[] = {
        {1536, 2048, 1.775f, 1.0f},   // tablet: by height
        {1080, 1920, 1.775f, 0.25f},  // phone of the reference shape: unchanged
        {1080, 1920, 2.0f, 1.0f},     // a layout's own rate counts
    };
    for (const Case& c : cases) {
        World world;
        Screen::SetSize(c.width, c.height);
        auto layout = SceneObject::CreateTemplate("Canvas");
        layout->AddComponent<CanvasScaler>()->SetMatchWidthOrHeight(0.25f);
        layout->AddComponent<WideScreenResize>()->WideScreenJudgeRate = c.judgeRate;
        SceneObject* canvas = world.Instantiate(*layout);
        EXPECT_FLOAT_EQ(canvas->GetComponent<CanvasScaler>()->MatchWidthOrHeight(), c.expectedMatch)
            << c.width << "x" << c.height << " rate " << c.judgeRate;
    }
    // Without a scaler on its object it does nothing (and does not fail).
    World world;
    Screen::SetSize(1536, 2048);
    SceneObject* bare = SceneObject::Create("Bare");
    EXPECT_NE(bare->AddComponent<WideScreenResize>(), nullptr);
}

TEST(SafeAreaBounds, WholeScreenAreaLeavesAnchorsInsideTheScreen) {
    const RectAnchors anchors{0.1f, 0.0f, 0.9f, 1.0f};
    EXPECT_EQ(SafeAreaBounds::SafeAnchors(anchors, {0, 0, 1080, 1920}, 1080, 1920), anchors);
}

TEST(SafeAreaBounds, NotchAndBottomInsetsAreKeptClearButUpTo41TopPixelsAreIgnored) {
    // 1000 x 2000 screen, 100 px cut at the bottom, 141 px at the top, 50 px at each side.
    const ScreenRect safe{50, 100, 900, 1759};
    const RectAnchors clamped = SafeAreaBounds::SafeAnchors({0, 0, 1, 1}, safe, 1000, 2000);
    EXPECT_FLOAT_EQ(clamped.minX, 0.05f);
    EXPECT_FLOAT_EQ(clamped.maxX, 0.95f);
    EXPECT_FLOAT_EQ(clamped.minY, 0.05f);
    EXPECT_FLOAT_EQ(clamped.maxY, (100.0f + 1759.0f + 41.0f) / 2000.0f);  // 0.95: 100 px of the top cut stay clear
    // A top cut of only 41 px is ignored entirely.
    EXPECT_FLOAT_EQ(SafeAreaBounds::SafeAnchors({0, 0, 1, 1}, {0, 0, 1000, 1959}, 1000, 2000).maxY, 1.0f);
}

TEST(SafeAreaBounds, ScreenWithoutSizeChangesNothing) {
    const RectAnchors anchors{0.2f, 0.2f, 0.8f, 0.8f};
    EXPECT_EQ(SafeAreaBounds::SafeAnchors(anchors, {0, 0, 0, 0}, 0, 0), anchors);
}

// The component takes the rectangle of its own object when it wakes and clamps it once into
// the screen's safe area; later changes of the area do not move it again.
TEST(SafeAreaBounds, WakingClampsItsOwnRectangleIntoTheScreensSafeAreaOnce) {
    World world;
    Screen::SetSize(1000, 2000);
    World::Current().System<ScreenState>().SetSafeArea({50, 100, 900, 1759});
    SceneObject* panel = SceneObject::Create("Panel");
    RectTransform* rect = panel->AddComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    SafeAreaBounds* bounds = panel->AddComponent<SafeAreaBounds>();
    EXPECT_EQ(bounds->target.Get(), rect);
    EXPECT_FLOAT_EQ(rect->AnchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(rect->AnchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(rect->AnchorMax().x, 0.95f);
    EXPECT_FLOAT_EQ(rect->AnchorMax().y, 0.95f);

    World::Current().System<ScreenState>().ClearSafeArea();
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(rect->AnchorMax().y, 0.95f);

    // An instantiated copy points at its own rectangle and applies the current area.
    auto layout = SceneObject::CreateTemplate("Layout");
    layout->AddComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    layout->AddComponent<SafeAreaBounds>();
    SceneObject* copy = world.Instantiate(*layout);
    EXPECT_EQ(copy->GetComponent<SafeAreaBounds>()->target.Get(), copy->GetComponent<RectTransform>());
    EXPECT_FLOAT_EQ(copy->GetComponent<RectTransform>()->AnchorMax().y, 1.0f);
}

}  // namespace
}  // namespace quill
