/*
 * Runs a small component whose OnGUI draws a tinted, rotated texture and a button, then checks the
 * outcome from two sides. One test steps the world and reads the command list kept by GuiSystem.
 * The other feeds pointer events to Input and watches the component's clicked flag across steps. A
 * World is constructed before objects are created, since SceneObject::Create takes no world
 * argument.
 */
#include <gtest/gtest.h>

#include "platform/assets/Sprite.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/ImmediateGui.h"

namespace quill {
namespace {

// Draws an arrow texture turned 45 degrees about its centre, like an off-screen marker.
class Marker : public Component {
    QUILL_COMPONENT(Marker)
public:
    SpriteRef arrow = [] {
        auto sprite = std::make_shared<Sprite>();
        sprite->SetPath("UpIndicator");
        sprite->texture = "up.png";
        sprite->rect = {0, 0, 64, 64};
        return sprite;
    }();
    bool clicked = false;
    void OnGUI() override {
        const Rect rect{100, 200, 64, 64};
        // The matrix is shared GUI state, so it is saved before the turn and put back before the
        // button; otherwise the button would be rotated too.
        const Affine2 saved = Gui::Matrix();
        Gui::RotateAroundPivot(45, rect.Center());
        Gui::SetColor({1, 0, 0, 0.5f});
        Gui::DrawTexture(rect, arrow);
        Gui::SetMatrix(saved);
        Gui::SetColor({1, 1, 1, 1});
        // Once clicked is true, the short circuit skips Gui::Button, so the button is not drawn
        // until clicked is reset to false.
        clicked = clicked || Gui::Button({0, 0, 100, 50}, "Close");
    }
};

TEST(ImmediateGuiTest, OnGuiDrawsAreRecordedWithTheirMatrixAndTint) {
    World world;
    auto* marker = SceneObject::Create("npc")->AddComponent<Marker>();
    world.Step(1 / 30.f);
    const auto& commands = world.System<GuiSystem>().Commands();
    ASSERT_EQ(commands.size(), 3u);  // the texture, then the button's box and label
    const GuiCommand& arrow = commands[0];
    EXPECT_EQ(arrow.kind, GuiCommandKind::Texture);
    EXPECT_EQ(arrow.sprite->Path(), "UpIndicator");
    EXPECT_NEAR(arrow.rotationDegrees, 45, 1e-3);
    EXPECT_FLOAT_EQ(arrow.color.a, 0.5f);
    // Turned about its centre (132, 232): the top-left corner swings up to straight above it.
    EXPECT_NEAR(arrow.corners[0].x, 132, 1e-3);
    // Half the diagonal of a 64 px square is 32 * sqrt(2), about 45.25, so the corner lands near y
    // = 186.75 with y down.
    EXPECT_NEAR(arrow.corners[0].y, 232 - 32 * 1.41421356f, 1e-3);
    EXPECT_EQ(commands[2].kind, GuiCommandKind::Label);
    EXPECT_FLOAT_EQ(commands[2].rotationDegrees, 0) << "the matrix was restored";

    marker->SetEnabled(false);
    world.Step(1 / 30.f);
    EXPECT_TRUE(world.System<GuiSystem>().Commands().empty()) << "a disabled component draws nothing";
}

TEST(ImmediateGuiTest, AGuiButtonIsClickedByAPressAndReleaseInsideIt) {
    World world;
    auto* marker = SceneObject::Create("menu")->AddComponent<Marker>();
    // GUI (50, 25) on the 640 x 1136 screen is screen (50, 1111), y up.
    Input::System().PointerDown(0, {50, 1111});
    // Both events arrive before the first step, yet the click is reported in the second one.
    Input::System().PointerUp(0, {50, 1111});
    world.Step(1 / 30.f);
    EXPECT_FALSE(marker->clicked);
    world.Step(1 / 30.f);
    EXPECT_TRUE(marker->clicked);

    marker->clicked = false;
    Input::System().PointerDown(0, {50, 500});
    world.Step(1 / 30.f);
    Input::System().PointerMove(0, {50, 1111});
    Input::System().PointerUp(0, {50, 1111});
    world.Step(1 / 30.f);
    EXPECT_FALSE(marker->clicked) << "pressed outside, released inside";
}

}  // namespace
}  // namespace quill
