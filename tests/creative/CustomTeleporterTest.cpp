// The teleport pad on a small scene of two pads and one walker, at the fixed frame time.
#include <gtest/gtest.h>

#include "common/GlobalParameter.h"
#include "creative/CustomTeleporter.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

namespace quill {
namespace {

const Vector3 kPadA{0, 0, 0};
const Vector3 kPadB{20, 0, 0};

class CustomTeleporterTest : public ::testing::Test {
protected:
    CustomTeleporter& Pad(const char* name, Vector3 at) {
        SceneObject* pad = SceneObject::Create(name);
        pad->GetTransform()->SetPosition(at);
        auto* box = pad->AddComponent<BoxCollider>();
        box->SetSize({2, 4, 2});
        box->SetTrigger(true);
        return *pad->AddComponent<CustomTeleporter>();
    }
    void Link(CustomTeleporter& from, CustomTeleporter& to) { from.destinationPad = {to.GetTransform()}; }
    Transform& Walker(const std::string& tag, Vector3 at) {
        SceneObject* walker = SceneObject::Create("Walker");
        walker->SetTag(tag);
        walker->GetTransform()->SetPosition(at);
        walker->AddComponent<CharacterController>();
        return *walker->GetTransform();
    }
    void Step(int frames = 3) {
        for (int i = 0; i < frames; ++i) world_.Step(GlobalParameter::FrameTime);
    }

    World world_;
};

TEST_F(CustomTeleporterTest, OnlyTheTagAskedForTeleports) {
    struct Case {
        std::string padTag;
        std::string walkerTag;
        bool teleports;
    };
    const Case cases[] = {
        {CustomTeleporter::kAnyObjectText, "Player", false},   // the default text is a tag like any other
        {CustomTeleporter::kAnyObjectText, CustomTeleporter::kAnyObjectText, true},
        {"", "Player", true},                                  // empty: any object
        {"CreativePlayer", "CreativePlayer", true},
        {"CreativePlayer", "NpcChase", false},
    };
    for (const Case& c : cases) {
        World world;
        CustomTeleporter& a = Pad("A", kPadA);
        CustomTeleporter& b = Pad("B", kPadB);
        Link(a, b);
        a.instantTeleport = true;
        a.objectTag = c.padTag;
        Transform& walker = Walker(c.walkerTag, kPadA);
        for (int i = 0; i < 3; ++i) world.Step(GlobalParameter::FrameTime);
        const Vector3 at = walker.Position();
        if (c.teleports) {
            EXPECT_NEAR(at.x, kPadB.x, 1e-4f) << c.padTag << " / " << c.walkerTag;
            EXPECT_NEAR(at.y, kPadB.y + a.teleportationHeightOffset, 1e-4f);
        } else {
            EXPECT_NEAR(at.x, kPadA.x, 1e-4f) << c.padTag << " / " << c.walkerTag;
        }
    }
}

TEST_F(CustomTeleporterTest, AnArrivalIsNotSentBackUntilItHasLeftThePad) {
    CustomTeleporter& a = Pad("A", kPadA);
    CustomTeleporter& b = Pad("B", kPadB);
    Link(a, b);
    Link(b, a);
    a.instantTeleport = b.instantTeleport = true;
    a.objectTag = b.objectTag = "";
    Transform& walker = Walker("Player", kPadA);
    Step(10);
    EXPECT_NEAR(walker.Position().x, kPadB.x, 1e-4f);   // arrived on B and stays there
    EXPECT_TRUE(b.arrived);
    walker.SetPosition(kPadB + Vector3{6, 0, 0});         // off the pad
    Step();
    EXPECT_FALSE(b.arrived);
    walker.SetPosition(kPadB);                            // and on it again: back to A
    Step();
    EXPECT_NEAR(walker.Position().x, kPadA.x, 1e-4f);
}

TEST_F(CustomTeleporterTest, ADelayedPadWaitsItsTimeAndAPadThatIsOffKeepsItsSubject) {
    CustomTeleporter& a = Pad("A", kPadA);
    CustomTeleporter& b = Pad("B", kPadB);
    Link(a, b);
    a.delayedTeleport = true;
    a.teleportTime = 1;
    a.objectTag = "";
    Transform& walker = Walker("Player", kPadA);
    Step(25);   // 0.83 s on the pad
    EXPECT_NEAR(walker.Position().x, kPadA.x, 1e-4f);
    Step(10);
    EXPECT_NEAR(walker.Position().x, kPadB.x, 1e-4f);

    a.teleportPadOn = false;
    walker.SetPosition(kPadA);
    Step(60);
    EXPECT_NEAR(walker.Position().x, kPadA.x, 1e-4f);
}

}  // namespace
}  // namespace quill
