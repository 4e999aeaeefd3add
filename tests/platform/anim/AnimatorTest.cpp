/*
 * Checks the animator's playback: how states advance, loop, end and hand over, and how a wait or a
 * routine notices the end. Most tests create a World, build an animator on the small controller
 * below, play a state and step a known number of frames. They then read normalizedTime, where 1
 * means one full play of the state. The World must exist before the scene objects. The controller
 * tests at the end need no World and cover reading JSON, with its names resolved to indices, and
 * refusing bad data.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/WaitForAnimation.h"
#include "platform/core/World.h"
#include "platform/routine/RoutineRunner.h"

namespace quill {
namespace {

// The frame counts below rest on this step: 15 frames make 0.25 s and 60 make one second.
constexpr float kFrame = 1.0f / 60.0f;

// Idle (looping, the default), Roll (0.5 s, bound to "Speed"), Show (1 s) -> Idle when done.
std::shared_ptr<const AnimatorController> CharacterController() {
    // A state entry starts with its name, its length in seconds and its loop flag, and ends with
    // the speed parameter and the next state, empty when there is none. Blink has no length, and
    // Face names no default state; both are edge cases used below.
    std::string error;
    auto controller = AnimatorController::Create(
        "Character", {{"Speed", 1}},
        {{"Base Layer",
          {{"Idle", 1.0f, true, 1, "Speed", ""},
           {"Roll", 0.5f, false, 1, "Speed", ""},
           {"Show", 1.0f, false, 1, "", "Idle"},
           {"Blink", 0.0f, false, 1, "", ""}},
          "Idle"},
         {"Face", {{"Smile", 2.0f, true, 1, "", ""}}, ""}},
        &error);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(controller) << error;
    return controller;
}

// The scene object owns the animator, so the returned pointer is good only until that object is
// destroyed.
Animator* MakeAnimator() {
    SceneObject* o = SceneObject::Create("chara");
    auto* animator = o->AddComponent<Animator>();
    animator->SetController(CharacterController());
    return animator;
}

TEST(AnimatorTest, AHalfSecondStateAtSpeedTwoEndsAfterAQuarterSecondOfGameTime) {
    World world;
    Animator* animator = MakeAnimator();
    animator->SetFloat("Speed", 2);
    ASSERT_TRUE(animator->Play("Roll"));
    const WaitForAnimation wait(animator, 0);
    // At speed 2, 14 frames cover 14/60 * 2 = 0.467 s of the 0.5 s state, which is about 0.93 of
    // it.
    world.RunFrames(14, kFrame);
    EXPECT_TRUE(wait.KeepWaiting()) << animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // The reported length already includes the speed: 0.5 s / 2 = 0.25 s.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.25f);
    world.Step(kFrame);  // 15 frames = 0.25 s
    EXPECT_FALSE(wait.KeepWaiting());
    // Fifteen added float steps of 1/60 need not sum to exactly 0.25, hence the tolerance.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-4);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Roll")) << "a finished state rests on its end";
}

TEST(AnimatorTest, TimeScaleZeroHoldsTheStateAndUnscaledModeRunsOn) {
    World world;
    Animator* held = MakeAnimator();
    Animator* unscaled = MakeAnimator();
    unscaled->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    held->Play("Roll");
    unscaled->Play("Roll");
    world.RunFrames(6, kFrame);
    const float before = held->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Time::SetTimeScale(0);
    world.RunFrames(120, kFrame);
    EXPECT_FLOAT_EQ(held->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    // Roll does not loop, yet its time must pass 1: the count goes on after the end while the
    // state stays current.
    EXPECT_GT(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    Time::SetTimeScale(1);
    // With the 6 frames before the pause this makes 30 frames, 0.5 s, the whole of Roll. A pause
    // that leaked any time would overshoot.
    world.RunFrames(24, kFrame);
    EXPECT_NEAR(held->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-4);
}

TEST(AnimatorTest, PlayRestartsFromTheStartOrFromAGivenTime) {
    World world;
    Animator* animator = MakeAnimator();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "the default state";
    // Face has no default of its own, so its first state is the one that plays.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Smile"));
    animator->Play("Roll");
    world.RunFrames(10, kFrame);
    animator->Play("Roll");
    // Ten frames had taken Roll to a third of its length; playing the current state again starts
    // it over instead of letting it run on.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // Skipping to the end: the wait made now ends at once.
    animator->Play("Roll", 0, 1.0f);
    EXPECT_FALSE(WaitForAnimation(animator, 0).KeepWaiting());
    // Replaying the current state from the middle.
    animator->Play(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, 0, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // The hash of the full path found the state, and IsName takes the layer-qualified name as well
    // as the short one used above.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Roll"));
}

TEST(AnimatorTest, AnUnknownStateChangesNothing) {
    World world;
    Animator* animator = MakeAnimator();
    animator->Play("Roll");
    // A Play that finds no state returns false and leaves the current one running, whether the
    // state, the layer or the pairing of both is wrong.
    EXPECT_FALSE(animator->Play("Fly"));
    EXPECT_FALSE(animator->Play("Roll", "NoLayer"));
    EXPECT_FALSE(animator->Play("Roll", 1)) << "Roll lives on the base layer only";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Roll"));
    // A layer index out of range gives an empty info with hash 0.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(7).shortNameHash, 0);
}

TEST(AnimatorTest, LoopsCountOnAndFinishedStatesMoveToTheirNextState) {
    World world;
    Animator* animator = MakeAnimator();
    world.RunFrames(90, kFrame);  // 1.5 s of a 1-s loop
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-3);
    EXPECT_TRUE(WaitForAnimation(animator, 0).KeepWaiting() == false) << "a loop past its first play reads as ended";

    animator->Play("Show");
    // Made while Show is current, so the wait is tied to Show and not to whatever the layer plays
    // later.
    const WaitForAnimation wait(animator, 0);
    world.RunFrames(59, kFrame);
    EXPECT_TRUE(wait.KeepWaiting());
    world.Step(kFrame);
    // On the 60th frame Show ends and Idle takes over within the same step. The wait must end too,
    // although the layer's current state is now a different one that has only just begun.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(wait.KeepWaiting());

    animator->Play("Blink");
    world.Step(kFrame);
    // With a length of 0 there is nothing to divide the elapsed time by, so the state has to read
    // as complete after one step.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f) << "a state of no length ends at once";
}

TEST(AnimatorTest, SpeedZeroFreezesAPoseAtAChosenTime) {
    World world;
    Animator* animator = MakeAnimator();
    // Show names no speed parameter, so it is the animator's overall speed that holds it at the
    // 0.4 it was started from.
    animator->SetSpeed(0);
    animator->Play("Show", 0, 0.4f);
    world.RunFrames(30, kFrame);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f);
}

TEST(AnimatorTest, ReenablingGoesBackToTheDefaultsUnlessToldToKeepTheState) {
    World world;
    Animator* animator = MakeAnimator();
    animator->SetFloat("Speed", 3);
    animator->Play("Show", 0, 0.3f);
    // Switching the object off and on drops both the playing state and the parameter value, which
    // falls back from 3 to its declared default of 1.
    animator->Owner()->SetActive(false);
    animator->Owner()->SetActive(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);

    animator->SetKeepStateOnDisable(true);
    animator->Play("Show", 0, 0.3f);
    animator->SetEnabled(false);
    // Had the animator run while disabled, these frames would have moved Show from 0.3 to about
    // 0.47.
    world.RunFrames(10, kFrame);
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Show"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f) << "a disabled animator does not run";
}

TEST(AnimatorTest, WaitingOnADestroyedAnimatorEnds) {
    World world;
    Animator* animator = MakeAnimator();
    animator->Play("Roll");
    const WaitForAnimation wait(animator, 0);
    EXPECT_TRUE(wait.KeepWaiting());
    // The step lets the destruction take effect. The wait outlives its animator here and must
    // report its end instead of holding a routine for good.
    Destroy(animator->Owner());
    world.Step(kFrame);
    EXPECT_FALSE(wait.KeepWaiting());
}

TEST(AnimatorTest, WithoutAControllerNothingPlaysAndTheWaitNeverEnds) {
    World world;
    auto* animator = SceneObject::Create("bare")->AddComponent<Animator>();
    EXPECT_FALSE(animator->Play("Show"));
    // No controller means no state that could end, so a routine awaiting this would stay
    // suspended. That differs from a destroyed animator, where the wait ends.
    const WaitForAnimation wait(animator, 0);
    world.RunFrames(100, kFrame);
    EXPECT_TRUE(wait.KeepWaiting());
}

TEST(AnimatorTest, CopiesOfATemplatePlayOnTheirOwn) {
    World world;
    auto prefab = SceneObject::CreateTemplate("popup");
    // The controller is built once, on the template, yet each copy must keep its own current state
    // and time.
    prefab->AddComponent<Animator>()->SetController(CharacterController());
    SceneObject* a = Instantiate(*prefab);
    SceneObject* b = Instantiate(*prefab);
    a->GetComponent<Animator>()->Play("Roll");
    world.RunFrames(6, kFrame);
    EXPECT_TRUE(a->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Roll"));
    EXPECT_TRUE(b->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // Six frames are 0.1 s of the one-second Idle, so the copy's default state runs although
    // nothing was played on it.
    EXPECT_NEAR(b->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-4);
}

// Plays a state, waits a frame, then waits for the state to end, and counts the frames.
class Player : public Component {
    QUILL_COMPONENT(Player)
public:
    bool done = false;
    long long endedAtFrame = 0;
    // Takes the state name by value: the coroutine keeps its own copy, while a reference to the
    // caller's temporary string would dangle after the first suspension.
    Routine PlayAndWait(Animator* animator, std::string state) {
        animator->Play(state);
        co_await NextFrame();
        // Created a frame after Play, so it binds to the state that is current by then.
        co_await WaitForAnimation(animator, 0);
        done = true;
        endedAtFrame = Time::FrameCount();
    }
};

TEST(AnimatorTest, ARoutineWaitsForTheStateToEnd) {
    World world;
    Animator* animator = MakeAnimator();
    auto* player = animator->Owner()->AddComponent<Player>();
    // Stepping before the start frame is read keeps this first frame out of the count below.
    world.Step(kFrame);
    const long long start = Time::FrameCount();
    animator->SetFloat("Speed", 2);
    StartRoutine(*player, player->PlayAndWait(animator, "Roll"));
    // Twenty frames leave a few to spare beyond the 16 expected, so a late end shows as a wrong
    // count and not just as an unfinished routine.
    world.RunFrames(20, kFrame);
    EXPECT_TRUE(player->done);
    // 0.25 s at 60 frames a second: the state ends on the 15th frame's advance, which comes
    // after the routines of that frame, so the routine sees it one frame later.
    EXPECT_EQ(player->endedAtFrame - start, 16);
}

TEST(AnimatorControllerTest, ReadsTheJsonFormat) {
    const auto data = nlohmann::json::parse(R"({
        "name": "Popup", "parameters": [{"name": "Speed", "default": 1}],
        "layers": [{"name": "Base Layer", "default": "Show",
                    "states": [{"name": "Show", "length": 0.4, "next": "Wait"},
                               {"name": "Wait", "length": 1, "loop": true, "speedParameter": "Speed"},
                               {"name": "Hide", "length": 0.3}]}]})");
    std::string error;
    const auto controller = AnimatorController::FromJson(data, &error);
    ASSERT_TRUE(controller) << error;
    // Names in the JSON become positions in their lists: the default "Show" is state 0, its next
    // state "Wait" is 1, and "Speed" is parameter 0.
    EXPECT_EQ(controller->GetLayer(0).defaultState, 0);
    EXPECT_EQ(controller->GetState(0, 0).next, 1);
    EXPECT_TRUE(controller->GetState(0, 1).def.loop);
    EXPECT_EQ(controller->GetState(0, 1).speedParameter, 0);
    // Lookup goes by the hash of the layer name, a dot and the state name.
    EXPECT_EQ(controller->FindState(0, StringToHash("Base Layer.Hide")), 2);
}

TEST(AnimatorControllerTest, RejectsBadDataWithAMessage) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is a fragment, so the rest of the wording may change. The last case has a bad
    // parameter and an empty layer list, and expects the parameter to be named, so parameters have
    // to be checked before layers.
    const Case cases[] = {
        {R"([])", "expected an object"},
        {R"({"name": "C"})", "\"layers\" must be a list"},
        {R"({"name": "C", "layers": []})", "no layer"},
        {R"({"name": "C", "layers": [{"name": "L", "states": [{"name": "A"}, {"name": "A"}]}]})", "declared twice"},
        {R"({"name": "C", "layers": [{"name": "L", "states": [{"name": "A", "length": -1}]}]})", "length"},
        {R"({"name": "C", "layers": [{"name": "L", "states": [{"name": "A", "next": "B"}]}]})", "unknown next state"},
        {R"({"name": "C", "layers": [{"name": "L", "states": [{"name": "A", "speedParameter": "S"}]}]})",
         "unknown speed parameter"},
        {R"({"name": "C", "layers": [{"name": "L", "default": "Z", "states": [{"name": "A"}]}]})", "unknown state"},
        {R"({"name": "C", "layers": [{"name": "L", "states": [{"name": "A", "loop": "yes"}]}]})", "wrong type"},
        {R"({"name": "C", "parameters": [{"name": 3}], "layers": []})", "parameter"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(c.json), &error)) << c.json;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " -> " << error;
    }
}

}  // namespace
}  // namespace quill
