/*
 * Tests the off-screen marker in two layers. The LocatorHUDPlacement tests call the arithmetic
 * directly: how far a viewport point is corrected, which edge or corner it is pinned to, and the
 * rectangle drawn there. The LocatorHUDTest ones put a camera and a target into a world, step
 * frames and inspect the first GUI command, which carries the image, rotation, rectangle and tint.
 * Fading depends on the frames stepped, so the number of Draw calls matters there.
 */
#include <gtest/gtest.h>

#include "platform/assets/Sprite.h"
#include "platform/camera/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/ImmediateGui.h"
#include "round/LocatorHUD.h"

namespace quill {
namespace {

using Direction = LocatorHUD::Direction;
constexpr float kFrame = 1.0f / 30;
constexpr float kArrow = 64;  // the test's indicator images are 64 x 64

// A camera at the origin looking along +z (60-degree field) on the 640 x 1136 screen, and one
// marker whose images are named after their textures.
class LocatorHUDTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject* eye = SceneObject::Create("Main Camera");
        eye->SetTag(Camera::MainCameraTag);
        eye->AddComponent<Camera>();
        target_ = SceneObject::Create("Npc");
        locator_ = target_->AddComponent<LocatorHUD>();
        for (int i = 0; i < LocatorHUD::NumDirections; ++i) {
            auto sprite = std::make_shared<Sprite>();
            // The path lets a test tell from a draw which image was chosen. It does not always
            // identify the direction: Right_Up draws the "UpIndicator" image turned by 45 degrees.
            sprite->SetPath(locator_->directionTextureName[i]);
            sprite->rect = {0, 0, kArrow, kArrow};
            locator_->directionTexture[i] = sprite;
        }
    }

    void PlaceTarget(Vector3 position) { target_->GetTransform()->SetPosition(position); }

    // Steps one frame and gives the marker's draw of it (nullptr when it drew nothing).
    const GuiCommand* Draw() {
        // Every call advances the fade by one frame, even inside an expectation. The pointer leads
        // into the GUI system's command list, so read it before the next call.
        world_.Step(kFrame);
        const auto& commands = world_.System<GuiSystem>().Commands();
        return commands.empty() ? nullptr : &commands.front();
    }

    World world_;
    SceneObject* target_ = nullptr;
    LocatorHUD* locator_ = nullptr;
};

TEST(LocatorHUDPlacement, TheCorrectionGrowsFromThreeTenthsPastAnEdgeToAWholeScreen) {
    struct Case { Vector3 viewport; float amount; };
    // The amount is (distance past the edge - 0.3) / 0.7, held within 0 to 1. For x = -0.65 that
    // is 0.35 / 0.7 = 0.5, and x = 1.65 lies equally far past the right edge. A negative z gives 1
    // even at the centre. In the last case y alone would give 1, yet x decides and the result is
    // 0.5.
    const Case cases[] = {
        {{0.5f, 0.5f, 5}, 0},     {{-0.3f, 0.5f, 5}, 0},    {{-0.65f, 0.5f, 5}, 0.5f},
        {{-1, 0.5f, 5}, 1},       {{-3, 0.5f, 5}, 1},       {{1.3f, 0.5f, 5}, 0},
        {{1.65f, 0.5f, 5}, 0.5f}, {{2, 0.5f, 5}, 1},        {{0.5f, -0.65f, 5}, 0.5f},
        {{0.5f, 1.65f, 5}, 0.5f}, {{0.5f, 0.5f, -0.1f}, 1}, {{-0.65f, -1, 5}, 0.5f},  // x is tested first
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LocatorHUD::CorrectionAmount(c.viewport), c.amount, 1e-5)
            << c.viewport.x << ", " << c.viewport.y << ", " << c.viewport.z;
}

