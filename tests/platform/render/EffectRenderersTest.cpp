// The effect renderers: particle bursts and streams (play, pause, stop actions, the parts they
// draw, the reader) and trails (the points they keep, the ribbon they draw, their settings).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/assets/AssetRegistry.h"
#include "platform/assets/ObjectTree.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/TrailRenderer.h"

namespace quill {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// Builds an effect of 5 particles with a duration of 0.2 s and a particle lifetime of 0.5 s. The
// object is inactive while the fields are set, because activating it is what starts a playOnAwake
// effect; on an active object it could start with default values. Needs a World to create the
// object in.
ParticleSystem* Burst(bool playOnAwake = true) {
    SceneObject* object = SceneObject::Create("Puff");
    object->SetActive(false);
    auto* p = object->AddComponent<ParticleSystem>();
    p->playOnAwake = playOnAwake;
    p->burst = 5;
    p->duration = 0.2f;
    p->startLifetime = 0.5f;
    object->SetActive(true);
    return p;
}

TEST(ParticleSystem, ABurstFliesOutAndDiesWithinItsLifetime) {
    World world;
    ParticleSystem* p = Burst();
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_EQ(p->ParticleCount(), 5);
    // 0.3 s is past the duration but within the lifetime, so the 5 particles are still there and
    // give one part each.
    world.RunFor(0.3, kFrame);
    std::vector<DrawPart> parts;
    p->AppendParts(parts);
    ASSERT_EQ(parts.size(), 5u);
    for (const DrawPart& part : parts) {
        const Vector3 at = part.local.MultiplyPoint({});
        EXPECT_GT(at.Magnitude(), 0.3f) << "on its way out";
        // Speed times time, with 0.01 s of slack for the frame steps, is the farthest a particle
        // can have flown.
        EXPECT_LT(at.Magnitude(), p->startSpeed * 0.31f + 1e-3f);
    }
    // 0.6 s in total is beyond the lifetime: no particles are left and, with the duration over
    // too, the effect no longer counts as alive.
    world.RunFor(0.3, kFrame);
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsAlive());
}

TEST(ParticleSystem, PauseFreezesAndPlayResumesWhereItStood) {
    World world;
    ParticleSystem* p = Burst();
    world.RunFor(0.1, kFrame);
    p->Pause();
    const float frozenAt = p->Time();
    // Two seconds would outlast both duration and lifetime if the effect's clock ran, so the 5
    // remaining particles prove the freeze.
    world.RunFor(2, kFrame);
    EXPECT_TRUE(p->IsPaused());
    EXPECT_FLOAT_EQ(p->Time(), frozenAt);
    EXPECT_EQ(p->ParticleCount(), 5) << "a frozen puff stays";
    p->Play();
    // 0.1 s before the pause plus 0.6 s now makes 0.7 s, more than the 0.5 s lifetime.
    world.RunFor(0.6, kFrame);
    EXPECT_EQ(p->ParticleCount(), 0);
}

TEST(ParticleSystem, StopActionsDisableOrDestroyTheObjectAndEnablingReplays) {
    World world;
    ParticleSystem* disabling = Burst();
    // Set after the effect has started, which works because the action matters when the effect
    // ends.
    disabling->stopAction = ParticleSystem::StopAction::Disable;
    ParticleSystem* destroying = Burst();
    destroying->stopAction = ParticleSystem::StopAction::Destroy;
    // Taken before the run, since the destroying pointer must not be used once its object is gone;
    // the Ref then reads empty instead.
    const Ref<SceneObject> destroyed = destroying->Owner();
    world.RunFor(1, kFrame);
    EXPECT_FALSE(disabling->Owner()->ActiveSelf());
    EXPECT_FALSE(destroyed);
    disabling->Owner()->SetActive(true);
    EXPECT_TRUE(disabling->IsPlaying()) << "playing on awake means on every enable";
    EXPECT_EQ(disabling->ParticleCount(), 5);
}

TEST(ParticleSystem, ALoopStreamsForEverAndOnlyAPlayStartsOneThatWaits) {
    World world;
    ParticleSystem* waiting = Burst(false);
    EXPECT_FALSE(waiting->IsPlaying());
    EXPECT_EQ(waiting->ParticleCount(), 0);
    ParticleSystem* stream = Burst();
    // Burst() has already released its 5 particles on activation, before burst is set to 0. They
    // die after 0.5 s, so at 3 s the count comes from the rate alone: 10 a second times 0.5 s
    // gives 5, give or take one at a frame edge.
    stream->loop = true;
    stream->burst = 0;
    stream->rateOverTime = 10;
    world.RunFor(3, kFrame);
    EXPECT_TRUE(stream->IsPlaying());
    EXPECT_NEAR(stream->ParticleCount(), 5, 1) << "10 a second living 0.5 s";
}

