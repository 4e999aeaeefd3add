// Physics cost on a course-sized scene: 300 boxes (floor tiles, walls, vault blocks, side
// guards) as a course is built, ray casts as the characters' forward rays cast them, and the
// physics step with 12 characters running with their trigger capsules.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/Physics.h"

namespace quill {
namespace {

constexpr int kCourseBoxes = 300;

SceneObject* Box(const char* tag, Vector3 position, Vector3 size, float yaw = 0) {
    SceneObject* o = SceneObject::Create(tag);
    o->SetTag(tag);
    o->GetTransform()->SetPosition(position);
    o->GetTransform()->SetEulerAngles({0, yaw, 0});
    o->GetTransform()->SetLocalScale(size);
    o->AddComponent<BoxCollider>();
    return o;
}

// A straight course 10 wide: floor tiles every 4 units, with walls and vault blocks between them
// and side guards along both edges; 300 boxes in all. Returns the z of the course's far end.
float BuildCourse(std::mt19937& random) {
    std::uniform_real_distribution<float> across(-4.0f, 4.0f);
    std::uniform_real_distribution<float> height(1.0f, 4.0f);
    int made = 0;
    float end = 0;
    for (int i = 0; made < kCourseBoxes; ++i) {
        const float z = i * 4.0f;
        Box("Field", {0, -0.5f, z}, {10, 1, 4});
        ++made;
        if (made < kCourseBoxes) {
            const float h = height(random);
            if (i % 2 == 0) {
                Box("Wall", {across(random), h / 2, z + 1}, {3, h, 1}, i % 4 == 0 ? 0.0f : 15.0f);
            } else {
                Box("Vault", {across(random), 0.4f, z + 1}, {2, 0.8f, 1});
            }
            ++made;
        }
        if (made < kCourseBoxes && i % 2 == 0) {
            Box("SideGuard", {(i % 4 == 0) ? -5.5f : 5.5f, 0.5f, z}, {1, 1, 8});
            ++made;
        }
        end = z + 2.0f;
    }
    return end;
}

struct Character {
    SceneObject* object;
    CharacterController* controller;
};

// Twelve characters as a round has them: 4 chasers (trigger with a body) and 8 escapers.
std::vector<Character> SpawnCharacters(std::mt19937& random) {
    std::uniform_real_distribution<float> across(-3.5f, 3.5f);
    std::vector<Character> out;
    for (int i = 0; i < 12; ++i) {
        const bool chaser = i < 4;
        SceneObject* o = SceneObject::Create(chaser ? "chaser" : "escaper");
        o->SetLayer(LayerMask::NameToLayer("Npc"));
        o->GetTransform()->SetPosition({across(random), 1.02f, 2.0f + i * 1.5f});
        auto* controller = o->AddComponent<CharacterController>();
        SceneObject* trigger = SceneObject::Create("Trigger", o->GetTransform());
        trigger->SetLayer(LayerMask::NameToLayer(chaser ? "ChaseTrigger" : "EscapeTrigger"));
        auto* capsule = trigger->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.8f);
        capsule->SetHeight(1.6f);
        capsule->SetTrigger(true);
        if (chaser) trigger->AddComponent<Rigidbody>()->SetUseGravity(false);
        out.push_back({o, controller});
    }
    return out;
}

// Builds the course in `world`, steps it as a round would, and picks 1,024 ray origins at `height`.
std::vector<Vector3> CourseWithRayOrigins(World& world, float height) {
    std::mt19937 random(7);
    (void)BuildCourse(random);
    world.RunFrames(10);
    std::uniform_real_distribution<float> across(-4.5f, 4.5f), along(0.0f, 580.0f);
    std::vector<Vector3> origins(1024);
    for (Vector3& o : origins) o = {across(random), height, along(random)};
    return origins;
}

// Rays from random points above the course, along +z turned 45 degrees down, 1.5 long, against
// the default layer, as the characters' forward rays are cast.
void BM_RaycastOnCourse(benchmark::State& state) {
    World world;
    const std::vector<Vector3> origins = CourseWithRayOrigins(world, 1.0f);
    const Vector3 dir = Quaternion::AngleAxis(45, Vector3::Right()) * Vector3::Forward();
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits += physics.Raycast(origins[i++ & 1023], dir, hit, 1.5f, LayerMask::kDefault) ? 1 : 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastOnCourse);

// The same rays without a limit, straight down from above the course (the chase circle's ray).
void BM_RaycastDownUnlimited(benchmark::State& state) {
    World world;
    const std::vector<Vector3> origins = CourseWithRayOrigins(world, 8.0f);
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    size_t i = 0;
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(physics.Raycast(origins[i++ & 1023], Vector3::Down(), hit));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastDownUnlimited);

// Baseline: the same ray in a world with nothing in it (the fixed cost of a query).
void BM_RaycastEmptyWorld(benchmark::State& state) {
    World world;
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    for (auto _ : state) {
        RaycastHit hit;
        benchmark::DoNotOptimize(physics.Raycast({0, 1, 0}, {0, -1, 1}, hit, 1.5f, LayerMask::kDefault));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastEmptyWorld);

// The course with its twelve characters running it as a pack, as a round's chasers and escapers
// do: 4 units a second along the course, swinging sideways every half second, those ahead of the
// pack a little slower and those behind a little faster. The controllers only slide, so a runner
// stopped by a wall or a vault block is put over it (as its climb or vault would), and when the
// pack nears the far end it is moved back to the near end as a whole: all twelve keep running
// on the course, their triggers meeting and parting, however long the benchmark runs.
// `moving_share` is the share of moves that made headway, `trigger_pairs` the mean number of
// overlapping trigger pairs after a step.
struct PhysicsRound {
    World world;
    std::vector<Character> characters;
    PhysicsWorld& physics = PhysicsWorld::Of(world);
    float courseEnd = 0;
    long long frame = 0;
    long long moves = 0, headway = 0;
    long long steps = 0, pairs = 0;

    PhysicsRound() {
        std::mt19937 random(7);
        courseEnd = BuildCourse(random);
        characters = SpawnCharacters(random);
        world.RunFrames(10);
    }
    void MoveAll(float dt) {
        const float sway = ((frame++ / 30) % 2 == 0) ? 1.0f : -1.0f;
        float packZ = 0;
        for (const Character& c : characters) packZ += c.object->GetTransform()->Position().z;
        packZ /= static_cast<float>(characters.size());
        const float lap = packZ > courseEnd - 12.0f ? courseEnd - 20.0f : 0.0f;
        for (Character& c : characters) {
            Transform* t = c.object->GetTransform();
            const float before = t->Position().z;
            const float speed = 4.0f + Mathf::Clamp(packZ - before, -1.5f, 1.5f);
            const Vector3 step = Vector3(sway, -0.1f, speed) * dt;
            c.controller->Move(step);
            Vector3 p = t->Position();
            ++moves;
            if (p.z - before > step.z * 0.5f) {
                ++headway;
            } else {
                p.z += 2.5f;                                   // over the obstacle
            }
            p.z -= lap;
            if (p.z != t->Position().z) t->SetPosition(p);
        }
    }
    void Step(float dt) {
        physics.Step(dt);
        ++steps;
        pairs += static_cast<long long>(physics.TriggerPairCount());
    }
    void Report(benchmark::State& state) const {
        state.SetItemsProcessed(state.iterations());
        state.counters["moving_share"] = moves > 0 ? static_cast<double>(headway) / static_cast<double>(moves) : 0;
        state.counters["trigger_pairs"] = steps > 0 ? static_cast<double>(pairs) / static_cast<double>(steps) : 0;
    }
};

// One physics step after the 12 characters have moved (their moves are not timed), with their
// trigger capsules overlapping one another.
void BM_PhysicsStepTwelveCharacters(benchmark::State& state) {
    PhysicsRound scene;
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        state.PauseTiming();
        scene.MoveAll(dt);
        state.ResumeTiming();
        scene.Step(dt);
    }
    scene.Report(state);
}
BENCHMARK(BM_PhysicsStepTwelveCharacters);

// A whole physics frame of a round: every character moves by its controller (sweep and slide),
// then the step runs.
void BM_MoveAndStepTwelveCharacters(benchmark::State& state) {
    PhysicsRound scene;
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        scene.MoveAll(dt);
        scene.Step(dt);
    }
    scene.Report(state);
}
BENCHMARK(BM_MoveAndStepTwelveCharacters);

}  // namespace
}  // namespace quill
