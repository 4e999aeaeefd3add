/*
 * Drives the joystick, toggle, slider, input field and scroll view through simulated pointer and
 * key input, and checks the state and notifications that come out. Input is queued first and takes
 * effect when frames run, so a check after input follows a Frames call; setters called directly
 * act at once. Positions are screen points, or offsets passed through At. The joystick and scroll
 * view fixtures build a small object tree before each test, while the other tests assemble their
 * control in place.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace quill {
namespace {

class JoystickTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The touch area is the lower half of the screen; the stick has a radius of 100 units.
        RectTransform* area = AddRect("JoystickArea", {0, 0});
        // The size of {0, 0} adds nothing to the stretched anchors, so the area is exactly the
        // part of the canvas between them.
        area->SetAnchors({0, 0}, {1, 0.5f});
        area->GetTransform()->SetLocalPosition({0, 0, 0});
        // Invisible, yet still there to catch touches: transparency does not turn off its raycast
        // target.
        area->Owner()->GetComponent<Image>()->SetAlpha(0);
        joystick = area->Owner()->AddComponent<Joystick>();
        joystick->SetRadius(100);
        background = AddRect("Background", {200, 200}, {}, area->Owner(), true);
        handle = AddRect("Handle", {80, 80}, {}, background->Owner(), true);
        // The stick's own images lie over the area. Were they raycast targets, they could take
        // touches meant for the joystick beneath them.
        background->Owner()->GetComponent<Image>()->SetRaycastTarget(false);
        handle->Owner()->GetComponent<Image>()->SetRaycastTarget(false);
        joystick->SetBackground(background);
        joystick->SetHandle(handle);
        joystick->SetHideWhenReleased(true);
    }
    Joystick* joystick = nullptr;
    RectTransform* background = nullptr;
    RectTransform* handle = nullptr;
};

TEST_F(JoystickTest, TheStickStartsWhereTheFingerLandsAndPointsWhereItMoves) {
    EXPECT_FALSE(background->Owner()->ActiveSelf()) << "hidden until touched";
    // The stick centres itself under the finger, so a touch alone gives no direction, wherever it
    // lands in the area.
    In().PointerDown(1, {200, 300});
    Frames(1);
    EXPECT_TRUE(joystick->IsHeld());
    EXPECT_EQ(joystick->Direction(), Vector2(0, 0));
    EXPECT_TRUE(background->Owner()->ActiveSelf());
    EXPECT_EQ(Ui().ScreenCenter(*background->Owner()), Vector2(200, 300));

    struct Step {
        Vector2 to;
        Vector2 direction;
    };
    // Directions are offsets from the landing point (200, 300) divided by the radius of 100. For
    // (500, 700) the offset (300, 400) has length 500, which is cut to 1 and leaves (0.6, 0.8).
    const Step steps[] = {
        {{250, 300}, {0.5f, 0}},      // half the radius to the right
        {{200, 200}, {0, -1}},        // a full radius down
        {{200, 700}, {0, 1}},         // beyond the radius: length 1
        {{500, 700}, {0.6f, 0.8f}},   // 300 x 400 away: clamped along the same line
    };
    for (const Step& s : steps) {
        In().PointerMove(1, s.to);
        Frames(1);
        EXPECT_NEAR(joystick->Direction().x, s.direction.x, 1e-4) << s.to.x << "," << s.to.y;
        EXPECT_NEAR(joystick->Direction().y, s.direction.y, 1e-4) << s.to.x << "," << s.to.y;
    }
    // The handle stops at the radius, not under the finger: 200 + 0.6 * 100 = 260 and 300 + 0.8 *
    // 100 = 380.
    EXPECT_EQ(Ui().ScreenCenter(*handle->Owner()), Vector2(260, 380)) << "the handle shows the direction";

    In().PointerUp(1, {500, 700});
    Frames(1);
    EXPECT_FALSE(joystick->IsHeld());
    EXPECT_EQ(joystick->Direction(), Vector2(0, 0));
    EXPECT_FALSE(background->Owner()->ActiveSelf());
}

TEST_F(JoystickTest, ASecondFingerAndTouchesOutsideTheAreaDoNotSteer) {
    In().PointerDown(1, {320, 900});  // upper half: not the stick's area
    In().PointerMove(1, {420, 900});
    Frames(1);
    EXPECT_FALSE(joystick->IsHeld());
    In().PointerUp(1, {420, 900});
    In().PointerDown(2, {100, 100});
    Frames(1);
    // Lands inside the area while finger 2 holds the stick. Its long upward move must leave y at
    // 0, and finger 2's 50 units to the right still give 0.5.
    In().PointerDown(3, {500, 100});
    In().PointerMove(3, {500, 400});
    In().PointerMove(2, {150, 100});
    Frames(1);
    EXPECT_NEAR(joystick->Direction().x, 0.5f, 1e-4);
    EXPECT_NEAR(joystick->Direction().y, 0.0f, 1e-4);
}

TEST_F(JoystickTest, TheDeadZoneAndDisablingGiveZero) {
    joystick->SetDeadZone(0.2f);
    In().PointerDown(1, {200, 300});
    // 15 of 100 units is 0.15, below the dead zone of 0.2.
    In().PointerMove(1, {215, 300});
    Frames(1);
    EXPECT_EQ(joystick->Direction(), Vector2(0, 0));
    // Past the dead zone the raw share is reported: 30 / 100 = 0.3, not rescaled to begin at the
    // zone's edge.
    In().PointerMove(1, {230, 300});
    Frames(1);
    EXPECT_NEAR(joystick->Direction().x, 0.3f, 1e-4);
    // Deactivated while the finger is still down. No frame runs in between, so the reset has to
    // happen within this call.
    joystick->Owner()->SetActive(false);
    EXPECT_EQ(joystick->Direction(), Vector2(0, 0));
    EXPECT_FALSE(joystick->IsHeld());
}

TEST_F(JoystickTest, ItWorksTheSameOnALargerScreen) {
    Screen::SetSize(1280, 2272);  // factor 2: the radius is 200 pixels
    In().PointerDown(1, {400, 600});
    // 100 pixels are half of the doubled radius, so the same share of the stick gives the same
    // direction.
    In().PointerMove(1, {500, 600});
    Frames(1);
    EXPECT_NEAR(joystick->Direction().x, 0.5f, 1e-4);
}

class ControlsTest : public UiFixture {};

TEST_F(ControlsTest, ATogglesFlipsOnClickAndShowsItsCheckmark) {
    RectTransform* box = AddRect("toggle", {60, 60});
    auto* toggle = box->Owner()->AddComponent<Toggle>();
    RectTransform* mark = AddRect("check", {40, 40}, {}, box->Owner());
    // The toggle is off at this point, and the mark is expected to be hidden before any click.
    toggle->SetCheckmark(mark->Owner()->GetComponent<Image>());
    std::vector<bool> seen;
    toggle->OnValueChanged().AddListener([&](bool on) { seen.push_back(on); });
    EXPECT_FALSE(mark->Owner()->ActiveSelf());
    Ui().Tap(At(0, 0));
    // The press and the release of a tap arrive in separate frames, and the flip comes with the
    // release.
    Frames(2);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(mark->Owner()->ActiveSelf());
    // Turns the toggle off silently, so the SetIsOn below finds nothing to change. The list keeps
    // just the entry from the tap.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false);
    EXPECT_EQ(seen, std::vector<bool>{true}) << "silent and unchanged sets notify nobody";
    toggle->SetInteractable(false);
    EXPECT_FALSE(toggle->Click());
    EXPECT_FALSE(toggle->IsOn());
}

TEST_F(ControlsTest, ASliderClampsRoundsAndFollowsThePointer) {
    RectTransform* bar = AddRect("slider", {400, 40});
    auto* slider = bar->Owner()->AddComponent<Slider>();
    RectTransform* fill = AddRect("fill", {0, 0}, {}, bar->Owner());
    slider->SetFillRect(fill);
    std::vector<float> seen;
    slider->OnValueChanged().AddListener([&](float v) { seen.push_back(v); });
    // Above the default range, so the value is held at 1 and the fill covers the whole bar.
    slider->SetValue(2);
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 1);
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.25f);

    // The bar is 400 wide around its centre, so x = 100 lies at (100 + 200) / 400 = 0.75 of it.
    Ui().Drag(At(-200, 0), At(100, 0));
    Frames(2);
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-4);

    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    // Rounded to the nearest whole number within the new range, which gives 4.
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 4);
    // The first notification carried the clamped value 1, not the 2 that was asked for.
    EXPECT_FLOAT_EQ(seen.front(), 1);
}

TEST_F(ControlsTest, AnInputFieldTakesTypedTextAndReportsTheEndOfTheEdit) {
    RectTransform* box = AddRect("name", {300, 60});
    auto* field = box->Owner()->AddComponent<InputField>();
    RectTransform* placeholderRect = AddRect("placeholder", {300, 60}, {}, box->Owner(), false);
    auto* placeholder = placeholderRect->Owner()->AddComponent<Text>();
    // Both texts cover the field, so they must let the tap through to the box that carries the
    // InputField.
    placeholder->SetRaycastTarget(false);
    placeholder->SetText("Player");
    RectTransform* shownRect = AddRect("text", {300, 60}, {}, box->Owner(), false);
    auto* shown = shownRect->Owner()->AddComponent<Text>();
    shown->SetRaycastTarget(false);
    field->SetPlaceholder(placeholder);
    field->SetTextComponent(shown);
    field->SetCharacterLimit(5);
    std::vector<std::string> ended;
    field->OnEndEdit().AddListener([&](const std::string& t) { ended.push_back(t); });
    EXPECT_TRUE(placeholder->Enabled());

    In().TypeText("ignored");  // not focused yet
    Ui().Tap(At(0, 0));
    Frames(2);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "");
    // Six characters against a limit of five: the final "o" is dropped, although the kana alone
    // already take six bytes.
    In().TypeText("ねこneko");
    Frames(1);
    EXPECT_EQ(field->GetText(), "ねこnek") << "five characters, not bytes";
    EXPECT_EQ(shown->GetText(), "ねこnek");
    EXPECT_FALSE(placeholder->Enabled());
    // The key is released between presses so that each one counts as new. The three presses remove
    // k, e and n.
    In().KeyDown(KeyCode::Backspace);
    Frames(1);
    In().KeyUp(KeyCode::Backspace);
    In().KeyDown(KeyCode::Backspace);
    Frames(1);
    In().KeyUp(KeyCode::Backspace);
    In().KeyDown(KeyCode::Backspace);
    Frames(1);
    EXPECT_EQ(field->GetText(), "ねこ");
    In().KeyDown(KeyCode::Return);
    Frames(1);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"ねこ"});

    // Tapping elsewhere ends the edit too.
    field->ActivateInputField();
    Ui().Tap(At(0, 400));
    Frames(2);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(ControlsTest, ANumberFieldKeepsDigitsAndOneLeadingMinus) {
    auto* field = AddRect("n", {100, 40})->Owner()->AddComponent<InputField>();
    field->SetContentType(InputContentType::IntegerNumber);
    // The letter, the second minus and the line break are dropped. The content type is set first,
    // so it already applies to this text.
    field->SetText("-1a2-3\n");
    EXPECT_EQ(field->GetText(), "-123");
}

class ScrollViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        viewport = AddRect("Scroll", {300, 400});
        viewport->Owner()->AddComponent<RectMask2D>();
        scroll = viewport->Owner()->AddComponent<ScrollRect>();
        content = AddRect("Content", {300, 1000}, {}, viewport->Owner(), false);
        // Anchors and pivot are on the top edge, so the anchored y is the distance scrolled: 0 at
        // the top, and 1000 - 400 = 600 at the bottom.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        // The width stretches with the viewport through the anchors, so the extra width has to be
        // 0 and not the 300 passed above.
        content->SetSizeDelta({0, 1000});
        scroll->SetContent(content);
        // Lies at the top of the content. Measured from the viewport's centre it covers y from 100
        // to 200 while nothing is scrolled.
        item = AddRect("Item", {300, 100}, {0, -50}, content->Owner());
        item->SetAnchors({0.5f, 1}, {0.5f, 1});
        item->Owner()->AddComponent<Button>()->OnClick().AddListener([this] { ++clicks; });
    }
    RectTransform* viewport = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    RectTransform* item = nullptr;
    int clicks = 0;
};

TEST_F(ScrollViewTest, DraggingScrollsTheContentAndDoesNotClick) {
    Ui().Layout();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1) << "starts at the top";
    // Begins on the item, so a drag mistaken for a click would be counted. Moving up by 100
    // scrolls the content by the same 100.
    Ui().Drag(At(0, 150), At(0, 250), 5);
    Frames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 100);
    Ui().Layout();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 100.0f / 600.0f, 1e-4);

    Ui().Drag(At(0, -150), At(0, 1000), 3);  // far past the end: stops at the bottom
    Frames(2);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600);
    // 1100 units down from 600 would go far above the start, so the content stops at 0.
    Ui().Drag(At(0, 100), At(0, -1000), 3);
    Frames(2);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);

    // With the content back at the top, this point is the middle of the item again.
    Ui().Tap(At(0, 150));
    Frames(2);
    EXPECT_EQ(clicks, 1) << "a tap still clicks the item";
}

TEST_F(ScrollViewTest, NormalisedPositionsMoveTheContent) {
    Ui().Layout();
    // The scale runs against the anchored y: 1 is the top, 0 the bottom at 600, and 0.5 lies at
    // 300.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600);
    Ui().Layout();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 300);
}

}  // namespace
}  // namespace quill
