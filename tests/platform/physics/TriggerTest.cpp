#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace quill::test {
namespace {

constexpr float kFrame = 1.0f / 30.0f;  // two physics steps a frame

// Walks a character along +z from z = -4 to z = 4 at 3 units a second, stepping the world.
void Walk(World& world, SceneObject* character, float x, float speed = 3.0f, float length = 8.0f) {
    character->GetTransform()->SetPosition({x, 1, -length / 2});
    auto* controller = character->GetComponent<CharacterController>();
    const int frames = static_cast<int>(length / (speed * kFrame));
    for (int i = 0; i < frames; ++i) {
        controller->Move({0, 0, speed * kFrame});
        world.Step(kFrame);
    }
    world.RunFrames(3, kFrame);                               // well past the end
}

TEST(Trigger, ACharacterPassingThroughATriggerCapsuleHearsEnterStaysAndExitOnBothSides) {
    World world;
    SceneObject* post = MakeCapsule("post", {0, 1, 0}, 0.5f, 2.0f, true);
    auto* postCounter = post->AddComponent<TriggerCounter>();
    SceneObject* runner = MakeCharacter("runner", {0, 1, -4});
    auto* runnerCounter = runner->AddComponent<TriggerCounter>();

    Walk(world, runner, 0);
    const auto seenByPost = postCounter->Of("runner");
    EXPECT_EQ(seenByPost.enter, 1);
    EXPECT_EQ(seenByPost.exit, 1);
    // The capsules overlap while the centres are within 1 of each other: 2 / 3 s of walking, so
    // about 40 physics steps, the first of which is the enter.
    EXPECT_NEAR(seenByPost.stay, 39, 2);
    EXPECT_EQ(runnerCounter->Of("post"), seenByPost);
    EXPECT_EQ(postCounter->log, (std::vector<std::string>{"Enter:runner", "Stay:runner", "Exit:runner"}));
    EXPECT_EQ(PhysicsWorld::Of(world).TriggerPairCount(), 0u);
}

TEST(Trigger, StayComesOncePerPhysicsStepNotPerFrame) {
    World world;
    SceneObject* zone = MakeBox("zone", "Item", {0, 0, 0}, {4, 4, 4}, {}, true);
    auto* counter = zone->AddComponent<TriggerCounter>();
    SceneObject* body = MakeCapsule("body", {0, 0, 0}, 0.5f, 2.0f, true);
    body->AddComponent<Rigidbody>()->SetUseGravity(false);
    world.RunFrames(10, kFrame);                              // 20 steps
    EXPECT_EQ(counter->Of("body"), (TriggerCounter::Counts{1, 19, 0}));
    EXPECT_EQ(PhysicsWorld::Of(world).StepCount(), 20u);
    EXPECT_EQ(body->GetTransform()->Position(), Vector3::Zero());  // no gravity: it stays
}

TEST(Trigger, AScaledRotatedBoxReportsWhereItsShapeReallyIs) {
    struct Case {
        float x;
        bool overlaps;
        int stays;  // steps of overlap after the enter, at 3 units a second (60 steps a second)
    };
    // A unit box scaled to (4, 2, 1) and turned a quarter about y: 4 long along z, 1 wide along
    // x. The walker's capsule has radius 0.5, so it touches while |x| < 1. Head on, the overlap
    // lasts 4 + 2 x 0.5 units (100 steps); at x = 0.9 the capsule's edge only grazes the box,
    // 4 + 2 x 0.3 units (92 steps).
    const Case cases[] = {{0.0f, true, 99}, {0.9f, true, 91}, {-0.9f, true, 91}, {1.1f, false, 0}, {2.5f, false, 0}};
    for (const Case& c : cases) {
        World world;
        SceneObject* gate = MakeBox("gate", "Item", {0, 1, 0}, {4, 2, 1}, {0, 90, 0}, true);
        auto* counter = gate->AddComponent<TriggerCounter>();
        Walk(world, MakeCharacter("runner", {c.x, 1, -4}), c.x);
        const auto seen = counter->Of("runner");
        EXPECT_EQ(seen.enter, c.overlaps ? 1 : 0) << "x = " << c.x;
        EXPECT_EQ(seen.exit, c.overlaps ? 1 : 0) << "x = " << c.x;
        EXPECT_NEAR(seen.stay, c.stays, 3) << "x = " << c.x;
    }
}

TEST(Trigger, OnlyPairsWithABodyOrAControllerReport) {
    World world;
    // Two plain triggers and a plain solid box overlapping: nothing moves them, nothing reports.
    auto* a = MakeBox("a", "Item", {0, 0, 0}, {2, 2, 2}, {}, true)->AddComponent<TriggerCounter>();
    auto* b = MakeBox("b", "Item", {0.5f, 0, 0}, {2, 2, 2}, {}, true)->AddComponent<TriggerCounter>();
    MakeBox("solid", "Wall", {0, 0.5f, 0}, {2, 2, 2});
    // Two solid boxes with a body: no trigger in the pair, so nothing either.
    SceneObject* crate = MakeBox("crate", "Wall", {10, 0, 0}, {1, 1, 1});
    crate->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* crateCounter = crate->AddComponent<TriggerCounter>();
    MakeBox("shelf", "Wall", {10, 0.5f, 0}, {1, 1, 1});
    world.RunFrames(5, kFrame);
    EXPECT_TRUE(a->counts.empty());
    EXPECT_TRUE(b->counts.empty());
    EXPECT_TRUE(crateCounter->counts.empty());

    // A kinematic body on one trigger makes its pairs report, to both objects.
    a->Owner()->AddComponent<Rigidbody>()->SetKinematic(true);
    world.RunFrames(1, kFrame);
    EXPECT_EQ(a->Of("b").enter, 1);
    EXPECT_EQ(a->Of("solid").enter, 1);
    EXPECT_EQ(b->Of("a").enter, 1);
}

TEST(Trigger, LayerPairsTheMatrixExcludesNeverReport) {
    World world;
    // A chaser's trigger (with its body) overlaps an escaper's trigger and a coin on the default
    // layer; the matrix lets "ChaseTrigger" meet "EscapeTrigger" only.
    SceneObject* chase = MakeCapsule("chase", {0, 0, 0}, 0.6f, 1.6f, true);
    chase->SetLayer(Layer("ChaseTrigger"));
    chase->AddComponent<Rigidbody>()->SetUseGravity(false);
    auto* counter = chase->AddComponent<TriggerCounter>();
    SceneObject* escape = MakeCapsule("escape", {0.5f, 0, 0}, 0.6f, 1.6f, true);
    escape->SetLayer(Layer("EscapeTrigger"));
    SceneObject* coin = MakeCapsule("coin", {-0.5f, 0, 0}, 0.6f, 1.6f, true);  // Default layer
    world.RunFrames(2, kFrame);
    EXPECT_EQ(counter->Of("escape").enter, 1);
    EXPECT_EQ(counter->Of("coin").enter, 0);

    // Moving the escaper to a layer the chaser's does not meet ends the pair with an exit.
    escape->SetLayer(Layer("Player"));
    world.RunFrames(1, kFrame);
    EXPECT_EQ(counter->Of("escape").exit, 1);
    (void)coin;
}

TEST(Trigger, DestroyingDeactivatingOrDisablingMidOverlapSendsExit) {
    enum class End { Destroy, Deactivate, DisableCollider, DisableBody };
    for (End end : {End::Destroy, End::Deactivate, End::DisableCollider, End::DisableBody}) {
        World world;
        SceneObject* zone = MakeBox("zone", "Item", {0, 0, 0}, {4, 4, 4}, {}, true);
        auto* zoneCounter = zone->AddComponent<TriggerCounter>();
        SceneObject* visitor = MakeCapsule("visitor", {0, 0, 0}, 0.5f, 2.0f, true);
        auto* body = visitor->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        auto* visitorCounter = visitor->AddComponent<TriggerCounter>();
        world.RunFrames(2, kFrame);
        ASSERT_EQ(zoneCounter->Of("visitor").enter, 1);

        switch (end) {
            case End::Destroy: world.Destroy(visitor); break;
            case End::Deactivate: visitor->SetActive(false); break;
            case End::DisableCollider: visitor->GetComponent<CapsuleCollider>()->SetEnabled(false); break;
            case End::DisableBody: body->SetEnabled(false); break;
        }
        world.RunFrames(3, kFrame);
        EXPECT_EQ(zoneCounter->Of("visitor").exit, 1) << static_cast<int>(end);
        if (end != End::Destroy) {
            EXPECT_EQ(visitorCounter->Of("zone").exit, 1) << static_cast<int>(end);
        }
        EXPECT_EQ(PhysicsWorld::Of(world).TriggerPairCount(), 0u);
        const int stays = zoneCounter->Of("visitor").stay;
        world.RunFrames(3, kFrame);
        EXPECT_EQ(zoneCounter->Of("visitor").stay, stays) << "no stays after the exit";
    }
}

TEST(Trigger, EventsReachTheBodysObjectAndListenersToo) {
    World world;
    // A chaser: the body sits on the character, the trigger capsule on its child.
    SceneObject* chaser = SceneObject::Create("chaser");
    chaser->AddComponent<Rigidbody>()->SetUseGravity(false);
    auto* chaserCounter = chaser->AddComponent<TriggerCounter>();
    SceneObject* trigger = SceneObject::Create("trigger", chaser->GetTransform());
    trigger->AddComponent<CapsuleCollider>()->SetTrigger(true);
    auto* triggerCounter = trigger->AddComponent<TriggerCounter>();
    SceneObject* escaper = MakeCapsule("escaper", {5, 0, 0}, 0.5f, 2.0f, true);

    std::vector<std::string> heard;
    const uint64_t id = Physics::OnTrigger(*trigger, [&](TriggerPhase phase, Collider& self, Collider& other) {
        heard.push_back(std::to_string(static_cast<int>(phase)) + ":" + self.Object()->Name() + ">" +
                        other.Object()->Name());
    });
    chaser->GetTransform()->SetPosition({5, 0, 0.5f});
    world.RunFrames(1, kFrame);
    EXPECT_EQ(triggerCounter->Of("escaper").enter, 1);
    EXPECT_EQ(chaserCounter->Of("escaper").enter, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"0:trigger>escaper", "1:trigger>escaper"}));

    Physics::RemoveTriggerListener(id);
    world.RunFrames(1, kFrame);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(chaser->GetComponent<Rigidbody>()->Owner()->GetTransform()->Position(), Vector3(5, 0, 0.5f));
    (void)escaper;
}