TEST(LocatorHUDPlacement, EdgesPickTheDirectionAndCornersFallBackToTheSide) {
    LocatorHUD locator;
    struct Case { Vector2 viewport; Direction direction; Vector2 screen; };
    // Points past an edge are clamped to it, so y = -2 lands on 0 and (-1, 2) on (0, 1136). Screen
    // y grows upwards here. The last case lies 9 pixels from the left, inside the margin, and
    // snaps to 0.
    const Case cases[] = {
        {{0.5f, 0.5f}, Direction::On_Screen, {320, 568}}, {{0, 0.5f}, Direction::Left, {0, 568}},
        {{1, 0.5f}, Direction::Right, {640, 568}},        {{0.5f, 1}, Direction::Up, {320, 1136}},
        {{0.5f, -2}, Direction::Down, {320, 0}},          {{-1, 2}, Direction::Left_Up, {0, 1136}},
        {{1, 1}, Direction::Right_Up, {640, 1136}},       {{0, 0}, Direction::Left_Down, {0, 0}},
        {{1, 0}, Direction::Right_Down, {640, 0}},
        {{9.0f / 640, 0.5f}, Direction::Left, {0, 568}},  // within the 10-pixel margin
    };
    for (const Case& c : cases) {
        const LocatorHUD::Placement p = locator.Place(c.viewport, 640, 1136);
        EXPECT_EQ(p.direction, c.direction) << c.viewport.x << ", " << c.viewport.y;
        EXPECT_NEAR(p.screen.x, c.screen.x, 1e-3);
        EXPECT_NEAR(p.screen.y, c.screen.y, 1e-3);
    }
    // Switching a corner off changes only the image's direction. The vertical offset stays Up, so
    // the side arrow still sits at the top.
    locator.directionEnabled[static_cast<int>(Direction::Right_Up)] = false;
    EXPECT_EQ(locator.Place({1, 1}, 640, 1136).direction, Direction::Right);
    EXPECT_EQ(locator.Place({1, 1}, 640, 1136).verticalOffset, Direction::Up) << "still pinned to the top";
}

TEST(LocatorHUDPlacement, DistanceScalingRunsFromTheNearToTheFarScale) {
    LocatorHUD locator;
    const int right = static_cast<int>(Direction::Right);
    // The scale runs linearly between the two distances and is held outside them. Distance 51 is
    // halfway, (51 - 2) / 98 = 0.5, giving 1.125 and a width of 72; distance 1 keeps scale 2 and
    // 500 keeps 0.25.
    locator.directionDistScalingEnabled[right] = true;  // 2 .. 100, scale 2 .. 0.25
    LocatorHUD::Placement p;
    // The placement is filled in by hand so that only the distance varies between the calls.
    p.direction = p.horizontalOffset = Direction::Right;
    p.screen = {640, 568};
    EXPECT_FLOAT_EQ(locator.DisplayRect(p, {64, 64}, 1, 640, 1136).width, 128);
    EXPECT_FLOAT_EQ(locator.DisplayRect(p, {64, 64}, 51, 640, 1136).width, 64 * 1.125f);
    EXPECT_FLOAT_EQ(locator.DisplayRect(p, {64, 64}, 500, 640, 1136).width, 16);
    // The x position uses the scaled width: 640 - 10 - 16 = 614. With the unscaled 64 the arrow
    // would stand off from the edge.
    EXPECT_FLOAT_EQ(locator.DisplayRect(p, {64, 64}, 500, 640, 1136).x, 640 - 10 - 16) << "pinned inside the margin";
}

TEST_F(LocatorHUDTest, ATargetBehindTheCameraIsPlacedByItsAnglesAlone) {
    // Behind and to the left: a plain projection would put it on the right of the view.
    PlaceTarget({-5, 0, -10});
    const GuiCommand* arrow = Draw();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->sprite->Path(), "LeftIndicator");
    EXPECT_NEAR(arrow->rect.x, 10, 1e-3);
    EXPECT_NEAR(arrow->rect.y, 568 - kArrow / 2, 1e-3) << "level with the camera: the middle of the side";
    PlaceTarget({5, 0, -10});
    EXPECT_EQ(Draw()->sprite->Path(), "RightIndicator");
}

TEST_F(LocatorHUDTest, AnUpperRightTargetShowsRightUpPinnedTenPixelsInsideTheCorner) {
    PlaceTarget({30, 60, 10});
    const GuiCommand* arrow = Draw();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->sprite->Path(), "UpIndicator");
    EXPECT_NEAR(arrow->rotationDegrees, 45, 1e-3);
    EXPECT_NEAR(arrow->rect.x, 640 - 10 - kArrow, 1e-3);
    // GUI rectangles count y from the top, so 10 is the upper margin, although Place gives 1136
    // for the same edge.
    EXPECT_NEAR(arrow->rect.y, 10, 1e-3);

    locator_->directionEnabled[static_cast<int>(Direction::Right_Up)] = false;
    arrow = Draw();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->sprite->Path(), "RightIndicator");
    EXPECT_NEAR(arrow->rotationDegrees, 0, 1e-3);
    EXPECT_NEAR(arrow->rect.x, 640 - 10 - kArrow, 1e-3);
    // The height is unchanged from the corner arrow: losing the corner image does not move the
    // marker down to the middle of the side.
    EXPECT_NEAR(arrow->rect.y, 10, 1e-3);
}

