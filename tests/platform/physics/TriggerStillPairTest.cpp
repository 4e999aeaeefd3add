#include <gtest/gtest.h>

#include "PhysicsScene.h"

// Pairs whose colliders stand still between steps: a headless frame holds two steps and the
// characters move once a frame, so most pairs see the same poses twice. What they hear must not
// depend on that: the same visit in a world that also simulates a dynamic body (whose step
// updates every pair's contacts on every step) hears exactly the same.
namespace quill::test {
namespace {

constexpr float kFrame = 1.0f / 30.0f;  // two physics steps a frame

// A course block (the unit hull scaled to 2) and a kinematic trigger sphere that visits it, one
// position a frame; or, `boxes`, a box block and a tilted trigger box (the fade volume's kind of
// pair, several contact points an update). `simulated` adds a dynamic crate far away.
std::vector<std::string> Visit(const std::vector<float>& xs, bool simulated, bool boxes = false) {
    World world;
    SceneObject* block = boxes ? MakeBox("block", "Wall", {0, 0, 0}, {2, 2, 2}) : SceneObject::Create("block");
    if (!boxes) {
        block->GetTransform()->SetLocalScale({2, 2, 2});
        block->AddComponent<MeshCollider>();
    }
    SceneObject* magnet = boxes ? MakeBox("magnet", "Untagged", {0, 0, 0}, {0.5f, 1.5f, 1.5f}, {0, 0, 30}, true)
                                : SceneObject::Create("magnet");
    if (!boxes) {
        magnet->AddComponent<SphereCollider>()->SetTrigger(true);
        magnet->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});  // radius 0.25
    }
    magnet->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* counter = magnet->AddComponent<TriggerCounter>();
    if (simulated) {
        SceneObject* crate = MakeBox("crate", "Wall", {500, 0, 0}, {1, 1, 1});
        crate->AddComponent<Rigidbody>()->SetUseGravity(false);
    }
    std::vector<std::string> heard;
    for (float x : xs) {
        magnet->GetTransform()->SetPosition({x, 0.3f, 0.1f});
        world.RunFrames(1, kFrame);
        const auto seen = counter->Of("block");
        heard.push_back(std::to_string(seen.enter) + "/" + std::to_string(seen.stay) + "/" + std::to_string(seen.exit));
    }
    return heard;
}

TEST(TriggerStillPair, AVisitHearsTheSameWhetherOrNotTheWorldSimulatesBodies) {
    // The sphere's surface meets the block's (half 1 plus the hull's rounding) at x = 1.255.
    std::vector<float> slowOut;                                  // out across the surface, a millimetre a frame
    for (int i = 0; i <= 20; ++i) slowOut.push_back(1.245f + 0.001f * static_cast<float>(i));
    // The tilted box reaches 0.59 to its left: it meets the block's face at x = 1.59.
    std::vector<float> boxesOut;
    for (int i = 0; i <= 40; ++i) boxesOut.push_back(1.57f + 0.001f * static_cast<float>(i));
    struct Case {
        const char* name;
        bool boxes;
        std::vector<float> xs;
        std::string last;                                        // enter/stay/exit after the visit
    };
    const Case cases[] = {
        {"in, still, out", false, {3, 1.2f, 1.2f, 1.2f, 1.0f, 1.0f, 3}, "1/9/1"},
        {"still at the surface", false, {1.255f, 1.255f, 1.255f, 1.255f}, ""},
        {"a millimetre a frame", false, slowOut, ""},
        {"never near", false, {3, 3, 2, 2}, "0/0/0"},
        {"boxes: in, still, deeper, still, out", true, {4, 1.5f, 1.5f, 1.5f, 1.0f, 1.0f, 0.5f, 4}, "1/11/1"},
        {"boxes: a millimetre a frame", true, boxesOut, ""},
    };
    for (const Case& c : cases) {
        const auto spared = Visit(c.xs, false, c.boxes);
        EXPECT_EQ(spared, Visit(c.xs, true, c.boxes)) << c.name;
        if (!c.last.empty()) {
            EXPECT_EQ(spared.back(), c.last) << c.name;
        }
    }
}

