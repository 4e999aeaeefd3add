#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/physics/TriggerStreams.h"

namespace quill::test {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

TEST(TriggerStreams, EnterStayAndExitStreamTheOtherColliderAndCanBeFiltered) {
    World world;
    // A chaser's trigger with its body, an escaper's trigger and a coin trigger near it.
    SceneObject* chase = MakeCapsule("chase", {0, 0, -10}, 0.6f, 1.6f, true);
    chase->SetLayer(Layer("ChaseTrigger"));
    chase->AddComponent<Rigidbody>()->SetUseGravity(false);
    SceneObject* escape = MakeCapsule("escape", {0, 0, 0}, 0.6f, 1.6f, true);
    escape->SetLayer(Layer("EscapeTrigger"));
    escape->SetTag("EscapeTrigger");
    SceneObject* item = MakeBox("item", "Item", {0, 0, 0}, {1, 1, 1}, {}, true);
    item->SetLayer(Layer("EscapeTrigger"));                   // same layer, other tag

    std::vector<std::string> log;
    auto isEscaper = [](Collider* other) { return other->Tag() == "EscapeTrigger"; };
    auto note = [&](const char* what) {
        return [&log, what](Collider* c) { log.push_back(std::string(what) + ":" + c->Object()->Name()); };
    };
    OnTriggerEnterAsObservable(*chase).Where(isEscaper).Subscribe(note("enter")).AddTo(chase);
    int stays = 0;
    const Subscription staying = OnTriggerStayAsObservable(*chase).Where(isEscaper).Subscribe([&] { ++stays; });
    staying.AddTo(chase);
    OnTriggerExitAsObservable(*chase).Where(isEscaper).Subscribe(note("exit")).AddTo(chase);

    chase->GetTransform()->SetPosition({0, 0, 0.3f});
    world.RunFrames(5, kFrame);                               // 10 steps: 1 enter, 9 stays
    EXPECT_EQ(stays, 9);
    staying.Dispose();
    world.RunFrames(5, kFrame);
    EXPECT_EQ(stays, 9);
    chase->GetTransform()->SetPosition({0, 0, 10});
    world.RunFrames(1, kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"enter:escape", "exit:escape"}));
}

TEST(TriggerStreams, AStreamCompletesWhenItsObjectIsDestroyed) {
    World world;
    SceneObject* zone = MakeBox("zone", "Item", {0, 0, 0}, {2, 2, 2}, {}, true);
    bool completed = false;
    int enters = 0;
    OnTriggerEnterAsObservable(*zone).Subscribe([&] { ++enters; }, [&] { completed = true; });
    SceneObject* visitor = MakeCapsule("visitor", {0, 0, 0}, 0.5f, 1.0f, true);
    visitor->AddComponent<Rigidbody>()->SetUseGravity(false);
    world.RunFrames(1, kFrame);
    EXPECT_EQ(enters, 1);
    world.Destroy(zone);
    EXPECT_TRUE(completed);
    EXPECT_EQ(enters, 1);
}

}  // namespace
}  // namespace quill::test
