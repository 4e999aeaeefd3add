// The creative scenes' teleport pad: a table of pads and visitors on a small scene of two pads.
#include "creative/CustomTeleporter.h"

#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"

namespace quill {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Two pads ten units apart, each the other's destination, and one visitor that starts on the
// first. The tests call OnTriggerEnter and OnTriggerExit by hand to say when the visitor is on a
// pad, then step the world, and the move shows up in the visitor's position.
struct TwoPads : ::testing::Test {
    World world;
    CustomTeleporter* from = nullptr;
    CustomTeleporter* to = nullptr;
    SceneObject* visitor = nullptr;
    Collider* visitorCollider = nullptr;
    Collider* toCollider = nullptr;

    void SetUp() override {
        from = Pad("From", {0, 0, 0});
        to = Pad("To", {10, 0, 0});
        from->destinationPad = {to->GetTransform()};
        to->destinationPad = {from->GetTransform()};
        visitor = SceneObject::Create("Visitor");
        visitor->SetTag("CreativePlayer");
        visitorCollider = visitor->AddComponent<BoxCollider>();
        toCollider = to->Owner()->GetComponent<Collider>();
        world.RunFrames(1, kFrame);  // Start: the countdowns are set
    }
    // The collider is added before the teleporter and made a trigger, so a pad reports visitors
    // without blocking them.
    static CustomTeleporter* Pad(const char* name, Vector3 at) {
        SceneObject* pad = SceneObject::Create(name);
        pad->GetTransform()->SetPosition(at);
        pad->AddComponent<BoxCollider>()->SetTrigger(true);
        return pad->AddComponent<CustomTeleporter>();
    }
    Vector3 Where() const { return visitor->GetTransform()->Position(); }
};

TEST_F(TwoPads, TheTagDecidesWhoTeleportsAndTheDefaultTextIsATagLikeAnyOther) {
    const struct {
        const char* objectTag;
        const char* visitorTag;
        bool teleports;
    } cases[] = {
        {"", "CreativePlayer", true},
        {"CreativePlayer", "CreativePlayer", true},
        {"CreativePlayer", "NpcChase", false},
        {CustomTeleporter::kDefaultObjectTag, "CreativePlayer", false},
        {CustomTeleporter::kDefaultObjectTag, CustomTeleporter::kDefaultObjectTag, true},
    };
    for (const auto& c : cases) {
        // The cases share one pad and one visitor, so each begins by undoing what the last one
        // left: the position, and the pad's inside and arrived flags.
        visitor->GetTransform()->SetPosition({0, 0, 0});
        visitor->SetTag(c.visitorTag);
        from->objectTag = c.objectTag;
        from->instantTeleport = true;
        from->inside = false;
        from->arrived = false;
        from->OnTriggerEnter(*visitorCollider);
        world.Step(kFrame);
        // A visitor lands one unit above the destination pad: the pad at (10, 0, 0) gives (10, 1,
        // 0).
        EXPECT_EQ(Where() == Vector3(10, 1, 0), c.teleports) << "pad tag \"" << c.objectTag << "\", visitor " << c.visitorTag;
        from->OnTriggerExit(*visitorCollider);
    }
}

TEST_F(TwoPads, AnArrivalIsNotSentBackUntilItHasLeftThePad) {
    from->objectTag = to->objectTag = "";
    from->instantTeleport = to->instantTeleport = true;
    from->OnTriggerEnter(*visitorCollider);
    world.Step(kFrame);
    ASSERT_EQ(Where(), Vector3(10, 1, 0));
    // The sending pad marks the destination before the visitor's entry there is reported. Without
    // the mark, the instant pad would take the arrival for a new visitor and send it straight
    // back.
    EXPECT_TRUE(to->arrived);
    from->OnTriggerExit(*visitorCollider);      // as the physics reports: it left the first pad
    to->OnTriggerEnter(*visitorCollider);      // and lands on the destination pad
    // Both pads are instant, so a missing guard would show within these ten frames.
    world.RunFrames(10, kFrame);
    EXPECT_EQ(Where(), Vector3(10, 1, 0));      // and stays
    to->OnTriggerExit(*visitorCollider);
    EXPECT_FALSE(to->arrived);
    to->OnTriggerEnter(*visitorCollider);       // stepping on again sends it back
    world.Step(kFrame);
    EXPECT_EQ(Where(), Vector3(0, 1, 0));
}

TEST_F(TwoPads, ADelayedPadWaitsItsTimeWhileTheSubjectStaysAndStartsAgainWhenItLeaves) {
    from->objectTag = "";
    from->delayedTeleport = true;
    from->teleportTime = 1.0f;
    // The countdown was already set in the fixture's first frame, from the old teleportTime, so
    // changing the time alone would not change the wait in progress.
    from->curTeleportTime = 1.0f;
    from->OnTriggerEnter(*visitorCollider);
    world.RunFrames(20, kFrame);                // 0.67 s
    from->OnTriggerExit(*visitorCollider);      // off, and the wait starts again
    EXPECT_FLOAT_EQ(from->curTeleportTime, 1.0f);
    from->OnTriggerEnter(*visitorCollider);
    // The two stays add up to 40 frames, or 1.33 s. Had leaving not reset the countdown, the
    // visitor would be gone by now; its second stay alone is only 0.67 s.
    world.RunFrames(20, kFrame);
    EXPECT_EQ(Where(), Vector3(0, 0, 0));
    int frames = 0;
    // The limit of 30 frames ends the loop even if the pad never sends the visitor.
    while (Where() == Vector3(0, 0, 0) && frames < 30) {
        world.Step(kFrame);
        ++frames;
    }
    EXPECT_EQ(Where(), Vector3(10, 1, 0));
    EXPECT_EQ(frames, 10);                       // a whole second on the pad: 30 frames in all
}

TEST_F(TwoPads, ASwitchedOffPadOrOneWithoutDestinationsSendsNobody) {
    from->objectTag = "";
    from->instantTeleport = true;
    from->teleportPadOn = false;
    from->OnTriggerEnter(*visitorCollider);
    world.RunFrames(3, kFrame);
    EXPECT_EQ(Where(), Vector3(0, 0, 0));
    // The visitor never left, so the pad is on and occupied again. The destinations are cleared
    // before the next frame, which leaves their absence as the only thing that holds the visitor
    // back.
    from->teleportPadOn = true;
    from->destinationPad.clear();
    world.RunFrames(3, kFrame);
    EXPECT_EQ(Where(), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace quill
