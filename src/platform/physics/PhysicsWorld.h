#pragma once
// PhysicsWorld: the collision world of one World, on Bullet. One per World (World::System);
// colliders, rigid bodies and character controllers register themselves while enabled.
//
//   the step     Step(dt) runs once per fixed step of the frame loop (FramePhase::FixedStep,
//                after the components' FixedUpdate): shapes follow their transforms, dynamic
//                bodies move, trigger pairs are compared with the previous step's and
//                OnTriggerExit / Enter / Stay go out, in that order
//   queries      Raycast: the nearest solid (optionally also trigger) collider on a ray
//   triggers     AddTriggerListener: a function that hears every trigger event of one object
//   settings     Gravity; the layer table comes from LayerSettings::Current()
//
// Units: metres, seconds, kilograms; gravity defaults to (0, -9.81, 0).

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/LayerSettings.h"

class btCollisionObject;

namespace quill {

class World;
class SceneObject;
class Transform;
class Component;
class Collider;
class Rigidbody;
class CharacterController;
struct PhysicsEntry;
struct PhysicsBody;
struct PhysicsHandle;
class PhysicsPairFilter;
struct BulletWorld;

enum class TriggerPhase { Enter, Stay, Exit };

// Whether a query sees trigger colliders.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Vector3 point;                                            // where the ray met the collider
    Vector3 normal;                                           // surface normal there (unit)
    float distance = 0;                                       // from the ray's origin
    Collider* collider = nullptr;                             // the collider hit

    SceneObject* Object() const;                              // the collider's object
    Transform* GetTransform() const;
    const std::string& Tag() const;                           // the collider's object's tag
};

// Hears one object's trigger events: `self` is the object's collider, `other` the one it met.
using TriggerListener = std::function<void(TriggerPhase phase, Collider& self, Collider& other)>;

class PhysicsWorld {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Of(World& world);                    // the world's physics (made on first use)

    // ---- The step --------------------------------------------------------------------------
    void Step(float dt);
    uint64_t StepCount() const { return steps_; }
    Vector3 Gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity);

    // ---- Queries ---------------------------------------------------------------------------
    // The nearest collider along the ray within maxDistance (kInfinity: no limit) on a layer in
    // layerMask. A collider that contains the origin is not hit. False when nothing is hit.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                 int layerMask = LayerMask::kEverything, QueryTriggers triggers = QueryTriggers::Ignore);

    // ---- Trigger listeners -----------------------------------------------------------------
    // Hears every trigger event delivered to `object` (after its components have had theirs).
    // The listener ends with the object, or with RemoveTriggerListener.
    uint64_t AddTriggerListener(SceneObject& object, TriggerListener listener);
    void RemoveTriggerListener(uint64_t id);
    // Expires when this physics world is gone (for handles that may outlive it).
    std::weak_ptr<const int> Lifetime() const { return lifetime_; }

    // ---- Introspection ---------------------------------------------------------------------
    size_t ColliderCount() const { return entries_.size(); }  // colliders in the world
    size_t TriggerPairCount() const { return pairs_.size(); } // overlapping pairs that report
    // The queries made so far: a benchmark's before and after do the same work when these agree.
    struct QueryCounts {
        uint64_t moves = 0;         // character controller moves that reached the world
        uint64_t stepOutTests = 0;  // contact tests of a move's capsule against what it stands in
        uint64_t sweeps = 0;        // capsule sweeps of a move's slide
        uint64_t rays = 0;          // Raycast calls that reached the world
    };
    const QueryCounts& Queries() const { return queries_; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;
    friend class PhysicsPairFilter;

    struct PairKey {
        uint64_t a, b;                                        // registration serials, a < b
        auto operator<=>(const PairKey&) const = default;
    };
    struct Pair {
        Collider* a;
        Collider* b;
        bool entered;                                         // the enter went out
    };
    struct Listener {
        uint64_t id;
        SceneObject* object;
        uint64_t destroyListener;
        std::shared_ptr<const TriggerListener> fn;            // shared, so a delivery copies no function
    };
    struct Delivery {                                         // what one depth of Deliver keeps alive
        std::vector<std::shared_ptr<Component>> components;
        std::vector<std::shared_ptr<const TriggerListener>> hearing;
    };
    struct Event {
        TriggerPhase phase;
        PairKey key;
        std::shared_ptr<Component> a, b;                      // kept alive while it goes out
    };

    // Membership (called by the components).
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider, bool notify = true);  // notify: send the exits
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void MarkShapeDirty(Collider& collider);
    void MarkDirty() { dirty_ = true; }                       // something the sync must look at
    unsigned MoveController(CharacterController& controller, Vector3 displacement);
    Vector3 BodyVelocity(const Rigidbody& body) const;
    void SetBodyVelocity(Rigidbody& body, Vector3 velocity);
    void RefreshBody(Rigidbody& body);

    // Keeping Bullet in step with the scene.
    void Sync();
    void SyncEverything();
    void SyncLayersAndMoves();
    void SyncMoved();
    void SyncSecondPassAndBodies();
    void FinishSync();
    void ClearMoved();
    void Unqueue(PhysicsHandle& handle);
    void SyncEntry(PhysicsEntry& entry);
    void SyncBody(PhysicsBody& body);
    void SyncMovedTree();
    void ReAdd(PhysicsEntry& entry);
    void RemoveFromBullet(PhysicsEntry& entry);
    void PlaceEntry(PhysicsEntry& entry);
    void RebuildBody(PhysicsBody& body);
    void RemoveBodyFromBullet(PhysicsBody& body);
    void RecomputeAttachments();
    void WriteBackBodies();
    bool Reports(const PhysicsEntry& a, const PhysicsEntry& b) const;
    bool NeedsPair(const PhysicsHandle& a, const PhysicsHandle& b) const;

    // Triggers.
    void UpdateTriggers();
    void Dispatch(const std::vector<Event>& events);
    void Deliver(TriggerPhase phase, Collider& self, Collider& other);
    // A live component of the object may handle the callback (it has not been seen to lack it).
    static bool HasHandler(const SceneObject& object, TriggerPhase phase);
    bool PairAlive(const PairKey& key, const Collider& a, const Collider& b) const;

    World& world_;
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
    uint64_t hook_ = 0;
    std::unique_ptr<BulletWorld> bullet_;
    std::unique_ptr<PhysicsPairFilter> filter_;
    LayerSettings layers_;
    uint64_t layersGeneration_ = 0;
    Vector3 gravity_{0, -9.81f, 0};
    uint64_t steps_ = 0;
    uint64_t nextSerial_ = 1;
    uint64_t nextListener_ = 1;
    bool attachmentsDirty_ = true;
    bool dirty_ = true;
    uint64_t nextBodySerial_ = 1;
    uint64_t syncedLayers_ = 0;                               // SceneObject::LayerChangeCount at the last sync
    std::vector<PhysicsHandle*> moved_;                       // records whose transform moved since the sync
    std::vector<std::unique_ptr<PhysicsEntry>> entries_;      // registration order
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    using PairList = std::vector<std::pair<PairKey, Pair>>;   // in key order, one entry a key
    static Pair* FindPair(PairList& pairs, const PairKey& key);
    PairList pairs_;
    PairList nextPairs_;                                      // the step's buffers, kept
    std::vector<Event> events_;
    std::vector<Event> stays_;
    std::vector<Listener> listeners_;
    QueryCounts queries_;
    std::deque<Delivery> deliveries_;                         // Deliver's buffers, one per depth (stay put)
    size_t deliveryDepth_ = 0;
};

}  // namespace quill
