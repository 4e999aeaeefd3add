/*
 * Feeds pointer, key and axis events into the InputSystem and checks what the static Input queries
 * report frame by frame. Pointer and key events wait until the next Step, which also moves the
 * one-frame down and up states on, so the tests alternate between sending events and stepping.
 * Axis values and the screen size, in contrast, are read back without a Step.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

namespace quill {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

TEST(InputTest, PointerIsDownForOneFrameThenHeldThenUp) {
    World world;
    InputSystem& input = Input::System();
    input.PointerDown(1, {100, 200});
    EXPECT_FALSE(Input::GetPointer()) << "events apply at the next frame";
    world.Step(kFrame);
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::PointerPosition(), Vector2(100, 200));
    input.PointerMove(1, {120, 210});
    world.Step(kFrame);
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_EQ(Input::PointerPosition(), Vector2(120, 210));
    input.PointerUp(1, {125, 212});
    world.Step(kFrame);
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_TRUE(Input::GetPointerUp());
    world.Step(kFrame);
    EXPECT_FALSE(Input::GetPointerUp());
}

TEST(InputTest, ATapBetweenTwoFramesIsSeenHeldForOneFrame) {
    World world;
    InputSystem& input = Input::System();
    input.PointerDown(0, {10, 10});
    input.PointerUp(0, {10, 10});
    world.Step(kFrame);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    // The lift came before this Step but is held back a frame; otherwise the tap would never be
    // seen as held.
    EXPECT_FALSE(Input::GetPointerUp());
    world.Step(kFrame);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
}

TEST(InputTest, TheFirstFingerStaysPrimaryUntilItLifts) {
    World world;
    InputSystem& input = Input::System();
    input.PointerDown(1, {10, 10});
    world.Step(kFrame);
    input.PointerDown(2, {300, 300});
    input.PointerMove(2, {310, 300});
    world.Step(kFrame);
    EXPECT_EQ(Input::PointerPosition(), Vector2(10, 10));
    // The second finger is counted as held even though it does not move the reported pointer
    // position.
    EXPECT_EQ(input.HeldPointerCount(), 2);
    input.PointerUp(1, {12, 10});
    world.Step(kFrame);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer()) << "the second finger does not take over mid-gesture";
    // Both fingers are now up, so the next press starts a new gesture and may become primary, even
    // with an id that was secondary before.
    input.PointerUp(2, {310, 300});
    input.PointerDown(2, {50, 60});
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), Vector2(50, 60));
}

TEST(InputTest, KeysReportDownHeldUpAndEveryKeyOfTheFrame) {
    World world;
    InputSystem& input = Input::System();
    input.KeyDown(KeyCode::Alpha3);
    input.KeyDown(KeyCode::Space);
    input.KeyDown(KeyCode::Space);  // key repeat
    world.Step(kFrame);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha3));
    // The repeated Space is listed once, and the keys stand in the order they were pressed.
    EXPECT_EQ(input.KeysDownThisFrame(), (std::vector<KeyCode>{KeyCode::Alpha3, KeyCode::Space}));
    // The key code of a digit is its ASCII value: '3' is 51.
    EXPECT_EQ(static_cast<int>(input.KeysDownThisFrame()[0]), 51);
    input.KeyUp(KeyCode::Alpha3);
    world.Step(kFrame);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Alpha3));
    EXPECT_FALSE(Input::GetKey(KeyCode::Alpha3));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    // Lets go of every held key as if it were lifted, so the next frame reports key up for Space.
    input.ReleaseAll();
    world.Step(kFrame);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

TEST(InputTest, StickAxesCombineTheGamepadAndTheArrowKeys) {
    World world;
    InputSystem& input = Input::System();
    EXPECT_EQ(Input::GetAxis("HorizontalStick"), 0.0f);
    // An unknown axis name reads as 0 instead of failing.
    EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0.0f);
    input.SetAxis("HorizontalStick", 0.5f);
    input.SetAxis("VerticalStick", -3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("HorizontalStick"), 0.5f);
    // The stick value is limited to the range -1 to 1 before the keys are added: -3 counts as -1,
    // so the up arrow's +1 brings it to 0 below.
    EXPECT_FLOAT_EQ(Input::GetAxis("VerticalStick"), -1.0f);
    input.KeyDown(KeyCode::RightArrow);
    input.KeyDown(KeyCode::UpArrow);
    world.Step(kFrame);
    // The sum is limited as well: 0.5 from the stick plus 1 from the arrow reads as 1, not 1.5.
    EXPECT_FLOAT_EQ(Input::GetAxis("HorizontalStick"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("VerticalStick"), 0.0f);
}

TEST(InputTest, ScheduledActionsRunAtTheirTime) {
    World world;
    InputSystem& input = Input::System();
    // The action runs in the Step whose time reaches 0.1, early enough for its event to count in
    // that same frame.
    input.Schedule(0.1, [](InputSystem& in) { in.PointerDown(1, {5, 5}); });
    input.Schedule(0.2, [](InputSystem& in) { in.PointerUp(1, {5, 5}); });
    world.Step(0.05f);
    EXPECT_FALSE(Input::GetPointer());
    world.Step(0.05f);  // t = 0.1
    EXPECT_TRUE(Input::GetPointerDown());
    world.Step(0.05f);
    EXPECT_TRUE(Input::GetPointer());
    world.Step(0.05f);  // t = 0.2
    EXPECT_TRUE(Input::GetPointerUp());
}

TEST(InputTest, WindowPixelsFlipToScreenPixels) {
    World world;
    Screen::SetSize(800, 600);
    // Window y runs down from the top and screen y up from the bottom, so row 0 of a 600 high
    // window becomes y = 600 - 0 = 600.
    EXPECT_EQ(Screen::FromWindowPixels(10, 0), Vector2(10, 600));
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 800, 600}));
    // Zero and negative sizes are raised to 1, so the width and height never reach zero.
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
}

}  // namespace
}  // namespace quill
