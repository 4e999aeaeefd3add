/*
 * Runs small worlds by hand, one Step per frame, and checks when component callbacks, hooks,
 * destroys, scene loads and game time take effect. Most tests compare a log of strings with the
 * exact expected sequence, so an extra, missing or reordered callback fails them. Probe components
 * write to that log through a global pointer which the fixture sets before each test and clears
 * after it. Changes made between Steps mostly act at once, while destroys and scene loads asked
 * for inside a frame wait for its end, and many checks turn on that difference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace quill {
namespace {

// Points at the log of the running LifecycleTest and is null otherwise, so a Probe outside that
// fixture logs nothing instead of writing to a dead vector.
std::vector<std::string>* g_log = nullptr;

// Logs each callback as "label:callback". The label is read at the moment of the call, so one
// assigned after AddComponent on an active object is too late for Awake and OnEnable, which then
// log the default "p". To name those two as well, set the label on a template or while the object
// is inactive.
class Probe : public Component {
    QUILL_COMPONENT(Probe)
public:
    std::string label = "p";
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

private:
    void Log(const char* what) {
        if (g_log) g_log->push_back(label + ":" + what);
    }
};

class Holder : public Component {
    QUILL_COMPONENT(Holder)
public:
    Ref<SceneObject> target;
    Ref<Probe> probe;
    // Instantiate relies on this to turn references into the copied tree towards the copies. A Ref
    // that is not passed to the map here would go on pointing at the original's object.
    void RemapReferences(const RefMap& map) override {
        map.Remap(target);
        map.Remap(probe);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, RunsInTheEngineOrder) {
    World world;
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<Probe>();
    // Awake and OnEnable have already run inside AddComponent, before any Step; Start waits for
    // the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    world.Step(1 / 30.f);
    world.Step(1 / 30.f);
    // Start appears once, in the first frame only; the second frame adds just Update and
    // LateUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:LateUpdate",
                                             "p:Update", "p:LateUpdate"}));
    log.clear();
    o->SetActive(false);
    // This frame must leave no trace in the log, as the object is inactive. Reactivating then logs
    // OnEnable alone: Awake is not run a second time.
    world.Step(1 / 30.f);
    o->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"p:OnDisable", "p:OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivation) {
    World world;
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("child", parent->GetTransform());
    // The child is active itself but its parent is not, so even Awake is held back. Activating the
    // parent releases Awake and OnEnable, and the next frame adds the rest.
    child->AddComponent<Probe>();
    world.Step(1 / 30.f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    parent->SetActive(true);
    world.Step(1 / 30.f);
    EXPECT_EQ(log, (std::vector<std::string>{"p:Awake", "p:OnEnable", "p:Start", "p:Update", "p:LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheFrameEndAndRefsReadEmpty) {
    World world;
    SceneObject* o = SceneObject::Create("o");
    Probe* probe = o->AddComponent<Probe>();
    SceneObject* child = SceneObject::Create("child", o->GetTransform());
    Ref<SceneObject> ref(o);
    Ref<SceneObject> childRef(child);
    Ref<Probe> probeRef(probe);
    world.Step(1 / 30.f);

    struct Killer : Component {
        QUILL_COMPONENT(Killer)
        Ref<SceneObject> victim;
        bool sawAliveAfterDestroy = false;
        // The victim is tested first because it reads empty in frames after the destroy. Within
        // the same frame the reference must still read as alive, which the flag records for the
        // test to check afterwards.
        void Update() override {
            if (!victim) return;
            quill::Destroy(victim.Get());
            sawAliveAfterDestroy = static_cast<bool>(victim);
        }
    };
    // Made after the probe, so its Update runs second. That is why the log below still holds one
    // p:Update before the destroy.
    Killer* killer = SceneObject::Create("killer")->AddComponent<Killer>();
    killer->victim = o;
    log.clear();
    world.Step(1 / 30.f);  // Start, then Update: the killer destroys
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    EXPECT_FALSE(ref);
    // The child goes with its parent, although only the parent was asked to be destroyed.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    // The probe updated before the killer ran; after the request it gets no LateUpdate.
    EXPECT_EQ(log, (std::vector<std::string>{"p:Update", "p:OnDisable", "p:OnDestroy"}));
    EXPECT_EQ(world.Find("o"), nullptr);
}

TEST_F(LifecycleTest, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    World world;
    auto prefab = SceneObject::CreateTemplate("Enemy");
    prefab->SetTag("Npc");
    prefab->SetLayer(9);
    SceneObject* eye = prefab->CreateChild("Eye");
    eye->GetTransform()->SetLocalPosition({0, 1.5f, 0});
    Probe* eyeProbe = eye->AddComponent<Probe>();
    eyeProbe->label = "eye";
    // The holder sits on the root and points down at the child and the child's component, so the
    // copy has to remap both an object and a component reference.
    Holder* holder = prefab->AddComponent<Holder>();
    SceneObject* outside = SceneObject::Create("Outside");
    holder->target = eye;
    holder->probe = eyeProbe;
    EXPECT_TRUE(log.empty());  // templates run no life cycle

    // Only the root is placed. The eye keeps its local offset of (0, 1.5, 0), so its world x
    // becomes 10 + 0 = 10.
    SceneObject* copy = world.Instantiate(*prefab, Vector3(10, 0, 0), Quaternion::Identity());
    Holder* copiedHolder = copy->GetComponent<Holder>();
    ASSERT_NE(copiedHolder, nullptr);
    SceneObject* copiedEye = copy->GetTransform()->Find("Eye")->Owner();
    EXPECT_EQ(copiedHolder->target.Get(), copiedEye);
    EXPECT_EQ(copiedHolder->probe.Get(), copiedEye->GetComponent<Probe>());
    // The copy carries the template's label before its Awake runs, which is why the log below
    // reads eye:Awake and not p:Awake.
    EXPECT_EQ(copiedEye->GetComponent<Probe>()->label, "eye");
    EXPECT_EQ(copy->Tag(), "Npc");
    EXPECT_EQ(copy->Layer(), 9);
    EXPECT_NEAR(copiedEye->GetTransform()->Position().x, 10.0f, 1e-5f);
    EXPECT_EQ(log, (std::vector<std::string>{"eye:Awake", "eye:OnEnable"}));

    // A reference that leaves the copied tree keeps pointing at the original.
    holder->target = outside;
    SceneObject* second = world.Instantiate(*prefab);
    EXPECT_EQ(second->GetComponent<Holder>()->target.Get(), outside);
}

TEST_F(LifecycleTest, FindsLiveObjectsInCreationOrder) {
    World world;
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    // Being a child of a, c would come before b in a walk of the tree. The expected a, b, c shows
    // that creation order decides.
    SceneObject* c = SceneObject::Create("c", a->GetTransform());
    for (SceneObject* o : {a, b, c}) o->SetTag("Wall");
    a->AddComponent<Probe>()->label = "a";
    b->AddComponent<Probe>()->label = "b";
    EXPECT_EQ(world.FindObjectsWithTag("Wall"), (std::vector<SceneObject*>{a, b, c}));
    // An inactive object drops out of the tag look-up and the default type look-up. Passing true
    // to FindObjectsOfType brings it back in, hence one probe and then two.
    b->SetActive(false);
    EXPECT_EQ(world.FindObjectsWithTag("Wall"), (std::vector<SceneObject*>{a, c}));
    EXPECT_EQ(world.FindObjectOfType<Probe>()->label, "a");
    EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Probe>(true).size(), 2u);
    // Find takes a path from a root object, with names separated by slashes.
    EXPECT_EQ(world.Find("a/c"), c);
}

// The tag look-ups keep what they found between calls: each change after a look must show in
// the next one, in creation order, through both look-ups.
TEST_F(LifecycleTest, TagLookupsFollowEveryChangeSinceTheLastLook) {
    World world;
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    a->SetTag("Item");
    b->SetTag("Item");
    auto prefab = SceneObject::CreateTemplate("Coin");
    prefab->SetTag("Item");
    // One vector serves several look-ups: each call replaces its contents, so results from an
    // earlier look must not linger.
    std::vector<SceneObject*> found;
    world.FindObjectsWithTag("Item", found);
    // The tagged template is not among the results; only its copy, made further down, is found.
    ASSERT_EQ(found, (std::vector<SceneObject*>{a, b}));

    b->SetTag("Warp");                                       // retagged
    world.FindObjectsWithTag("Item", found);
    EXPECT_EQ(found, (std::vector<SceneObject*>{a}));
    EXPECT_EQ(world.FindWithTag("Warp"), b);
    SceneObject* c = SceneObject::Create("c");               // made, then tagged
    c->SetTag("Item");
    SceneObject* copy = world.Instantiate(*prefab);          // a copy carries its tag in
    world.FindObjectsWithTag("Item", found);
    EXPECT_EQ(found, (std::vector<SceneObject*>{a, c, copy}));
    world.DestroyImmediate(a);                               // gone from the registry
    world.FindObjectsWithTag("Item", found);
    EXPECT_EQ(found, (std::vector<SceneObject*>{c, copy}));
    EXPECT_EQ(world.FindWithTag("Item"), c);
    b->SetTag("Item");                                       // back: keeps its creation place
    EXPECT_EQ(world.FindObjectsWithTag("Item"), (std::vector<SceneObject*>{b, c, copy}));
    // b was the only object tagged Warp and has been retagged, so the old tag must now find
    // nothing.
    EXPECT_TRUE(world.FindObjectsWithTag("Warp").empty());
}

// A component whose Probe part does not start its object: the found pointers must be those of
// the asked-for part, whichever type was asked for first and however many were made since.
struct Badge {
    virtual ~Badge() = default;
    int mark = 7;
};
class BadgedProbe : public Badge, public Probe {
    QUILL_COMPONENT(BadgedProbe)
};

TEST_F(LifecycleTest, FindsEveryPartOfAComponentTypeAsItIsMadeAndDestroyed) {
    World world;
    std::vector<BadgedProbe*> made;
    // Keeps each pointer in creation order, so that made[i] can be compared directly with what the
    // look-ups return.
    const auto make = [&](const char* name) {
        made.push_back(SceneObject::Create(name)->AddComponent<BadgedProbe>());
        made.back()->label = name;
    };
    make("first");
    // made[0] converts to a Probe pointer here, which may differ in address from the BadgedProbe
    // pointer. A look-up that returned the start of the object uncast would fail this comparison.
    EXPECT_EQ(world.FindObjectsOfType<Probe>(), (std::vector<Probe*>{made[0]}));  // asked before the rest
    make("second");
    make("third");
    EXPECT_EQ(world.FindObjectsOfType<Badge>(), (std::vector<Badge*>{made[0], made[1], made[2]}));  // asked after
    make("fourth");
    // Takes the second object out at once, without a Step. made[1] dangles from here on and must
    // not be used again.
    world.DestroyImmediate(made[1]->Owner());
    EXPECT_EQ(world.FindObjectsOfType<Probe>(), (std::vector<Probe*>{made[0], made[2], made[3]}));
    EXPECT_EQ(world.FindObjectsOfType<Badge>(), (std::vector<Badge*>{made[0], made[2], made[3]}));
    // Reading a member through each pointer shows that it really leads to the Badge part, beyond
    // comparing equal.
    for (Badge* badge : world.FindObjectsOfType<Badge>()) EXPECT_EQ(badge->mark, 7);
    EXPECT_EQ(world.FindObjectOfType<BadgedProbe>(), made[0]);
}

TEST_F(LifecycleTest, AComponentThatStartsLateKeepsItsCreationPlaceInTheFrame) {
    World world;
    SceneObject* sleeper = SceneObject::Create("sleeper");
    sleeper->SetActive(false);
    // The label is set while the object sleeps, so the later Awake and OnEnable already log
    // "sleeper".
    sleeper->AddComponent<Probe>()->label = "sleeper";
    SceneObject::Create("early")->AddComponent<Probe>()->label = "early";
    world.Step(1 / 30.f);
    // Drops what early logged in its first frame, its Start included; only the sleeper still has a
    // Start to come.
    log.clear();
    sleeper->SetActive(true);
    world.Step(1 / 30.f);
    // The sleeper was created first, so its Update and LateUpdate come before those of early,
    // although early has been running for a frame longer.
    EXPECT_EQ(log, (std::vector<std::string>{"sleeper:Awake", "sleeper:OnEnable", "sleeper:Start", "sleeper:Update",
                                             "early:Update", "sleeper:LateUpdate", "early:LateUpdate"}));
}

TEST_F(LifecycleTest, SceneLoadKeepsOnlySurvivors) {
    World world;
    int builds = 0;
    world.RegisterScene("InGame", [&] {
        ++builds;
        SceneObject::Create("Stage");
    });
    SceneObject* manager = SceneObject::Create("Manager");
    SceneObject* managerChild = SceneObject::Create("Child", manager->GetTransform());
    // Only the child is named, yet its root Manager must survive the load too, as the checks below
    // show.
    world.DontDestroyOnLoad(managerChild);
    Ref<SceneObject> loose(SceneObject::Create("Loose"));
    // Outside a frame the load is done before the call returns: Loose is gone and Stage exists
    // right away. An unregistered name returns false and leaves the current objects alone.
    EXPECT_TRUE(world.LoadScene("InGame"));
    EXPECT_FALSE(world.LoadScene("Nowhere"));
    EXPECT_FALSE(loose);
    EXPECT_NE(world.Find("Manager"), nullptr);
    EXPECT_NE(world.Find("Stage"), nullptr);

    // Inside a frame the load waits for the frame end.
    struct Loader : Component {
        QUILL_COMPONENT(Loader)
        void Update() override { World::Current().LoadScene("InGame"); }
    };
    SceneObject::Create("loader")->AddComponent<Loader>();
    // Adding the loader does not load anything yet; builds goes from 1 to 2 only within the Step.
    EXPECT_EQ(builds, 1);
    world.Step(1 / 30.f);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(world.ActiveScene(), "InGame");
    // New objects carry the tag "Untagged", so this counts every active object left: the first
    // Stage and the loader itself must be gone.
    EXPECT_EQ(world.FindObjectsWithTag("Untagged").size(), 3u);  // Manager, Child, the new Stage
}

// Every callback and hook phase of one frame, with a destroy and a scene load asked for
// during it: both happen after the end-of-frame hooks, the destroy first.
TEST_F(LifecycleTest, OneFrameRunsItsPhasesInTheDocumentedOrder) {
    // Has no Awake or OnEnable on purpose of order: both would run inside AddComponent, before out
    // is assigned, while these callbacks come later.
    struct Phases : Component {
        QUILL_COMPONENT(Phases)
        std::vector<std::string>* out = nullptr;
        void Start() override { out->push_back("Start"); }
        void FixedUpdate() override { out->push_back("FixedUpdate"); }
        void Update() override { out->push_back("Update"); }
        void LateUpdate() override { out->push_back("LateUpdate"); }
        void OnGUI() override { out->push_back("OnGUI"); }
        void OnDestroy() override { out->push_back("OnDestroy"); }
    };
    struct Victim : Component {
        QUILL_COMPONENT(Victim)
        std::vector<std::string>* out = nullptr;
        void OnDestroy() override { out->push_back("victim OnDestroy"); }
    };
    World world;
    const std::pair<FramePhase, const char*> hooks[] = {
        {FramePhase::Input, "input hook"},   {FramePhase::FixedStep, "physics hook"},
        {FramePhase::Update, "update hook"}, {FramePhase::LateUpdate, "late hook"},
        {FramePhase::Render, "render hook"}, {FramePhase::Gui, "gui hook"},
        {FramePhase::EndOfFrame, "end hook"},
    };
    for (const auto& [phase, name] : hooks) {
        // The name is copied by an init-capture, since C++17 does not allow a structured binding
        // to be captured directly. The hook then owns its pointer and does not depend on the loop
        // variable.
        world.AddHook(phase, 0, [this, name = name] { log.push_back(name); });
    }
    world.RegisterScene("Next", [this] { log.push_back("scene build"); });
    SceneObject::Create("o")->AddComponent<Phases>()->out = &log;
    SceneObject* victim = SceneObject::Create("victim");
    victim->AddComponent<Victim>()->out = &log;
    // Order 1 puts this after the logging Update hook of order 0. Both requests are thus made in
    // the middle of the frame, with LateUpdate, rendering and the GUI still to run.
    world.AddHook(FramePhase::Update, 1, [&] {
        Destroy(victim);
        world.LoadScene("Next");
    });

    world.Step(1 / 60.f);  // exactly one physics step
    // The plain OnDestroy near the end belongs to o, which the scene load removes before it builds
    // the new scene. The victim's comes earlier, from the explicit destroy.
    EXPECT_EQ(log, (std::vector<std::string>{"input hook", "Start", "FixedUpdate", "physics hook", "Update",
                                             "update hook", "LateUpdate", "late hook", "render hook", "OnGUI",
                                             "gui hook", "end hook", "victim OnDestroy", "OnDestroy",
                                             "scene build"}));
}

// The frame calls each callback only on the components that have it, but keeps creation
// order across components with and without it, lets a re-enabled component back in, and starts
// a component made during Update in the next frame.
TEST_F(LifecycleTest, CallbacksKeepCreationOrderAndTheirRulesWhenOnlySomeComponentsHaveThem) {
    struct LateOnly : Component {
        QUILL_COMPONENT(LateOnly)
        std::vector<std::string>* out = nullptr;
        void LateUpdate() override { out->push_back("late:LateUpdate"); }
    };
    struct Spawner : Component {
        QUILL_COMPONENT(Spawner)
        bool spawned = false;
        // Spawns once only; without the flag each frame would add another Probe and the log of the
        // last frame would not match.
        void Update() override {
            if (spawned) return;
            spawned = true;
            SceneObject::Create("made")->AddComponent<Probe>()->label = "made";  // after its Awake
        }
    };
    World world;
    SceneObject::Create("a")->AddComponent<Probe>()->label = "a";
    SceneObject::Create("late")->AddComponent<LateOnly>()->out = &log;
    Probe* b = SceneObject::Create("b")->AddComponent<Probe>();
    b->label = "b";
    // Two frames get every Start out of the way before the log is cleared.
    world.Step(1 / 30.f);
    world.Step(1 / 30.f);
    log.clear();
    b->SetEnabled(false);
    world.Step(1 / 30.f);
    // OnDisable is logged by SetEnabled itself, before the Step. With b off, LateOnly still comes
    // after a, as it was created between a and b.
    EXPECT_EQ(log, (std::vector<std::string>{"b:OnDisable", "a:Update", "a:LateUpdate", "late:LateUpdate"}));
    log.clear();
    b->SetEnabled(true);
    SceneObject::Create("spawner")->AddComponent<Spawner>();
    world.Step(1 / 30.f);
    // The new probe wakes in the middle of the Update phase but gets neither Start, Update nor
    // LateUpdate in this frame. b is back in its old place and gets no second Start.
    EXPECT_EQ(log, (std::vector<std::string>{"b:OnEnable", "a:Update", "b:Update", "p:Awake", "p:OnEnable",
                                             "a:LateUpdate", "late:LateUpdate", "b:LateUpdate"}));
    log.clear();
    world.Step(1 / 30.f);
    // All pending Starts run before the first Update, so made:Start leads, while its Update and
    // LateUpdate come last by creation order.
    EXPECT_EQ(log, (std::vector<std::string>{"made:Start", "a:Update", "b:Update", "made:Update", "a:LateUpdate",
                                             "late:LateUpdate", "b:LateUpdate", "made:LateUpdate"}));
}

// With the scale at 0 the second frame adds nothing to game time, which stays at 0.25, while
// unscaled time reaches 0.25 + 0.25 = 0.5. The frame is still counted, and its DeltaTime is 0.
TEST(Time, ScaleStopsGameTimeButNotUnscaledTime) {
    World world;
    world.Step(0.25f);
    Time::SetTimeScale(0);
    world.Step(0.25f);
    EXPECT_DOUBLE_EQ(Time::Now(), 0.25);
    EXPECT_DOUBLE_EQ(Time::UnscaledNow(), 0.5);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::FrameCount(), 2);
}

// A hook may remove itself or a later one, or add one ahead of itself, while it runs: a removed
// hook runs no more (its captures go when it returns), an added one runs from the next frame.
TEST(Hooks, RemovingAndAddingWhileRunningTakesEffectAtOnceOrNextFrame) {
    World world;
    std::vector<std::string> log;
    const auto alive = std::make_shared<int>(0);
    // Captured by reference in the first hook, because both ids are known only after that hook has
    // been made.
    uint64_t self = 0, later = 0;
    bool added = false;
    // The copy of alive makes the use count 2, the local one and the captured one, for as long as
    // the hook's captures exist. That lets the hook see, after removing itself, that they have not
    // been freed under it.
    self = world.AddHook(FramePhase::Update, 0, [&, alive] {
        log.push_back("self");
        world.RemoveHook(self);
        world.RemoveHook(later);
        log.push_back(alive.use_count() == 2 ? "captures kept while running" : "captures gone");
    });
    // The flag keeps this to one added hook. Its order of -1 lies before the hook now running, so
    // it must neither run late in this frame nor shift the running position.
    world.AddHook(FramePhase::Update, 1, [&] {
        log.push_back("adder");
        if (added) return;
        added = true;
        world.AddHook(FramePhase::Update, -1, [&] { log.push_back("ahead"); });
    });
    later = world.AddHook(FramePhase::Update, 2, [&] { log.push_back("later"); });
    world.Step(1 / 30.f);
    EXPECT_EQ(alive.use_count(), 1) << "the removed hook's captures are gone after the phase";
    world.Step(1 / 30.f);
    // First frame: self, then adder; later was removed before its turn. Second frame: ahead, then
    // adder, as self is gone.
    EXPECT_EQ(log, (std::vector<std::string>{"self", "captures kept while running", "adder", "ahead", "adder"}));
}

TEST(Time, FixedStepsRunAtTheirOwnRate) {
    World world;
    int steps = 0;
    float seenDelta = 0;
    // Inside a fixed step DeltaTime reads the physics step, not the frame time.
    world.AddHook(FramePhase::FixedStep, 0, [&] {
        ++steps;
        seenDelta = Time::DeltaTime();
    });
    // Thirty frames of 1/30 s make one second, which holds 60 steps of 1/60 s: two in each frame
    // on average.
    world.RunFrames(30, 1 / 30.f);
    EXPECT_EQ(steps, 60);
    EXPECT_FLOAT_EQ(seenDelta, 1 / 60.f);
}

TEST(Time, DelayedDestroyHappensAfterTheDelayInGameTime) {
    World world;
    Ref<SceneObject> o(SceneObject::Create("o"));
    world.Destroy(o.Get(), 1.0f);
    // The checks stand on either side of the due time: 29 frames fall short of one second and 31
    // pass it, so rounding in the thirtieth frame cannot decide the result.
    world.RunFrames(29);
    EXPECT_TRUE(o);
    world.RunFrames(2);
    EXPECT_FALSE(o);
}

}  // namespace
}  // namespace quill