TEST_F(LocatorHUDTest, OnScreenTheMarkerFadesOutAndOffScreenItFadesBackIn) {
    PlaceTarget({-30, 0, 10});  // off to the left
    // Fading in at 2 per second takes 15 frames; 20 leave room and show that alpha stops at 1.
    for (int i = 0; i < 20; ++i) Draw();
    ASSERT_FLOAT_EQ(locator_->CurrentAlpha(), 1);

    PlaceTarget({0, 0, 10});    // in the middle of the view: On_Screen, disabled by default
    const GuiCommand* fading = Draw();
    ASSERT_NE(fading, nullptr) << "still drawn while it fades";
    // Fading out runs at 4 per second, twice as fast as fading in, so one frame takes off 4 / 30.
    EXPECT_NEAR(locator_->CurrentAlpha(), 1 - 4 * kFrame, 1e-5);
    EXPECT_EQ(fading->sprite->Path(), "LeftIndicator") << "where it was last shown";
    EXPECT_NEAR(fading->color.a, 1 - 4 * kFrame, 1e-5);
    // Starts at 1 because the draw above was already the first fading frame. After 7 frames alpha
    // is 1 - 28 / 30, about 0.07, and still drawn; the eighth would pass 0 and draws nothing.
    int frames = 1;
    while (Draw() != nullptr) ++frames;
    EXPECT_EQ(frames, 7) << "1 / 4 s at 30 frames a second, the last frame reaching 0 draws nothing";
    EXPECT_FLOAT_EQ(locator_->CurrentAlpha(), 0);

    PlaceTarget({30, 0, 10});   // off to the right
    const GuiCommand* back = Draw();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->sprite->Path(), "RightIndicator");
    EXPECT_NEAR(back->color.a, 2 * kFrame, 1e-5) << "fades in at fadeInSpeed";
}

TEST_F(LocatorHUDTest, ReEnablingStartsFromAlphaZeroAndTheHiddenMarkerStopsDrawing) {
    PlaceTarget({-30, 0, 10});
    for (int i = 0; i < 20; ++i) Draw();
    locator_->SetEnabled(false);
    EXPECT_EQ(Draw(), nullptr) << "a disabled marker draws nothing";
    locator_->SetEnabled(true);
    // Read before any frame runs: enabling itself resets alpha, which had reached 1 before the
    // marker was disabled.
    EXPECT_FLOAT_EQ(locator_->CurrentAlpha(), 0);
    EXPECT_NEAR(Draw()->color.a, 2 * kFrame, 1e-5);

    locator_->Hide();
    // Alpha stands at 2 / 30 after the single frame above, less than the 4 / 30 that one frame of
    // fading out removes.
    int frames = 0;
    while (Draw() != nullptr) ++frames;
    EXPECT_EQ(frames, 0) << "alpha 2/30 drops below 0 at once";
    EXPECT_EQ(Draw(), nullptr) << "not wanted and at alpha 0";
}

TEST_F(LocatorHUDTest, TheTintIsTheDirectionColourAndNoCameraMeansNoMarker) {
    locator_->SetColorToAll(LocatorHUD::Red);
    PlaceTarget({-30, 0, 10});
    const GuiCommand* arrow = Draw();
    ASSERT_NE(arrow, nullptr);
    // This is the first frame of the fade, with alpha at 2 / 30, so a full red shows that fading
    // leaves the colour channels alone.
    EXPECT_FLOAT_EQ(arrow->color.r, 1);
    EXPECT_FLOAT_EQ(arrow->color.b, 0);
    world_.Destroy(Camera::Main()->Owner());
    // One frame passes between destroying the camera and the draw that is judged.
    world_.Step(kFrame);
    EXPECT_EQ(Draw(), nullptr);
}

}  // namespace
}  // namespace quill
