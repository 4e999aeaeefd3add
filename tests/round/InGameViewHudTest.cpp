/*
 * Checks what the player sees of the round's HUD: icon jumps, countdown digits and the screen
 * layout. The fixture tests drive a whole round through its presenter and services, step frames
 * and read the result back from the view. The layout test needs no round: it sets the window and
 * safe area first, then has a bare InGameView build its screen on a canvas.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "round/RoundFixture.h"
#include "services/PlayerService.h"

namespace quill {
namespace {

// The round view's motion, on the round of the test balance.
class InGameViewHudTest : public RoundFixture {};

TEST_F(InGameViewHudTest, CoinsAndKeysMakeTheirIconsJumpAndSettle) {
    StartRound(StartType::Escape);
    SkipCountdown();
    Transform* coin = scene->View().CoinIconTransform();
    ASSERT_NE(coin, nullptr);
    EXPECT_FLOAT_EQ(coin->LocalScale().x, 1);
    scene->Presenter().AddCoin();
    EXPECT_EQ(scene->View().CoinText(), "1");
    // No frame has run since AddCoin, so the jump has to be in place when that call returns.
    EXPECT_GT(coin->LocalScale().x, 1.2f) << "the icon jumps on the coin";
    Seconds(0.5);
    EXPECT_FLOAT_EQ(coin->LocalScale().x, 1) << "and settles";

    EXPECT_EQ(scene->View().KeyText(), std::to_string(Service::Player().Key()));
    // The key count is changed in the player service, not through the presenter, and one frame is
    // allowed for the text to follow. Comparing with the service's value avoids assuming a
    // starting count.
    Service::Player().SetKey(Service::Player().Key() + 1);
    Frames();
    EXPECT_EQ(scene->View().KeyText(), std::to_string(Service::Player().Key()));
}

TEST_F(InGameViewHudTest, TheCountDownPopsItsDigitsLargeAndWrapsTheStartWords) {
    scene->Start(StartType::Escape);
    ASSERT_TRUE(RunUntil([&] { return scene->View().CountDownText() == "3"; }, 5));
    Frames();
    const Text* digits = nullptr;
    // The text object is found by its owner's name; the same object later shows the start words,
    // so the pointer stays in use below.
    for (Text* text : World::Current().FindObjectsOfType<Text>())
        if (text->Owner()->Name() == "CountDownText") digits = text;
    ASSERT_NE(digits, nullptr);
    EXPECT_FLOAT_EQ(digits->FontSize(), 240);
    EXPECT_FALSE(digits->Wrap());
    EXPECT_GT(digits->GetTransform()->LocalScale().x, 1.0f) << "a fresh digit starts large and settles";
    // A digit is one character long, so a text longer than three can only be the start words.
    ASSERT_TRUE(RunUntil([&] { return scene->View().CountDownText().size() > 3; }, 5));
    EXPECT_FLOAT_EQ(digits->FontSize(), 72);
    EXPECT_TRUE(digits->Wrap());
}

}  // namespace
}  // namespace quill

namespace quill {
namespace {

// The default layout on a landscape window with a notch on the left.
TEST(InGameViewLayout, AWideScreenScalesByHeightAndTheFrameKeepsClearOfTheNotch) {
    World world;
    Screen::SetSize(1280, 720);
    // The area starts at 64 and is 1216 wide, ending at 1280, the window's right edge. Only the
    // left anchor moves in, to 64 / 1280 = 0.05.
    world.System<ScreenState>().SetSafeArea({64, 0, 1216, 720});
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    CanvasScaler* scaler = canvas->AddComponent<CanvasScaler>();
    SceneObject::Create("InGame")->AddComponent<InGameView>()->BuildScreen(*canvas);
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 1) << "scaled by height";
    const RectTransform* frame = canvas->GetTransform()->Find("SafeArea")->Owner()->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(frame->AnchorMin().x, 64.0f / 1280);
    EXPECT_FLOAT_EQ(frame->AnchorMax().x, 1);
}

}  // namespace
}  // namespace quill