TEST(TriggerStillPair, MoversStandingStillForManyStepsStayFoundAndFindWhatComesToThem) {
    World world;
    SceneObject* zone = MakeCapsule("zone", {0, 0, 0}, 0.5f, 2.0f, true);
    zone->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* counter = zone->AddComponent<TriggerCounter>();
    SceneObject* runner = MakeCharacter("runner", {0, 1, 10});
    SceneObject* crate = MakeBox("crate", "Wall", {20, 0, 0}, {1, 1, 1});
    const auto ahead = [](Vector3 from) {
        RaycastHit hit;
        return Physics::Raycast(from, {1, 0, 0}, hit, 100, LayerMask::kEverything, QueryTriggers::Collide)
                   ? hit.Object()->Name()
                   : std::string("nothing");
    };
    world.RunFrames(10, kFrame);                                 // nothing moves: twenty steps
    EXPECT_EQ(ahead({-5, 0, 0}), "zone");
    EXPECT_EQ(ahead({-5, 1, 10}), "runner");

    crate->GetTransform()->SetPosition({0.3f, 0, 0});          // a static piece comes to the still zone
    world.RunFrames(10, kFrame);
    crate->GetTransform()->SetPosition({20, 0, 0});
    world.RunFrames(10, kFrame);
    EXPECT_EQ(counter->Of("crate"), (TriggerCounter::Counts{1, 19, 1}));

    runner->GetComponent<CharacterController>()->Move({0, 0, -10});  // after standing twenty steps
    world.RunFrames(3, kFrame);
    EXPECT_EQ(counter->Of("runner").enter, 1);
    EXPECT_EQ(ahead({-5, 1, 10}), "nothing");
    zone->GetTransform()->SetPosition({0, 0, 30});
    world.RunFrames(1, kFrame);
    EXPECT_EQ(counter->Of("runner").exit, 1);
    EXPECT_EQ(ahead({-5, 0, 30}), "zone");
}

TEST(TriggerStillPair, HandlersListenersAndLayersChangedDuringAStillOverlapTakeEffect) {
    World world;
    // The zone's object has no handler at first: the pair exists and nobody hears it.
    SceneObject* zone = MakeBox("zone", "Item", {0, 0, 0}, {4, 4, 4}, {}, true);
    SceneObject* visitor = MakeCapsule("visitor", {0, 0, 0}, 0.5f, 2.0f, true);
    visitor->AddComponent<Rigidbody>()->SetKinematic(true);
    world.RunFrames(2, kFrame);
    ASSERT_EQ(PhysicsWorld::Of(world).TriggerPairCount(), 1u);

    // Added while the pair overlaps: they hear stays, one a step, and no enter.
    auto* counter = zone->AddComponent<TriggerCounter>();
    int listened = 0;
    Physics::OnTrigger(*zone, [&](TriggerPhase phase, Collider&, Collider&) {
        if (phase == TriggerPhase::Stay) ++listened;
    });
    world.RunFrames(2, kFrame);
    EXPECT_EQ(counter->Of("visitor"), (TriggerCounter::Counts{0, 4, 0}));
    EXPECT_EQ(listened, 4);

    // Nothing moves, but the visitor goes to a layer its own does not meet: an exit.
    zone->SetLayer(Layer("ChaseTrigger"));
    visitor->SetLayer(Layer("Player"));
    world.RunFrames(2, kFrame);
    EXPECT_EQ(counter->Of("visitor"), (TriggerCounter::Counts{0, 4, 1}));
    EXPECT_EQ(PhysicsWorld::Of(world).TriggerPairCount(), 0u);
}

}  // namespace
}  // namespace quill::test
