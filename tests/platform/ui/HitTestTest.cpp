/*
 * Checks which graphic a touch reaches and what a button makes of it: drawing order, the ways to
 * let touches through, locking, listeners, copying and state tints. The fixture's buttons write
 * their name into a shared list when clicked, so a test can tell which one reacted and how often.
 * Hit tests are asked directly and reflect the tree as it is at that moment. Taps are queued and
 * need two frames, one for the press and one for the release that clicks.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace quill {
namespace {

class HitTestTest : public UiFixture {
protected:
    Button* AddButton(const std::string& name, Vector2 size, Vector2 position = {}, SceneObject* parent = nullptr) {
        RectTransform* rect = AddRect(name, size, position, parent);
        auto* button = rect->Owner()->AddComponent<Button>();
        button->SetTargetGraphic(rect->Owner()->GetComponent<Image>());
        // The name is captured by value because the listener outlives this call. It also travels
        // with a copied button, whose clicks are then logged under the original's name.
        button->OnClick().AddListener([this, name] { clicks.push_back(name); });
        return button;
    }
    // An empty string means that no graphic was hit.
    std::string NameAt(Vector2 p) {
        const UiSystem::Hit hit = Ui().HitTest(p);
        return hit.graphic != nullptr ? hit.graphic->Owner()->Name() : "";
    }
    std::vector<std::string> clicks;
};

TEST_F(HitTestTest, TheTopmostGraphicCatchesTheTouch) {
    AddRect("background", {640, 1136});
    // Spans x from -200 to 0 and the next button from -50 to 150, so both lie under x = -25 and
    // only "left" under x = -150.
    AddButton("left", {200, 100}, {-100, 0});
    AddButton("right", {200, 100}, {50, 0});  // overlaps "left" from x = -50 to 0, drawn later
    EXPECT_EQ(NameAt(At(-150, 0)), "left");
    EXPECT_EQ(NameAt(At(-25, 0)), "right");
    EXPECT_EQ(NameAt(At(0, 300)), "background");
    EXPECT_EQ(NameAt({-5, 0}), "") << "off the screen";
    EXPECT_EQ(Ui().InteractableAt(At(0, 300)), nullptr) << "a plain image is no control";
}

TEST_F(HitTestTest, SiblingOrderAndCanvasOrderDecideWhatIsOnTop) {
    Button* left = AddButton("left", {200, 100}, {-100, 0});
    AddButton("right", {200, 100}, {50, 0});
    // Reverses the overlap by order alone: the last sibling is drawn last and so is hit first.
    left->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(NameAt(At(-25, 0)), "left");

    SceneObject* popupCanvas = SceneObject::Create("PopupCanvas");
    // Canvas order outranks sibling order: at 10 the popup covers everything in the fixture's
    // canvas, and at -1 it falls behind all of it.
    popupCanvas->AddComponent<Canvas>()->SetSortingOrder(10);
    AddRect("blocker", {640, 1136}, {}, popupCanvas);
    EXPECT_EQ(NameAt(At(-25, 0)), "blocker");
    popupCanvas->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(NameAt(At(-25, 0)), "left");
}

TEST_F(HitTestTest, OrderActiveAndEnabledChangesAfterAHitCountAtOnce) {
    AddRect("under", {200, 100});
    RectTransform* over = AddRect("over", {200, 100});
    // This first hit matters. No frame or layout runs between the changes below, so an order
    // remembered from here would give wrong answers.
    EXPECT_EQ(NameAt(At(0, 0)), "over");
    over->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(NameAt(At(0, 0)), "under") << "sibling order";
    over->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(NameAt(At(0, 0)), "over");
    over->Owner()->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(NameAt(At(0, 0)), "under") << "a disabled image";
    over->Owner()->GetComponent<Image>()->SetEnabled(true);
    EXPECT_EQ(NameAt(At(0, 0)), "over");
    over->Owner()->SetActive(false);
    EXPECT_EQ(NameAt(At(0, 0)), "under") << "an inactive object";
    over->Owner()->SetActive(true);
    // Takes both images out together, so nothing is left to hit.
    canvas->SetEnabled(false);
    EXPECT_EQ(NameAt(At(0, 0)), "") << "a disabled canvas";
}

TEST_F(HitTestTest, TouchesPassThroughWhatDoesNotCatchThem) {
    AddButton("button", {200, 100});
    RectTransform* overlay = AddRect("overlay", {640, 1136});
    EXPECT_EQ(NameAt(At(0, 0)), "overlay");
    overlay->Owner()->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(NameAt(At(0, 0)), "button");
    // Switched back on so that the group on the next line is the sole reason the touch passes
    // through.
    overlay->Owner()->GetComponent<Image>()->SetRaycastTarget(true);
    overlay->Owner()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(NameAt(At(0, 0)), "button");
    overlay->Owner()->SetActive(false);
    EXPECT_EQ(NameAt(At(0, 0)), "button");
}

TEST_F(HitTestTest, ATapClicksOnceAndOnlyWhereItWasReleased) {
    Button* ok = AddButton("ok", {200, 100});
    Ui().Tap(Ui().ScreenCenter(*ok->Owner()));
    Frames(1);
    EXPECT_TRUE(clicks.empty()) << "the click comes with the release";
    EXPECT_TRUE(ok->IsPressed());
    Frames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"ok"});
    // Idle frames after the release must not repeat the click.
    Frames(3);
    EXPECT_EQ(clicks.size(), 1u);

    // Pressed on the button, released beside it: no click.
    In().PointerDown(1, At(0, 0));
    Frames(1);
    // The button reaches 100 units sideways and 50 up, so (300, 300) is well outside it when the
    // finger lifts.
    In().PointerMove(1, At(300, 300));
    In().PointerUp(1, At(300, 300));
    Frames(2);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(ok->IsPressed());
}

TEST_F(HitTestTest, LockedButtonsSwallowTouchesAndDoNothing) {
    // Lies under the locked button at the tapped point, so a touch that passed through would show
    // up in the list.
    AddButton("behind", {400, 400});
    Button* locked = AddButton("locked", {200, 100});
    locked->SetInteractable(false);
    Ui().Tap(At(0, 0));
    Frames(2);
    EXPECT_TRUE(clicks.empty()) << "the touch stops at the locked button";
    EXPECT_FALSE(locked->Click());
    EXPECT_EQ(Ui().InteractableAt(At(0, 0)), nullptr);

    // The button's own flag is on again, so from here the lock can come only from the group.
    locked->SetInteractable(true);
    locked->Owner()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Ui().Tap(At(0, 0));
    Frames(2);
    EXPECT_TRUE(clicks.empty()) << "an opacity group locks the controls below it";
    // This point is outside the locked button but within the 400 by 400 one behind it, so that
    // button is both the hit's target and the interactable.
    EXPECT_EQ(Ui().InteractableAt(At(150, 150)), Ui().HitTest(At(150, 150)).target);
}

TEST_F(HitTestTest, ListenersAreAddedRemovedAndClearedInOrder) {
    Button* button = AddButton("b", {100, 100});
    std::vector<int> order;
    const uint64_t first = button->OnClick().AddListener([&] { order.push_back(1); });
    button->OnClick().AddListener([&] { order.push_back(2); });
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // AddButton's own listener is on the same event, so the click is logged there as well as in
    // the local order.
    EXPECT_EQ(clicks.size(), 1u);

    button->OnClick().RemoveListener(first);
    order.clear();
    button->Click();
    EXPECT_EQ(order, (std::vector<int>{2}));

    // A listener that removes all listeners still lets this click's listeners run.
    button->OnClick().AddListener([&] { button->OnClick().RemoveAllListeners(); });
    button->OnClick().AddListener([&] { order.push_back(3); });
    order.clear();
    button->Click();
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
    order.clear();
    // The result says that the button accepted the click, not that anybody was listening.
    EXPECT_TRUE(button->Click());
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(button->OnClick().ListenerCount(), 0u);
}

TEST_F(HitTestTest, AButtonOnAnInactiveObjectCannotBeClicked) {
    Button* button = AddButton("b", {100, 100});
    button->Owner()->SetActive(false);
    EXPECT_FALSE(button->Click());
    Ui().Tap(At(0, 0));
    Frames(2);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HitTestTest, ACopiedButtonKeepsItsListenersAndTargetsItsOwnGraphic) {
    Button* original = AddButton("cell", {100, 100});
    SceneObject* copy = Instantiate(*original->Owner(), canvasObject->GetTransform());
    Button* copied = copy->GetComponent<Button>();
    // The copy must refer to its own image; a reference left on the original would tint the wrong
    // button.
    EXPECT_EQ(copied->TargetGraphic(), copy->GetComponent<Image>());
    copied->Click();
    EXPECT_EQ(clicks, std::vector<std::string>{"cell"});
}

TEST_F(HitTestTest, TheStateTintShowsPressedAndLockedButtons) {
    Button* button = AddButton("b", {100, 100});
    In().PointerDown(1, At(0, 0));
    Frames(1);
    // The button's image is the one graphic added here, so it is the first item of the frame.
    // Pressing darkens its colour, while locking, checked below, lowers its alpha.
    UiFrame frame = Ui().BuildFrame();
    EXPECT_LT(frame.items[0].color.r, 1.0f);
    In().PointerUp(1, At(0, 0));
    Frames(1);
    button->SetInteractable(false);
    frame = Ui().BuildFrame();
    EXPECT_LT(frame.items[0].color.a, 1.0f);
}

}  // namespace
}  // namespace quill
