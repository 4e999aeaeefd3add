/*
 * Runs fade, fill and move tweens side by side on one panel and checks the results in the built
 * frame and the panel's screen rect.
 */
#include "UiFixture.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

namespace quill {
namespace {

class TweenedUiTest : public UiFixture {};

// The engine's tweens drive the UI through the same properties the screens set by hand.
TEST_F(TweenedUiTest, FadesFillsAndLocalMovesShowOnScreen) {
    RectTransform* panel = AddRect("panel", {100, 100});
    auto* group = panel->Owner()->AddComponent<CanvasGroup>();
    auto* image = panel->Owner()->GetComponent<Image>();
    Tweens::Fade(*group, 0.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::Fill(*image, 0.5f, 0.5f).SetEase(Ease::Linear);
    Tweens::LocalMoveY(*panel->GetTransform(), -100.0f, 0.5f).SetEase(Ease::Linear);
    // Half of the 0.5 s linear fade gives an alpha near 0.5. The second run brings the total to
    // 0.55 s, past the end, so final values can be compared exactly.
    world.RunFor(0.25, 1.0f / 60.0f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.02f);
    world.RunFor(0.3, 1.0f / 60.0f);
    const UiFrame frame = Ui().BuildFrame();
    ASSERT_EQ(frame.items.size(), 1u);
    EXPECT_FLOAT_EQ(frame.items[0].color.a, 0);
    EXPECT_FLOAT_EQ(frame.items[0].fillAmount, 0.5f);
    EXPECT_EQ(panel->ScreenRect(), (Rect{270, 418, 100, 100})) << "the local position is the anchored position";
}

}  // namespace
}  // namespace quill