// Switches another object off from inside its own trigger callback.
class SwitchOffOnEnter : public Component {
    QUILL_COMPONENT(SwitchOffOnEnter)
public:
    SceneObject* target = nullptr;
    void OnTriggerEnter(Collider& other) override {
        if (target != nullptr) target->SetActive(false);
    }
};

TEST(Trigger, SwitchingAColliderOffInsideACallbackEndsItsPairsCleanly) {
    World world;
    SceneObject* zone = MakeBox("zone", "Item", {0, 0, 0}, {4, 4, 4}, {}, true);
    auto* zoneCounter = zone->AddComponent<TriggerCounter>();
    SceneObject* a = MakeCapsule("a", {0, 0, 0}, 0.5f, 2.0f, true);
    a->AddComponent<Rigidbody>()->SetUseGravity(false);
    SceneObject* b = MakeCapsule("b", {1, 0, 0}, 0.5f, 2.0f, true);
    b->AddComponent<Rigidbody>()->SetUseGravity(false);
    // Whichever enters first switches the other off: the other never enters, so never exits.
    a->AddComponent<SwitchOffOnEnter>()->target = b;
    b->AddComponent<SwitchOffOnEnter>()->target = a;
    world.RunFrames(3, kFrame);
    const auto ca = zoneCounter->Of("a"), cb = zoneCounter->Of("b");
    EXPECT_EQ(ca.enter + cb.enter, 1);
    EXPECT_EQ(ca.exit, 0);
    EXPECT_EQ(cb.exit, 0);
    EXPECT_EQ(PhysicsWorld::Of(world).TriggerPairCount(), 1u);
}

}  // namespace
}  // namespace quill::test

