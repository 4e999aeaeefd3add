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

namespace quill::test {
namespace {

// A character as the round builds one: the controller on the root (layer "Npc") and a child
// "Trigger" with a trigger capsule on the escape or chase trigger layer; a chaser's trigger has
// a body without gravity.
SceneObject* MakeRoundCharacter(const char* name, bool chaser, Vector3 position) {
    SceneObject* character = MakeCharacter(name, position, "Npc");
    SceneObject* trigger = SceneObject::Create("Trigger", character->GetTransform());
    const char* layer = chaser ? "ChaseTrigger" : "EscapeTrigger";
    trigger->SetLayer(Layer(layer));
    trigger->SetTag(layer);
    auto* capsule = trigger->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.6f);
    capsule->SetHeight(1.6f);
    capsule->SetTrigger(true);
    if (chaser) trigger->AddComponent<Rigidbody>()->SetUseGravity(false);
    return character;
}

TEST(TriggerStreams, AChasersTriggerTimesItsContactWithAnEscaperAsTheRoundDoes) {
    World world;
    MakeBox("floor", "Field", {0, -0.5f, 0}, {20, 1, 40});
    SceneObject* chaser = MakeRoundCharacter("chaser", true, {0, 1.01f, -5});
    SceneObject* escaper = MakeRoundCharacter("escaper", false, {0, 1.01f, 5});
    SceneObject* chaseTrigger = chaser->GetTransform()->Find("Trigger")->Owner();

    float contact = 0;
    int enters = 0, exits = 0;
    auto isOtherEscaper = [](Collider* other) { return other->Tag() == "EscapeTrigger"; };
    OnTriggerEnterAsObservable(*chaseTrigger).Where(isOtherEscaper).Subscribe([&] { ++enters; }).AddTo(chaseTrigger);
    OnTriggerStayAsObservable(*chaseTrigger).Where(isOtherEscaper).Subscribe([&] {
        contact += Time::DeltaTime();
    }).AddTo(chaseTrigger);
    OnTriggerExitAsObservable(*chaseTrigger).Where(isOtherEscaper).Subscribe([&] { ++exits; }).AddTo(chaseTrigger);

    // They run towards each other at 3 units a second each and through each other: their
    // controllers do not meet ("Npc" with "Npc"), their trigger capsules do.
    for (int frame = 0; frame < 90; ++frame) {
        chaser->GetComponent<CharacterController>()->Move({0, 0, 0.1f});
        escaper->GetComponent<CharacterController>()->Move({0, 0, -0.1f});
        world.Step(1.0f / 30.0f);
    }
    EXPECT_NEAR(chaser->GetTransform()->Position().z, 4.0f, 1e-3f);
    EXPECT_NEAR(escaper->GetTransform()->Position().z, -4.0f, 1e-3f);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 1);
    // Overlapping while the centres are within 1.2 along z: 2.4 units at 6 a second, 0.4 s,
    // the first step of which is the enter.
    EXPECT_NEAR(contact, 0.4f - 1.0f / 60.0f, 2.5f / 60.0f);
}

}  // namespace
}  // namespace quill::test