TEST(ParticleSystem, TheColourIsTheEffectsOwnMaterialAndCopiesKeepTheirOwn) {
    World world;
    ParticleSystem* p = Burst();
    SceneObject* copy = world.Instantiate(*p->Owner());
    auto* other = copy->GetComponent<ParticleSystem>();
    // Red has no green in it: if the two effects shared one material, the original's g below would
    // read 0 instead of 1.
    other->SetStartColor({1, 0, 0, 1});
    EXPECT_EQ(other->SharedMaterial()->color.r, 1.0f);
    EXPECT_EQ(p->SharedMaterial()->color.g, 1.0f) << "the original keeps its colour";
    EXPECT_TRUE(p->SharedMaterial()->IsTransparentPass());
}

TEST(ParticleSystem, TheReaderTakesEverySettingAndRefusesUnknownOnes) {
    World world;
    AssetRegistry registry;
    std::string error;
    const auto tree = ReadObjectTree(nlohmann::json::parse(R"({"components": [{"type": "ParticleSystem",
        "duration": 2, "loop": true, "playOnAwake": false, "startLifetime": 1.5, "startSpeed": 3,
        "startSize": 0.4, "burst": 7, "rateOverTime": 4, "gravity": 9.8, "spread": 0.5,
        "startColor": "#FF000080", "stopAction": "Destroy"}]})"), registry, "fx", error);
    ASSERT_NE(tree, nullptr) << error;
    const auto* p = tree->GetComponent<ParticleSystem>();
    EXPECT_EQ(p->duration, 2.0f);
    EXPECT_TRUE(p->loop);
    EXPECT_FALSE(p->playOnAwake);
    EXPECT_EQ(p->burst, 7);
    EXPECT_EQ(p->stopAction, ParticleSystem::StopAction::Destroy);
    // The alpha digits 80 are hexadecimal: 128 / 255 is about 0.502, inside the tolerance.
    EXPECT_NEAR(p->StartColor().a, 0.5f, 0.01f);
    EXPECT_EQ(ReadObjectTree(nlohmann::json::parse(R"({"components": [{"type": "ParticleSystem", "stopAction": "Later"}]})"),
                             registry, "fx", error),
              nullptr);
    EXPECT_NE(error.find("Later"), std::string::npos);
}

TEST(TrailRenderer, KeepsThePointsOfItsLifetimeAndDrawsARibbonToTheObject) {
    World world;
    SceneObject* runner = SceneObject::Create("Runner");
    auto* trail = runner->AddComponent<TrailRenderer>();
    TrailSettings settings;
    settings.time = 0.5f;
    settings.minVertexDistance = 0.1f;
    trail->Apply(settings);
    // Each step after the first moves the runner 0.2, more than minVertexDistance, so each can
    // leave a point. The 0.5 s lifetime spans 15 steps of 1/30 s, hence the 14 to 16 points
    // allowed below.
    for (int i = 0; i < 30; ++i) {
        runner->GetTransform()->SetPosition({0, 0, 0.2f * static_cast<float>(i)});
        world.Step(kFrame);
    }
    EXPECT_LE(trail->Points().size(), 16u) << "points older than the lifetime go";
    EXPECT_GE(trail->Points().size(), 14u);
    std::vector<DrawPart> parts;
    trail->AppendParts(parts);
    EXPECT_FALSE(parts.empty());
    for (const DrawPart& part : parts) {
        // The runner moves along +z alone, so in its own space older points lie at negative z and
        // the newest at about 0.
        EXPECT_LE(part.local.MultiplyPoint({}).z, 0.0f) << "behind the runner, in its space";
        EXPECT_LT(part.materialSlot, TrailRenderer::kColorSteps);
    }
    trail->SetEnabled(false);
    EXPECT_TRUE(trail->Points().empty());
    // The registry lists Renderer pointers, so the trail is cast to the base before it is counted;
    // 0 means that disabling took it off the list.
    EXPECT_EQ(std::count(world.System<RenderRegistry>().Renderers().begin(), world.System<RenderRegistry>().Renderers().end(),
                         static_cast<Renderer*>(trail)),
              0);
}

TEST(TrailRenderer, SettingsComeFromJsonWithChecks) {
    TrailSettings settings;
    std::string error;
    ASSERT_TRUE(ParseTrailSettings(R"({"time": 0.8, "startWidth": 0.5, "endColor": "#00FF0000"})", settings, error))
        << error;
    EXPECT_FLOAT_EQ(settings.time, 0.8f);
    EXPECT_FLOAT_EQ(settings.startWidth, 0.5f);
    EXPECT_FLOAT_EQ(settings.endColor.g, 1.0f);
    EXPECT_FLOAT_EQ(settings.endWidth, 0.0f) << "the rest keeps its default";
    // In order: a time of zero, an unknown field next to a good one, a negative width, a document
    // that is no object, and one cut short. The second shows that the valid 0.5 is not kept when
    // another field fails.
    for (const char* bad : {R"({"time": 0})", R"({"time": 0.5, "width": 1})", R"({"startWidth": -1})", "[1, 2]", "{"}) {
        TrailSettings untouched;
        EXPECT_FALSE(ParseTrailSettings(bad, untouched, error)) << bad;
        EXPECT_FLOAT_EQ(untouched.time, TrailSettings{}.time) << "nothing taken from a bad file";
    }
}

}  // namespace
}  // namespace quill
