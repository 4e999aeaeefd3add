// The window's SDL events as the input layer sees them; events are built by hand, so no
// display is needed.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "render/InputBridge.h"

namespace quill::render {
namespace {

// Passes hand-built controller events through FeedInput and reads the outcome back as named axes
// of the InputSystem. StickMotion zeroes the whole event and sets just the type, the axis and its
// raw value. The input system keeps the last stick position between events, so each table case
// starts from a new World.
SDL_Event StickMotion(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

TEST(InputBridge, AControllersLeftStickIsTheStickAxesWithUpPositive) {
    struct Case {
        const char* what;
        Sint16 x, y;
        float horizontal, vertical;
    };
    // SDL's y grows downwards, so -32768 reads as +1. 16384 / 32767 gives 0.5 and 6554 / 32767
    // gives 0.2, so values past the dead zone are not rescaled, while -5000, about 0.15 of the
    // range, reads as 0.
    const Case cases[] = {
        {"full right and up", 32767, -32768, 1.0f, 1.0f},
        {"full left and down", -32768, 32767, -1.0f, -1.0f},
        {"half way", 16384, -16384, 0.5f, 0.5f},
        {"resting noise inside the dead zone", 3000, -5000, 0.0f, 0.0f},
        {"just past the dead zone", 6554, 0, 0.2f, 0.0f},
    };
    const WindowMetrics metrics;
    for (const Case& c : cases) {
        World world;
        InputSystem& input = world.System<InputSystem>();
        FeedInput(StickMotion(SDL_CONTROLLER_AXIS_LEFTX, c.x), metrics, input);
        FeedInput(StickMotion(SDL_CONTROLLER_AXIS_LEFTY, c.y), metrics, input);
        FeedInput(StickMotion(SDL_CONTROLLER_AXIS_RIGHTX, 32767), metrics, input);  // not a steering stick
        EXPECT_NEAR(input.GetAxis("HorizontalStick"), c.horizontal, 1e-3f) << c.what;
        EXPECT_NEAR(input.GetAxis("VerticalStick"), c.vertical, 1e-3f) << c.what;
    }
}

TEST(InputBridge, AControllerThatGoesAwayLeavesTheSticksAtRest) {
    World world;
    InputSystem& input = world.System<InputSystem>();
    const WindowMetrics metrics;
    FeedInput(StickMotion(SDL_CONTROLLER_AXIS_LEFTX, 32767), metrics, input);
    FeedInput(StickMotion(SDL_CONTROLLER_AXIS_LEFTY, 32767), metrics, input);
    // Both axes are fully deflected and no centring motion follows, so the removal event alone has
    // to bring them back to exactly 0.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    FeedInput(removed, metrics, input);
    EXPECT_EQ(input.GetAxis("HorizontalStick"), 0.0f);
    EXPECT_EQ(input.GetAxis("VerticalStick"), 0.0f);
}

}  // namespace
}  // namespace quill::render