namespace quill::test {
namespace {

TEST(Trigger, ThePairReportingRule) {
    // What each side of an overlapping pair is.
    enum class Side { StaticSolid, StaticTrigger, KinematicSolid, KinematicTrigger, DynamicTrigger, Controller };
    auto make = [](const char* name, Side side, float x) {
        SceneObject* o = nullptr;
        if (side == Side::Controller) {
            o = MakeCharacter(name, {x, 0, 0}, "Default");
        } else {
            const bool trigger =
                side == Side::StaticTrigger || side == Side::KinematicTrigger || side == Side::DynamicTrigger;
            o = MakeCapsule(name, {x, 0, 0}, 0.5f, 2.0f, trigger);
        }
        if (side == Side::KinematicSolid || side == Side::KinematicTrigger)
            o->AddComponent<Rigidbody>()->SetKinematic(true);
        if (side == Side::DynamicTrigger) o->AddComponent<Rigidbody>()->SetUseGravity(false);
        return o->AddComponent<TriggerCounter>();
    };
    struct Case {
        Side a, b;
        bool reports;
    };
    const Case cases[] = {
        {Side::StaticTrigger, Side::StaticSolid, false},     // nothing moves
        {Side::StaticTrigger, Side::StaticTrigger, false},
        {Side::KinematicSolid, Side::StaticSolid, false},    // no trigger
        {Side::Controller, Side::StaticSolid, false},
        {Side::KinematicSolid, Side::StaticTrigger, true},
        {Side::KinematicTrigger, Side::StaticSolid, true},
        {Side::KinematicTrigger, Side::StaticTrigger, true},
        {Side::DynamicTrigger, Side::StaticTrigger, true},
        {Side::DynamicTrigger, Side::DynamicTrigger, true},
        {Side::Controller, Side::StaticTrigger, true},
        {Side::Controller, Side::DynamicTrigger, true},
    };
    for (const Case& c : cases) {
        World world;
        auto* a = make("a", c.a, 0);
        auto* b = make("b", c.b, 0.6f);
        world.RunFrames(2, 1.0f / 30.0f);
        const auto expected = c.reports ? TriggerCounter::Counts{1, 3, 0} : TriggerCounter::Counts{};
        EXPECT_EQ(a->Of("b"), expected) << static_cast<int>(c.a) << " with " << static_cast<int>(c.b);
        EXPECT_EQ(b->Of("a"), expected) << static_cast<int>(c.a) << " with " << static_cast<int>(c.b);
    }
}

TEST(Trigger, TwoCollidersOfOneObjectOrOneBodyNeverReportEachOther) {
    World world;
    SceneObject* character = MakeCharacter("character", {0, 0, 0}, "Default");
    character->AddComponent<CapsuleCollider>()->SetTrigger(true);  // same object as the controller
    SceneObject* body = MakeCapsule("body", {5, 0, 0}, 0.5f, 2.0f, true);
    body->AddComponent<Rigidbody>()->SetKinematic(true);
    SceneObject* part = MakeCapsule("part", {0, 0, 0}, 0.5f, 2.0f, true);
    part->GetTransform()->SetParent(body->GetTransform(), false);  // a child of the same body
    auto* counter = character->AddComponent<TriggerCounter>();
    auto* bodyCounter = body->AddComponent<TriggerCounter>();
    world.RunFrames(2, 1.0f / 30.0f);
    EXPECT_TRUE(counter->counts.empty());
    EXPECT_TRUE(bodyCounter->counts.empty());
}

TEST(Trigger, ALeavingAndAnArrivingInOneStepExitBeforeTheEnter) {
    World world;
    SceneObject* chase = MakeCapsule("chase", {0, 0, 0}, 0.5f, 2.0f, true);
    chase->AddComponent<Rigidbody>()->SetUseGravity(false);
    auto* counter = chase->AddComponent<TriggerCounter>();
    SceneObject* first = MakeCapsule("first", {0.5f, 0, 0}, 0.5f, 2.0f, true);
    SceneObject* second = MakeCapsule("second", {10.5f, 0, 0}, 0.5f, 2.0f, true);
    world.Step(1.0f / 60.0f);
    chase->GetTransform()->SetPosition({10, 0, 0});
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(counter->log, (std::vector<std::string>{"Enter:first", "Exit:first", "Enter:second"}));
    (void)first;
    (void)second;
}

}  // namespace
}  // namespace quill::test
