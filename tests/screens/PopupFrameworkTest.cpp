/*
 * Checks the popup manager, the popups it opens and the animator base they build on, in a
 * simulated world whose frames the tests advance themselves. Opening a popup raises a count and
 * blocks the input behind it; showing and hiding play an animation, and only its end runs the
 * callbacks, destroys the object and lowers the count. The tests therefore act, let frames pass
 * and then look at callbacks, count and input block. The last group drives the animator base
 * without the popup manager, on objects that share the popups' animation states.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/sdk/AdMediationSdk.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiStreams.h"
#include "platform/ui/UiSystem.h"
#include "screens/AnimateGimmickUI.h"
#include "screens/BaseAnimator.h"
#include "screens/KeyPanel.h"
#include "support/PopupTestSupport.h"

namespace quill {
namespace {

using test::kFrame;
using test::PopupTest;

// The name is the path below the popup folder, so the three consent popups carry their subfolder
// in it: "GDPR/ConfigPopup" becomes "Prefabs/Popup/GDPR/ConfigPopup".
TEST(PopupTable, EveryPopupHasItsResourceBelowThePopupFolder) {
    const std::vector<std::pair<Popup, std::string>> table = {
        {Popup::Common, "CmnPopup"},
        {Popup::NormalSkinPopup, "NormalSkinPopup"},
        {Popup::SpecialSkinPopup, "SpecialSkinPopup"},
        {Popup::SelectBoxPopup, "SelectBoxPopup"},
        {Popup::ItemPopup, "ItemPopup"},
        {Popup::ConfirmationOfTermsPopup, "GDPR/ConfirmationOfTermsPopup"},
        {Popup::ConfigPopup, "GDPR/ConfigPopup"},
        {Popup::GDPRConfigPopup, "GDPR/GDPRConfigPopup"},
    };
    for (const auto& [popup, name] : table) {
        EXPECT_EQ(PopupResourceName(popup), name);
        EXPECT_EQ(PopupResourcePath(popup), "Prefabs/Popup/" + name);
    }
    // A value outside the listed popups gives an empty result instead of a made-up name.
    EXPECT_FALSE(PopupResourceName(static_cast<Popup>(8)).has_value());
}

class PopupFramework : public PopupTest {};

// Fixes the order at the end of a hide: first the callback given to Hide, then the OnHide notice.
// Nothing of this happens while the animation still runs; afterwards the object is gone and the
// count is back at 0.
TEST_F(PopupFramework, APopupShowsHidesThenCallsBackAnnouncesItsHideAndIsGone) {
    CommonPopup* popup = OpenCommon();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popups->PopupCount(), 1);
    EXPECT_TRUE(popups->IsInputBlocked());
    popup->Init("Error", "Network is unstable...");
    EXPECT_EQ(popup->Title(), "Error");
    EXPECT_EQ(popup->Description(), "Network is unstable...");

    std::vector<std::string> order;
    popup->Show([&] { order.push_back("shown"); });
    Frames(3);
    EXPECT_TRUE(order.empty()) << "the show callback waits for the end of \"Show\"";
    AnimationEnds();
    EXPECT_EQ(order, std::vector<std::string>{"shown"});

    // The reference turns false once the object is destroyed, so it can still be asked at the end,
    // when popup itself must no longer be used.
    const Ref<SceneObject> object(popup->Owner());
    popup->OnHide().Subscribe([&] { order.push_back("OnHide"); });
    popup->Hide([&] { order.push_back("hidden"); });
    Frames(2);
    EXPECT_TRUE(object) << "still animating out";
    AnimationEnds();
    EXPECT_EQ(order, (std::vector<std::string>{"shown", "hidden", "OnHide"}));
    EXPECT_FALSE(object);
    EXPECT_EQ(popups->PopupCount(), 0);
    EXPECT_FALSE(popups->IsInputBlocked());
}

// The block is not kept per popup: going from two popups to one already frees the input, although
// one popup is still open.
TEST_F(PopupFramework, ClosingOneOfTwoPopupsLeavesOneCountedAndInputUnblocked) {
    CommonPopup* first = OpenCommon();
    CommonPopup* second = OpenCommon();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(popups->PopupCount(), 2);
    second->Hide();
    AnimationEnds();
    EXPECT_EQ(popups->PopupCount(), 1);
    EXPECT_FALSE(popups->IsInputBlocked());
}

TEST_F(PopupFramework, ATappedTwiceYesButtonRunsItsActionOnce) {
    CommonPopup* popup = OpenCommon();
    int yes = 0;
    popup->YesEvent.AddListener([&] { ++yes; });
    popup->Show();
    AnimationEnds();
    // The first click must be accepted. The second comes one frame later, while the popup is still
    // there, and must not run the action again.
    ASSERT_TRUE(popup->yesBtn_->Click());
    Frames(1);
    popup->yesBtn_->Click();
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(popup->IsOk());
}

// The popup's own listener comes before those that callers add, so IsHiding is already true when
// the added action runs. An added action does not need to hide the popup itself.
TEST_F(PopupFramework, TheYesActionFirstHidesThePopupThenRunsWhatCallersAdded) {
    CommonPopup* popup = OpenCommon();
    bool hidingWhenAdded = false;
    popup->YesEvent.AddListener([&] { hidingWhenAdded = popup->IsHiding(); });
    Frames(1);
    popup->yesBtn_->Click();
    EXPECT_TRUE(hidingWhenAdded);
    AnimationEnds();
    EXPECT_EQ(popups->PopupCount(), 0);
}

TEST_F(PopupFramework, AReplacedActionNoLongerHides) {
    CommonPopup* popup = OpenCommon();
    int quits = 0;
    // SetAction drops the listeners already there, including the one that hides. The new action
    // runs, but the popup stays open and counted until something else hides it.
    SetAction(popup->YesEvent, [&] { ++quits; });
    Frames(1);
    popup->yesBtn_->Click();
    AnimationEnds();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(popups->PopupCount(), 1);
    EXPECT_FALSE(popup->IsHiding());
}

// A second Hide is ignored together with its callback, which is lost and not kept for later. A
// caller that must know about the end can subscribe to OnHide instead.
TEST_F(PopupFramework, ASecondHideWhileHidingRunsNoSecondCallback) {
    CommonPopup* popup = OpenCommon();
    int callbacks = 0, hides = 0;
    popup->OnHide().Subscribe([&] { ++hides; });
    popup->Hide([&] { ++callbacks; });
    Frames(1);
    popup->Hide([&] { ++callbacks; });
    AnimationEnds();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(hides, 1);
}

// The popup is fully shown before the key goes down, and a whole animation passes afterwards, so a
// hide begun by the key would have been finished by the time of the check.
TEST_F(PopupFramework, TheBackButtonLeavesAnOpenPopupAlone) {
    CommonPopup* popup = OpenCommon();
    popup->Show();
    AnimationEnds();
    Input::System().KeyDown(KeyCode::Escape);
    Frames(1);
    Input::System().KeyUp(KeyCode::Escape);
    AnimationEnds();
    EXPECT_EQ(popups->PopupCount(), 1);
    EXPECT_FALSE(popup->IsHiding());
}

// The same point is tapped twice. The first tap ends at the block panel; once the block is
// lowered, the second reaches the button, which proves that the place was right.
TEST_F(PopupFramework, TheBlockPanelSwallowsTapsMeantForTheScreenBehind) {
    SceneObject* screen = SceneObject::Create("Screen");
    screen->AddComponent<Canvas>();
    UiBuild::ButtonParts behind = UiBuild::AddButton(*screen, "Start", "Start", {300, 120}, {}, {1, 1, 1, 1});
    int clicks = 0;
    behind.button->OnClick().AddListener([&] { ++clicks; });
    UiSystem& ui = world->System<UiSystem>();
    const Vector2 at = ui.ScreenCenter(*behind.button->Owner());

    popups->Create<CommonPopup>(Popup::SelectBoxPopup);  // no such resource: only the block is up
    ui.Tap(at);
    Frames(2);
    EXPECT_EQ(clicks, 0);
    // No popup was made that could lower the block when it closes, so the test does it by hand.
    popups->DecreaseCount();
    ui.Tap(at);
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

// The block goes up before the resource is found to be missing and stays up, while the count
// remains 0. A caller that gets null here is left with a blocked screen until the block is
// lowered.
TEST_F(PopupFramework, AMissingResourceGivesNothingAndLeavesInputBlocked) {
    EXPECT_EQ(popups->Create<CommonPopup>(Popup::SelectBoxPopup), nullptr);
    EXPECT_EQ(popups->PopupCount(), 0);
    EXPECT_TRUE(popups->IsInputBlocked());
}

// References are taken at once, because the popups themselves are gone after RemoveAll. The frame
// in between gives the destruction time to finish before they are checked.
TEST_F(PopupFramework, RemoveAllDestroysEveryOpenPopup) {
    const Ref<SceneObject> a(OpenCommon()->Owner());
    const Ref<SceneObject> b(OpenCommon()->Owner());
    popups->RemoveAll();
    Frames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(popups->PopupCount(), 0);
    EXPECT_FALSE(popups->IsInputBlocked());
}

// The end of an animation is what drives both callbacks and the removal. Without an Animator that
// end never comes, so a popup's object must have one or it stays open and counted.
TEST_F(PopupFramework, APopupWithoutAnAnimatorNeverFinishesShowingOrHiding) {
    SceneObject* object = SceneObject::Create("Bare", popups->root_.Get());
    auto* popup = object->AddComponent<CommonPopup>();
    // The object is built by hand and not through Create, so it has to be entered in the count
    // here.
    popups->IncreaseCount(object);
    bool shown = false, hidden = false;
    popup->Show([&] { shown = true; });
    popup->Hide([&] { hidden = true; });
    Frames(60);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(hidden);
    EXPECT_FALSE(object->IsDestroyed());
    EXPECT_EQ(popups->PopupCount(), 1);
}

TEST_F(PopupFramework, TheLoadingIndicatorIsHiddenWhenTheManagerStarts) {
    // The indicator is hidden by the manager's start, which needs this first frame.
    Frames(1);
    EXPECT_FALSE(popups->IsLoading());
    popups->ShowLoading();
    EXPECT_TRUE(popups->IsLoading());
    popups->HideLoading();
    EXPECT_FALSE(popups->IsLoading());
}

// Before the settings are initialised there is no player to read from, so both calls leave their
// panels hidden. They are not remembered either: the test has to call them again afterwards.
TEST_F(PopupFramework, WalletAndKeysWaitForThePlayerService) {
    popups->ShowWallet();
    popups->ShowKey(2);
    EXPECT_FALSE(popups->wallet_->Owner()->ActiveSelf());
    EXPECT_FALSE(popups->key_->Owner()->ActiveSelf());
    Run(manager->InitSetting());
    Player().Coin = 1234;
    popups->ShowWallet();
    popups->ShowKey(2);
    EXPECT_TRUE(popups->wallet_->Owner()->ActiveSelf());
    EXPECT_EQ(popups->wallet_->coin_->GetText(), "1234");
    EXPECT_EQ(popups->key_->ShownCount(), 2);
    // SetCoinText changes the shown text alone, without the player's Coin being set here.
    popups->SetCoinText(7);
    EXPECT_EQ(popups->wallet_->coin_->GetText(), "7");
}

// The number is held between 0 and 3: 5 keys show 3, and -2 shows none.
TEST_F(PopupFramework, TheKeyPanelShowsAtMostThreeKeys) {
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {1, 1}, {3, 3}, {5, 3}, {-2, 0}};
    for (const auto& [keys, shown] : cases) {
        popups->key_->Init(keys);
        EXPECT_EQ(popups->key_->ShownCount(), shown) << keys << " keys";
    }
}

// All clicks fall in the same frame, so only the count matters: 29 do nothing, the 30th opens the
// screen and so does the 31st. After 30 s the offer lapses and its button is switched off.
TEST_F(PopupFramework, TheDiagnosticsScreenOpensOnTheThirtiethTapWithinThirtySeconds) {
    int opened = 0;
    popups->OnOpenAdDiagnostics().Subscribe([&] { ++opened; });
    Frames(1);
    Button* button = popups->showMaxMenuBtn_.Get();
    for (int i = 0; i < 29; ++i) button->Click();
    EXPECT_EQ(opened, 0);
    button->Click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(world->System<AdMediationSdk>().IsMediationDebuggerShowing());
    button->Click();
    EXPECT_EQ(opened, 2) << "every further tap opens it again";
    world->RunFor(30.1, kFrame);
    EXPECT_FALSE(popups->IsValidShowMaxMenu());
    EXPECT_FALSE(button->Owner()->ActiveSelf());
}

// The 20 + 20 = 40 taps are more than the 30 needed, but the last 20 come too late. They are still
// counted, so the time limit has to be checked apart from the count.
TEST_F(PopupFramework, TheDiagnosticsScreenNeverOpensAfterThirtySeconds) {
    int opened = 0;
    popups->OnOpenAdDiagnostics().Subscribe([&] { ++opened; });
    Frames(1);
    for (int i = 0; i < 20; ++i) popups->showMaxMenuBtn_->Click();
    world->RunFor(30.1, kFrame);
    // The time limit has switched the button off, so it is turned on by hand to let the late taps
    // through.
    popups->showMaxMenuBtn_->Owner()->SetActive(true);
    for (int i = 0; i < 20; ++i) popups->showMaxMenuBtn_->Click();
    EXPECT_EQ(popups->TapShowMaxMenuCount(), 40);
    EXPECT_EQ(opened, 0);
}

// ---- Animator base and the gimmick icon --------------------------------------------------

// An animated screen object of the simplest kind.
class Animated final : public BaseAnimator {
    QUILL_COMPONENT(Animated)
};

struct AnimatedThing {
    SceneObject* object;
    BaseAnimator* animator;
};

// The object borrows the popups' controller, which gives it the "Show" and "Hide" states and their
// known lengths. With false it gets no Animator at all, for the case where nothing can play.
AnimatedThing MakeAnimated(bool withAnimator) {
    SceneObject* object = SceneObject::Create("Thing");
    if (withAnimator) object->AddComponent<Animator>()->SetController(PopupAnimatorController());
    auto* base = object->AddComponent<Animated>();
    return {object, base};
}

class BaseAnimatorTest : public ::testing::Test {
protected:
    // Each test gets its own world, which exists before the test body creates its first object.
    World world;
};

TEST_F(BaseAnimatorTest, PlayCallsBackOnceTheStateHasEnded) {
    AnimatedThing thing = MakeAnimated(true);
    int ended = 0;
    thing.animator->Play("Hide", [&] { ++ended; });
    // Stops 0.05 s before the end to show that the callback does not come early; the three frames
    // after it carry the animation over the end.
    world.RunFor(kPopupHideSeconds - 0.05, kFrame);
    EXPECT_EQ(ended, 0);
    world.RunFrames(3, kFrame);
    EXPECT_EQ(ended, 1);
}

// Play is never called: the state that the controller enters by itself counts as the first
// animation. AfterEvent is set before any frame has run, in time for its end.
TEST_F(BaseAnimatorTest, TheFirstAnimationAfterCreationRunsTheAfterEvent) {
    SceneObject* object = SceneObject::Create("Thing");
    object->AddComponent<Animator>()->SetController(PopupAnimatorController());
    int after = 0;
    auto* base = object->AddComponent<Animated>();
    base->AfterEvent = [&] { ++after; };
    world.RunFor(kPopupShowSeconds + 0.1, kFrame);
    EXPECT_EQ(after, 1);
}

// The normalised time runs from 0 to 1 over a state, so a skip lands on 1 and a reset on 0.5. Both
// take effect at once, without a frame in between. The hash is that of the full path with the
// layer's name, not of "Hide" alone.
TEST_F(BaseAnimatorTest, SkipJumpsToTheEndAndResetGoesBackToTheMiddle) {
    AnimatedThing thing = MakeAnimated(true);
    Animator* animator = thing.object->GetComponent<Animator>();
    thing.animator->SkipAnimation("Hide");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    EXPECT_EQ(thing.animator->GetCurrentNameHash(), StringToHash("Base Layer.Hide"));
    thing.animator->ResetAnimation();
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

// With no Animator, Play drops the callback instead of running it at once, so code that waits for
// it would wait forever. The name hash is 0 in that case.
TEST_F(BaseAnimatorTest, WithoutAnAnimatorNothingPlaysAndNoCallbackRuns) {
    AnimatedThing thing = MakeAnimated(false);
    bool ended = false;
    thing.animator->Play("Show", [&] { ended = true; });
    world.RunFrames(30, kFrame);
    EXPECT_FALSE(ended);
    EXPECT_EQ(thing.animator->GetCurrentNameHash(), 0);
}

// One bob takes 1.6 s: after 0.8 s the icon is at its lowest, after another 0.8 s back at 50. The
// next gimmick's icon drops 10 units to 40, the other 3 units to 47. Both have turned by 36
// degrees at the low point.
TEST_F(BaseAnimatorTest, TheGimmickIconBobsAndTurns) {
    for (const bool isNext : {true, false}) {
        SceneObject* object = SceneObject::Create("Icon");
        object->GetTransform()->SetLocalPosition({0, 50, 0});
        auto* icon = object->AddComponent<AnimateGimmickUI>();
        icon->Init(isNext);
        world.RunFor(0.8, kFrame);
        const float drop = isNext ? 10.0f : 3.0f;
        EXPECT_NEAR(object->GetTransform()->LocalPosition().y, 50 - drop, 0.3f) << isNext;
        EXPECT_NEAR(object->GetTransform()->LocalEulerAngles().y, 36, 2.0f);
        world.RunFor(0.8, kFrame);
        EXPECT_NEAR(object->GetTransform()->LocalPosition().y, 50, 0.3f);
        // The icon is removed at once, so that the next pass starts with an empty world.
        world.DestroyImmediate(object);
    }
}

}  // namespace
}  // namespace quill
