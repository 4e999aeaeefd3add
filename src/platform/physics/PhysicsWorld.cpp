#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/QueryBroadphase.h"
#include "platform/physics/Rigidbody.h"

namespace quill {

// ---- Records behind Bullet's user pointers ------------------------------------------------

// A collider's or a body's record; it watches the transform it sits on, and a move puts it on
// the world's list of what the next sync must look at.
struct PhysicsHandle : PoseWatcher {
    PhysicsHandle(bool body, std::vector<PhysicsHandle*>& movedList) : isBody(body), moved(&movedList) {}
    void PoseChanged() override {
        if (queued) return;
        queued = true;
        moved->push_back(this);
    }
    bool isBody;
    uint64_t serial = 0;                                      // registration order (entries and bodies apart)
    bool queued = false;                                      // on the moved list
    std::vector<PhysicsHandle*>* moved;

protected:
    ~PhysicsHandle() = default;
};

// One collider in the world. Every collider, solid or trigger, static or moving, is one Bullet
// collision object: ray casts, sweeps and trigger pairs all look at these.
struct PhysicsEntry final : PhysicsHandle {
    explicit PhysicsEntry(std::vector<PhysicsHandle*>& movedList) : PhysicsHandle(false, movedList) {}
    Collider* collider = nullptr;
    btCollisionObject object;
    std::unique_ptr<btCollisionShape> shape;
    uint64_t version = 0;                                     // transform version last placed
    Vector3 scale{0, 0, 0};                                   // world scale the shape was built for
    int layer = -1;
    bool trigger = false;
    bool controller = false;
    Rigidbody* attached = nullptr;
    bool mover = false;                                       // attached to a body, or a controller
    bool dynamicPart = false;                                 // solid part of a dynamic body
    bool inBullet = false;
    bool placed = false;                                      // has had a finite pose
    bool shapeDirty = true;
    bool flagsDirty = true;
    // What the narrowphase last saw of this collider (StepDispatcher).
    btTransform seenPose = btTransform::getIdentity();
    const btCollisionShape* seenShape = nullptr;
    uint64_t seenAt = 0;                                      // the dispatch that last looked
    bool still = false;                                       // the same at seenAt as at the one before
};

// One Rigidbody. A dynamic one is a Bullet rigid body whose compound shape copies its solid
// colliders; a kinematic one has no Bullet object (its colliders move with the transform).
struct PhysicsBody final : PhysicsHandle {
    explicit PhysicsBody(std::vector<PhysicsHandle*>& movedList) : PhysicsHandle(true, movedList) {}
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;            // for a body without solid colliders
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    std::unique_ptr<btRigidBody> body;
    bool solid = false;                                       // has solid colliders
    bool inBullet = false;
    bool dirty = true;
    int layer = 0;
    uint64_t version = 0;
    Vector3 placedPosition;
    Quaternion placedRotation;
};

namespace {
PhysicsEntry* EntryOf(const btCollisionObject* object) {
    const auto* handle = static_cast<const PhysicsHandle*>(object->getUserPointer());
    if (handle == nullptr || handle->isBody) return nullptr;
    return const_cast<PhysicsEntry*>(static_cast<const PhysicsEntry*>(handle));
}

}  // namespace

// Counts the contact points an algorithm adds while it updates a pair's manifold.
class CountingResult final : public btManifoldResult {
public:
    // `marking`: each point added is marked in the manifold (in its shape indices, which only
    // contact callbacks read, and the world has none) until Settle, so that Settle can tell
    // where every one of them went.
    CountingResult(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1, bool marking)
        : btManifoldResult(w0, w1), marking_(marking) {}

    void addContactPoint(const btVector3& normalOnBInWorld, const btVector3& pointInWorld, btScalar depth) override {
        const btScalar threshold = m_manifoldPtr->getContactBreakingThreshold();
        const bool kept = depth <= threshold;                 // the base keeps nothing farther
        const int index0 = m_index0;
        const int index1 = m_index1;
        if (kept) {
            if (marking_) m_index0 = m_index1 = kMarked + added_;
            ++added_;
            threshold_ = threshold;
            depth_ = depth;
        }
        btManifoldResult::addContactPoint(normalOnBInWorld, pointInWorld, depth);
        m_index0 = index0;
        m_index1 = index1;
    }

    // After the update: whether running it again on the same poses would leave the manifold as
    // it is now. With marking, the marks come off here (the manifold is then bit for bit what
    // the update made of it).
    bool Settle() {
        if (!marking_) return OnePointRepeatable();
        return MarkedRepeatable();
    }

private:
    static constexpr int kMarked = 1 << 20;                   // shape indices of Bullet's own are -1 or small

    // It added nothing (then only the refresh ran, and it is idempotent), or it added one point
    // that stays well inside the breaking distance (so the refresh kept it, and the same point
    // again replaces it by itself, being the only cached point at distance zero).
    bool OnePointRepeatable() const {
        constexpr btScalar kSmallestThreshold = 1e-3f;        // far above the refresh's rounding
        return added_ == 0 || (added_ == 1 && threshold_ >= kSmallestThreshold && depth_ <= 0.5f * threshold_);
    }

    // Every point the update added is still in the manifold after its refresh, each in a slot of
    // its own, and no two cached points share their point on the first shape. The same update
    // again adds the same points in the same order; each finds itself in the cache at distance
    // zero (the only one there, the others being apart) and replaces itself, and the refresh
    // then computes every cached point as it did this time, keeping them all.
    bool MarkedRepeatable() {
        bool repeatable = added_ <= kMaxMarked;
        uint32_t seen = 0;
        btPersistentManifold* manifold = m_manifoldPtr;
        const int count = manifold != nullptr ? manifold->getNumContacts() : 0;
        for (int i = 0; i < count; ++i) {
            btManifoldPoint& point = manifold->getContactPoint(i);
            const int mark = point.m_index0 - kMarked;
            if (point.m_index0 != point.m_index1) repeatable = false;
            if (mark >= 0) {
                point.m_index0 = point.m_index1 = -1;         // as the wrappers give them
                const uint32_t bit = mark < kMaxMarked ? 1u << mark : 0u;
                if (bit == 0 || (seen & bit) != 0) repeatable = false;
                seen |= bit;
            }
            for (int j = 0; j < i && repeatable; ++j)
                repeatable = Apart(manifold->getContactPoint(j).m_localPointA, point.m_localPointA);
        }
        return repeatable && seen == (added_ >= 32 ? ~0u : (1u << added_) - 1u);
    }
    // The cache's distance between the two points cannot come out zero.
    static bool Apart(const btVector3& a, const btVector3& b) {
        constexpr btScalar kApart = 1e-20f;                   // squares stay far above the smallest float
        return std::fabs(a.x() - b.x()) > kApart || std::fabs(a.y() - b.y()) > kApart ||
               std::fabs(a.z() - b.z()) > kApart;
    }

    static constexpr int kMaxMarked = 16;
    bool marking_;
    int added_ = 0;
    btScalar threshold_ = 0;
    btScalar depth_ = 0;
};

// Bullet's dispatcher, sparing the narrowphase of pairs that cannot change: a pair whose two
// colliders hold the same pose and shape as at the previous step, and whose last update was
// repeatable (above), would get the same manifold again, so its algorithm is not run. A
// headless frame of two steps moves the characters once, so the second step spares most
// pairs. Worlds that simulate dynamic bodies run every pair: the solver reads the points' ages.
class StepDispatcher final : public btCollisionDispatcher {
public:
    explicit StepDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
        setNearCallback(&StepDispatcher::Near);
    }
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override {
        ++dispatches_;
        btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
    }
    void SetSparing(bool sparing) { sparing_ = sparing; }

private:
    // As Bullet's default near callback, with the sparing check before the algorithm runs.
    // Each pair keeps its last update in the pair's spare word (Bullet zeroes it when it makes
    // the pair and reads it nowhere), so no record is allocated: the dispatch that last updated
    // or spared it, shifted up by one, and whether that update was repeatable.
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info) {
        auto& self = static_cast<StepDispatcher&>(base);
        auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (!self.needsCollision(o0, o1)) return;
        const bool still0 = self.Still(*o0);
        const bool still1 = self.Still(*o1);
        btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
        btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
        const bool fresh = pair.m_algorithm == nullptr;
        if (fresh) pair.m_algorithm = self.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        if (pair.m_algorithm == nullptr) return;
        const uintptr_t last = reinterpret_cast<uintptr_t>(pair.m_internalInfo1);
        const bool sameAsLastStep = !fresh && (last >> 1) + 1 == self.dispatches_ && still0 && still1;
        if (self.sparing_ && sameAsLastStep && (last & 1) != 0) {
            pair.m_internalInfo1 = reinterpret_cast<void*>(static_cast<uintptr_t>(self.dispatches_ << 1 | 1));
            return;
        }
        // Box pairs (Bullet's box-box algorithm) add up to four points an update: theirs are
        // followed one by one.
        const bool boxes = o0->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
                           o1->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
        CountingResult result(&w0, &w1, boxes);
        if (info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE) {
            pair.m_algorithm->processCollision(&w0, &w1, info, &result);
        } else {
            const btScalar toi = pair.m_algorithm->calculateTimeOfImpact(o0, o1, info, &result);
            if (info.m_timeOfImpact > toi) info.m_timeOfImpact = toi;
        }
        const uintptr_t repeatable = result.Settle() ? 1 : 0;
        pair.m_internalInfo1 = reinterpret_cast<void*>(static_cast<uintptr_t>(self.dispatches_ << 1 | repeatable));
    }
    // The collider holds the pose and shape it had at the previous dispatch (bit for bit).
    // Bodies are never still.
    bool Still(btCollisionObject& object) {
        PhysicsEntry* entry = EntryOf(&object);
        if (entry == nullptr) return false;
        if (entry->seenAt == dispatches_) return entry->still;
        const btTransform& pose = object.getWorldTransform();
        entry->still = entry->seenAt + 1 == dispatches_ && entry->seenShape == object.getCollisionShape() &&
                       std::memcmp(&entry->seenPose, &pose, sizeof(btTransform)) == 0;
        entry->seenPose = pose;
        entry->seenShape = object.getCollisionShape();
        entry->seenAt = dispatches_;
        return entry->still;
    }

    uint64_t dispatches_ = 0;
    bool sparing_ = false;
};

// Bullet's world, knowing which of its objects are awake: the movers and the bodies (the static
// pieces sleep for good). The step refreshes the bounds of those alone, in the world's order,
// instead of looking at every static piece of the course.
class StepWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addCollisionObject(btCollisionObject* object, int group, int mask) override {
        awakeKnown_ = false;
        btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    }
    void removeCollisionObject(btCollisionObject* object) override {
        awakeKnown_ = false;
        btDiscreteDynamicsWorld::removeCollisionObject(object);
    }
    void addRigidBody(btRigidBody* body) override {
        awakeKnown_ = false;
        btDiscreteDynamicsWorld::addRigidBody(body);
    }
    void addRigidBody(btRigidBody* body, int group, int mask) override {
        awakeKnown_ = false;
        btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    }
    void removeRigidBody(btRigidBody* body) override {
        awakeKnown_ = false;
        btDiscreteDynamicsWorld::removeRigidBody(body);
    }
    // Each object's activation is set when it is added and never changes after, so the awake
    // list made after the last change holds exactly those the base class would refresh.
    void updateAabbs() override {
        if (!awakeKnown_) {
            awake_.clear();
            for (int i = 0; i < m_collisionObjects.size(); ++i)
                if (m_collisionObjects[i]->isActive()) awake_.push_back(m_collisionObjects[i]);
            awakeKnown_ = true;
        }
        for (btCollisionObject* object : awake_)
            if (!KeepBounds(*object)) updateSingleAabb(object);
    }
    // The step without dynamics when there is no body to move: with no Bullet rigid body, the
    // islands, the solver and the integration have nothing to do, and only the collision
    // detection (the trigger pairs) is left.
    void Step(float dt) {
        auto* dispatcher = static_cast<StepDispatcher*>(getDispatcher());
        if (getNonStaticRigidBodies().size() > 0 || getNumConstraints() > 0) {
            dispatcher->SetSparing(false);
            stepSimulation(dt, 0);
            return;
        }
        dispatcher->SetSparing(true);
        btDispatcherInfo& info = getDispatchInfo();
        info.m_timeStep = dt;
        info.m_stepCount = 0;
        info.m_debugDraw = getDebugDrawer();
        performDiscreteCollisionDetection();
    }

private:
    // Most awake objects were placed by the sync (which refreshed their bounds) or did not move
    // since the last step, so their refresh here finds the box the broadphase already holds.
    // For such a box, Bullet's refresh does nothing but count the call and file the proxy under
    // the current stage, first in its list; that is done here without the tree's update (whose
    // leaf already contains the box). Anything else (a box that changed, a proxy in the fixed
    // tree, a dynamic body's swept box, an oversized box) takes Bullet's own refresh.
    bool KeepBounds(btCollisionObject& object) {
        auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
        if (proxy == nullptr || proxy->stage == btDbvtBroadphase::STAGECOUNT) return false;
        if (object.getInternalType() == btCollisionObject::CO_RIGID_BODY && !object.isStaticOrKinematicObject())
            return false;
        btVector3 lo, hi;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        lo -= threshold;
        hi += threshold;
        if (!SameBits(lo, proxy->m_aabbMin) || !SameBits(hi, proxy->m_aabbMax)) return false;
        // Bullet refuses boxes of 1e12 square metres and more; anything near that is left to it.
        if (!object.isStaticObject() && !((hi - lo).length2() < btScalar(0.5e12))) return false;
        if (!proxy->leaf->volume.Contain(btDbvtVolume::FromMM(lo, hi))) return false;
        auto& broadphase = *static_cast<btDbvtBroadphase*>(getBroadphase());
        ++broadphase.m_updates_call;
        Unlink(*proxy, broadphase.m_stageRoots[proxy->stage]);
        proxy->stage = broadphase.m_stageCurrent;
        LinkFirst(*proxy, broadphase.m_stageRoots[broadphase.m_stageCurrent]);
        return true;
    }
    static bool SameBits(const btVector3& a, const btVector3& b) {
        return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
    }
    // The broadphase's stage lists, doubly linked through the proxies.
    static void Unlink(btDbvtProxy& proxy, btDbvtProxy*& list) {
        if (proxy.links[0] != nullptr) proxy.links[0]->links[1] = proxy.links[1];
        else list = proxy.links[1];
        if (proxy.links[1] != nullptr) proxy.links[1]->links[0] = proxy.links[0];
    }
    static void LinkFirst(btDbvtProxy& proxy, btDbvtProxy*& list) {
        proxy.links[0] = nullptr;
        proxy.links[1] = list;
        if (list != nullptr) list->links[0] = &proxy;
        list = &proxy;
    }

    std::vector<btCollisionObject*> awake_;
    bool awakeKnown_ = false;
};

struct BulletWorld {
    btDefaultCollisionConfiguration configuration;
    StepDispatcher dispatcher{&configuration};
    QueryBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    StepWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

// Decides which Bullet pairs exist at all: the layer matrix, and only pairs that can matter
// (a trigger with a mover, or a dynamic body with something solid). Static course pieces never
// pair with each other.
class PhysicsPairFilter final : public btOverlapFilterCallback {
public:
    explicit PhysicsPairFilter(const PhysicsWorld& physics) : physics_(physics) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const auto* h0 = static_cast<const PhysicsHandle*>(o0->getUserPointer());
        const auto* h1 = static_cast<const PhysicsHandle*>(o1->getUserPointer());
        if (h0 == nullptr || h1 == nullptr) return false;
        return physics_.NeedsPair(*h0, *h1);
    }

private:
    const PhysicsWorld& physics_;
};

namespace {

constexpr float kMinSweep = 1e-6f;
constexpr float kOverlapDepth = 1e-5f;                        // contact closer than this overlaps

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool IsFinite(Quaternion q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

// The basis of the unturned pose, as Bullet builds it from the identity quaternion.
const btMatrix3x3& UprightBasis() {
    static const btMatrix3x3 basis(ToBullet(Quaternion::Identity().Normalized()));
    return basis;
}

// An upright pose (every controller's capsule) takes the basis built once: Bullet's basis
// depends on the rotation alone, so the same bits come out.
btTransform MakeTransform(Vector3 position, Quaternion rotation) {
    static const Quaternion kUpright = Quaternion::Identity();
    if (std::memcmp(&rotation, &kUpright, sizeof(Quaternion)) == 0) return btTransform(UprightBasis(), ToBullet(position));
    return btTransform(ToBullet(rotation.Normalized()), ToBullet(position));
}

// The object or one of its ancestors is `root`.
bool IsWithin(const SceneObject* object, const SceneObject* root) {
    for (const SceneObject* o = object; o != nullptr; o = o->Parent())
        if (o == root) return true;
    return false;
}

// Distance from `point` to the farthest corner of the box [lo, hi]. Each axis takes the side
// farther away: a sum of squares only grows with each of its terms, so that corner's length is
// the largest of the eight, to the last bit.
float FarthestCornerDistance(const btVector3& lo, const btVector3& hi, const btVector3& point) {
    btVector3 corner(0, 0, 0);
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar below = lo[axis] - point[axis], above = hi[axis] - point[axis];
        corner[axis] = above * above > below * below ? hi[axis] : lo[axis];
    }
    return std::max(0.0f, (corner - point).length());
}

// Ray test keeping the nearest collider that passes the layer mask and the trigger rule.
struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers) {
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact on curved shapes
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsEntry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (e == nullptr) return false;
        if (e->trigger && !triggers_) return false;
        return ((mask_ >> e->layer) & 1u) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        if (result.m_hitFraction <= 0) return m_closestHitFraction;  // the ray starts inside
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    uint32_t mask_;
    bool triggers_;
};

// What a character controller may bump into: solid colliders on layers its layer collides
// with, outside its own object tree.
bool BlocksController(const PhysicsEntry& other, const PhysicsEntry& self, const LayerSettings& layers) {
    if (&other == &self || other.trigger) return false;
    if (!layers.Collides(self.layer, other.layer)) return false;
    return !IsWithin(other.collider->Owner(), self.collider->Owner());
}

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const PhysicsEntry& self, const LayerSettings& layers)
        : ClosestConvexResultCallback(from, to), self_(self), layers_(layers), dir_((to - from).normalized()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsEntry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return e != nullptr && BlocksController(*e, self_, layers_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Surfaces we move away from or along (resting contact) do not stop the move.
        if (normal.dot(dir_) >= -1e-4f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const PhysicsEntry& self_;
    const LayerSettings& layers_;
    btVector3 dir_;
};

// Deepest penetration of the controller's capsule into a solid collider.
struct PenetrationCallback final : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const PhysicsEntry& self, const LayerSettings& layers) : self_(self), layers_(layers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsEntry* e = EntryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return e != nullptr && BlocksController(*e, self_, layers_);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        const float depth = -cp.getDistance();
        if (depth <= deepest) return 0;
        deepest = depth;
        // The normal points from object 1 towards object 0.
        push = w0->getCollisionObject() == &self_.object ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        return 0;
    }
    const PhysicsEntry& self_;
    const LayerSettings& layers_;
    float deepest = 0;
    btVector3 push{0, 0, 0};
};

}  // namespace

// ---- RaycastHit -----------------------------------------------------------------------------

SceneObject* RaycastHit::Object() const { return collider != nullptr ? collider->Owner() : nullptr; }
Transform* RaycastHit::GetTransform() const { return collider != nullptr ? collider->GetTransform() : nullptr; }
const std::string& RaycastHit::Tag() const {
    static const std::string kNone;
    return collider != nullptr ? collider->Tag() : kNone;
}

// ---- Construction ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world), bullet_(std::make_unique<BulletWorld>()), filter_(std::make_unique<PhysicsPairFilter>(*this)) {
    bullet_->world.getPairCache()->setOverlapFilterCallback(filter_.get());
    bullet_->world.setForceUpdateAllAabbs(false);             // we update what moves
    bullet_->world.setGravity(ToBullet(gravity_));
    layers_ = LayerSettings::Current();
    layersGeneration_ = LayerSettings::Generation();
    hook_ = world_.AddHook(FramePhase::FixedStep, 0, [this] { Step(world_.Clock().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() {
    world_.RemoveHook(hook_);
    for (auto& body : bodies_) {
        RemoveBodyFromBullet(*body);
        body->rigidbody->physics_ = nullptr;
        body->rigidbody->body_ = nullptr;
    }
    for (auto& entry : entries_) {
        RemoveFromBullet(*entry);
        entry->collider->physics_ = nullptr;
        entry->collider->entry_ = nullptr;
    }
    for (const Listener& l : listeners_)
        if (IsAlive(l.object)) l.object->RemoveDestroyListener(l.destroyListener);
}

PhysicsWorld& PhysicsWorld::Of(World& world) { return world.System<PhysicsWorld>(); }

void PhysicsWorld::SetGravity(Vector3 gravity) {
    gravity_ = gravity;
    bullet_->world.setGravity(ToBullet(gravity));
    for (auto& body : bodies_) body->dirty = true;
    dirty_ = true;
}

// ---- Membership -----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.entry_ != nullptr) return;
    auto entry = std::make_unique<PhysicsEntry>(moved_);
    entry->collider = &collider;
    entry->serial = nextSerial_++;
    entry->controller = dynamic_cast<CharacterController*>(&collider) != nullptr;
    entry->object.setUserPointer(static_cast<PhysicsHandle*>(entry.get()));
    collider.GetTransform()->AddPoseWatcher(*entry);
    collider.entry_ = entry.get();
    collider.physics_ = this;
    entries_.push_back(std::move(entry));
    attachmentsDirty_ = true;
    dirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider, bool notify) {
    PhysicsEntry* entry = collider.entry_;
    if (entry == nullptr) return;
    RemoveFromBullet(*entry);
    if (entry->dynamicPart) attachmentsDirty_ = true;
    const uint64_t serial = entry->serial;

    // Pairs with this collider end now: their exits go out before it is gone.
    std::vector<Event> exits;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.a != serial && it->first.b != serial) {
            ++it;
            continue;
        }
        if (it->second.entered && notify)
            exits.push_back({TriggerPhase::Exit, it->first, it->second.a->shared_from_this(),
                             it->second.b->shared_from_this()});
        it = pairs_.erase(it);
    }
    collider.entry_ = nullptr;
    collider.physics_ = nullptr;
    Unqueue(*entry);
    std::erase_if(entries_, [&](const auto& e) { return e.get() == entry; });

    // The leaving collider is no longer in the world, so deliver without the alive check.
    for (const Event& e : exits) {
        auto& a = static_cast<Collider&>(*e.a);
        auto& b = static_cast<Collider&>(*e.b);
        Deliver(TriggerPhase::Exit, a, b);
        Deliver(TriggerPhase::Exit, b, a);
    }
}

void PhysicsWorld::MarkShapeDirty(Collider& collider) {
    if (collider.entry_ == nullptr) return;
    collider.entry_->shapeDirty = true;
    dirty_ = true;
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.body_ != nullptr) return;
    auto body = std::make_unique<PhysicsBody>(moved_);
    body->rigidbody = &rigidbody;
    body->serial = nextBodySerial_++;
    rigidbody.GetTransform()->AddPoseWatcher(*body);
    rigidbody.body_ = body.get();
    rigidbody.physics_ = this;
    bodies_.push_back(std::move(body));
    attachmentsDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody.body_;
    if (body == nullptr) return;
    rigidbody.velocity_ = BodyVelocity(rigidbody);
    RemoveBodyFromBullet(*body);
    rigidbody.body_ = nullptr;
    rigidbody.physics_ = nullptr;
    Unqueue(*body);
    std::erase_if(bodies_, [&](const auto& b) { return b.get() == body; });
    attachmentsDirty_ = true;
}

void PhysicsWorld::RefreshBody(Rigidbody& rigidbody) {
    if (rigidbody.body_ == nullptr) return;
    rigidbody.body_->dirty = true;
    attachmentsDirty_ = true;
    dirty_ = true;                                  // kinematic flag changes who is a part
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& rigidbody) const {
    const PhysicsBody* body = rigidbody.body_;
    if (body == nullptr || !body->inBullet) return rigidbody.velocity_;
    return FromBullet(body->body->getLinearVelocity());
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rigidbody, Vector3 velocity) {
    rigidbody.velocity_ = velocity;
    PhysicsBody* body = rigidbody.body_;
    if (body != nullptr && body->inBullet) body->body->setLinearVelocity(ToBullet(velocity));
}

// ---- Keeping Bullet in step with the scene --------------------------------------------------

void PhysicsWorld::RecomputeAttachments() {
    for (auto& entry : entries_) {
        Rigidbody* attached = entry->collider->AttachedRigidbody();
        if (attached != nullptr && attached->body_ == nullptr) attached = nullptr;  // not in the world
        const bool mover = attached != nullptr || entry->controller;
        // A controller is only ever moved by its Move, so it is never part of a body's shape.
        const bool dynamicPart = attached != nullptr && !attached->IsKinematic() && !entry->collider->IsTrigger() &&
                                 !entry->controller;
        if (attached != entry->attached || mover != entry->mover || dynamicPart != entry->dynamicPart) {
            entry->attached = attached;
            entry->mover = mover;
            entry->dynamicPart = dynamicPart;
            entry->flagsDirty = true;
        }
    }
    for (auto& body : bodies_) body->dirty = true;
    attachmentsDirty_ = false;
}

void PhysicsWorld::Sync() {
    if (dirty_ || attachmentsDirty_ || LayerSettings::Generation() != layersGeneration_) {
        SyncEverything();
    } else if (SceneObject::LayerChangeCount() != syncedLayers_) {
        SyncLayersAndMoves();
    } else if (!moved_.empty()) {
        SyncMoved();
    }
}

// Something that may touch any collider changed (the layer table, a shape, a trigger flag, a
// body, a collider): every record is looked at, in registration order.
void PhysicsWorld::SyncEverything() {
    if (LayerSettings::Generation() != layersGeneration_) {
        layers_ = LayerSettings::Current();
        layersGeneration_ = LayerSettings::Generation();
        for (auto& entry : entries_) entry->flagsDirty = true;
        for (auto& body : bodies_) body->dirty = true;
    }
    if (attachmentsDirty_) RecomputeAttachments();
    for (auto& entry : entries_) SyncEntry(*entry);
    SyncSecondPassAndBodies();
}

// Some object changed layer (any object: the count is the scene's): the colliders on a new
// layer and those that moved are looked at, in registration order, and every body, as the full
// sync would; the other colliders would have nothing to do there.
void PhysicsWorld::SyncLayersAndMoves() {
    for (auto& entry : entries_)
        if (entry->queued || entry->collider->Owner()->Layer() != entry->layer) SyncEntry(*entry);
    SyncSecondPassAndBodies();
}

// After the first pass over the colliders: one that moved to another parent marked the
// attachments, and they all go again; then every body.
void PhysicsWorld::SyncSecondPassAndBodies() {
    if (attachmentsDirty_) {
        RecomputeAttachments();
        for (auto& entry : entries_) SyncEntry(*entry);
    }
    for (auto& body : bodies_) SyncBody(*body);
    FinishSync();
}

// Only transforms moved: the records on the moved list are looked at, in the order the full
// sync would take them (colliders by registration, then bodies), so Bullet sees the same calls.
void PhysicsWorld::SyncMoved() {
    const auto byOrder = [](const PhysicsHandle* x, const PhysicsHandle* y) {
        return x->isBody != y->isBody ? !x->isBody : x->serial < y->serial;
    };
    std::sort(moved_.begin(), moved_.end(), byOrder);
    const auto colliders = static_cast<size_t>(
        std::find_if(moved_.begin(), moved_.end(), [](const PhysicsHandle* h) { return h->isBody; }) - moved_.begin());
    // By index: a collider that rebuilds its part of a body puts the body on the list.
    for (size_t i = 0; i < colliders; ++i) SyncEntry(static_cast<PhysicsEntry&>(*moved_[i]));
    if (attachmentsDirty_) return SyncSecondPassAndBodies();  // a collider moved to another parent
    std::sort(moved_.begin() + static_cast<std::ptrdiff_t>(colliders), moved_.end(), byOrder);
    for (size_t i = colliders; i < moved_.size(); ++i) SyncBody(static_cast<PhysicsBody&>(*moved_[i]));
    FinishSync();
}

void PhysicsWorld::FinishSync() {
    ClearMoved();
    syncedLayers_ = SceneObject::LayerChangeCount();
    dirty_ = false;
}

void PhysicsWorld::ClearMoved() {
    for (PhysicsHandle* h : moved_) h->queued = false;
    moved_.clear();
}

void PhysicsWorld::Unqueue(PhysicsHandle& handle) {
    if (handle.queued) std::erase(moved_, &handle);
    handle.queued = false;
}

void PhysicsWorld::SyncBody(PhysicsBody& body) {
    const Transform* t = body.rigidbody->GetTransform();
    if (body.rigidbody->Owner()->Layer() != body.layer) body.dirty = true;
    if (body.dirty) {
        RebuildBody(body);
    } else if (body.inBullet && t->Version() != body.version && IsFinite(t->Position())) {
        // The transform was moved from outside the step: teleport, keeping the velocity.
        const btTransform pose = MakeTransform(t->Position(), t->Rotation());
        body.body->setWorldTransform(pose);
        body.body->setInterpolationWorldTransform(pose);
        body.placedPosition = t->Position();
        body.placedRotation = t->Rotation();
        body.version = t->Version();
        bullet_->world.updateSingleAabb(body.body.get());
    }
}

// Brings the colliders and bodies of one object tree up to date (after a controller moved it).
// The moved list was empty after the sync the move began with, so it holds that tree's records
// alone, in the order the move reached them: the tree depth first, as GetComponentsInChildren
// lists it. Records of one object come newest watcher first; they are put in component order.
namespace {

// Where the record's component sits among its object's components.
size_t ComponentIndex(const PhysicsHandle& handle) {
    const Component* component = handle.isBody ? static_cast<const Component*>(static_cast<const PhysicsBody&>(handle).rigidbody)
                                               : static_cast<const PhysicsEntry&>(handle).collider;
    const auto& all = component->Owner()->Components();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].get() == component) return i;
    return all.size();
}

}  // namespace

void PhysicsWorld::SyncMovedTree() {
    for (size_t first = 0; first < moved_.size();) {
        size_t last = first + 1;
        while (last < moved_.size() && moved_[last]->Watched() == moved_[first]->Watched()) ++last;
        if (last - first > 1)
            std::sort(moved_.begin() + static_cast<std::ptrdiff_t>(first), moved_.begin() + static_cast<std::ptrdiff_t>(last),
                      [](const PhysicsHandle* x, const PhysicsHandle* y) { return ComponentIndex(*x) < ComponentIndex(*y); });
        first = last;
    }
    const size_t count = moved_.size();
    for (size_t i = 0; i < count; ++i)
        if (!moved_[i]->isBody) SyncEntry(static_cast<PhysicsEntry&>(*moved_[i]));
    // By index: a collider that rebuilt its part of a body put the body on the list.
    for (size_t i = 0; i < moved_.size(); ++i)
        if (moved_[i]->isBody) SyncBody(static_cast<PhysicsBody&>(*moved_[i]));
}

void PhysicsWorld::SyncEntry(PhysicsEntry& entry) {
    const Collider& collider = *entry.collider;
    const Transform* t = collider.GetTransform();
    const int layer = collider.Owner()->Layer();
    if (layer != entry.layer || collider.IsTrigger() != entry.trigger) {
        entry.layer = layer;
        entry.trigger = collider.IsTrigger();
        entry.flagsDirty = true;
        attachmentsDirty_ = attachmentsDirty_ || entry.attached != nullptr;  // parts of a body change
    }
    if (t->Version() != entry.version || entry.shapeDirty) {
        // Moved, maybe to another parent: it may now belong to another body.
        if (collider.AttachedRigidbody() != entry.attached) attachmentsDirty_ = true;
        const Vector3 scale = t->LossyScale();
        const bool scaleChanged = IsFinite(scale) && scale != entry.scale;
        if (entry.shapeDirty || scaleChanged || entry.shape == nullptr) {
            RemoveFromBullet(entry);
            entry.shape = collider.BuildShape(scale);
            entry.object.setCollisionShape(entry.shape.get());
            entry.scale = scale;
            entry.shapeDirty = false;
            entry.flagsDirty = true;
            if (entry.dynamicPart && entry.attached != nullptr) {
                entry.attached->body_->dirty = true;
                entry.attached->body_->PoseChanged();         // on the moved list: the sync rebuilds it
            }
        }
        PlaceEntry(entry);
    }
    if (entry.flagsDirty && entry.placed) ReAdd(entry);
}

void PhysicsWorld::PlaceEntry(PhysicsEntry& entry) {
    Vector3 position;
    Quaternion rotation;
    entry.collider->ShapePose(position, rotation);
    entry.version = entry.collider->GetTransform()->Version();
    // A transform that went to infinity or NaN keeps its collider at its last good pose
    // rather than poisoning Bullet's tree.
    if (!IsFinite(position) || !IsFinite(rotation)) return;
    entry.object.setWorldTransform(MakeTransform(position, rotation));
    entry.placed = true;
    if (entry.inBullet) bullet_->world.updateSingleAabb(&entry.object);
}

void PhysicsWorld::ReAdd(PhysicsEntry& entry) {
    RemoveFromBullet(entry);
    int flags = entry.mover ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Triggers never push; parts of a dynamic body are pushed through the body's own shape.
    if (entry.trigger || entry.dynamicPart) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    entry.object.setCollisionFlags(flags);
    // Static pieces sleep so the step does not refresh their bounds; movers stay awake.
    entry.object.forceActivationState(entry.mover ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    bullet_->world.addCollisionObject(&entry.object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    entry.inBullet = true;
    entry.flagsDirty = false;
}

void PhysicsWorld::RemoveFromBullet(PhysicsEntry& entry) {
    if (!entry.inBullet) return;
    bullet_->world.removeCollisionObject(&entry.object);
    entry.inBullet = false;
    entry.flagsDirty = true;
}

void PhysicsWorld::RemoveBodyFromBullet(PhysicsBody& body) {
    if (!body.inBullet) return;
    bullet_->world.removeRigidBody(body.body.get());
    body.inBullet = false;
}

void PhysicsWorld::RebuildBody(PhysicsBody& body) {
    Rigidbody& rb = *body.rigidbody;
    Vector3 velocity = BodyVelocity(rb);
    RemoveBodyFromBullet(body);
    body.dirty = false;
    body.layer = rb.Owner()->Layer();
    if (rb.IsKinematic()) {
        body.body.reset();
        rb.velocity_ = velocity;
        return;
    }
    const Transform* t = rb.GetTransform();
    const Vector3 position = t->Position();
    const Quaternion rotation = t->Rotation();
    const btTransform pose = MakeTransform(position, rotation);
    const btTransform inverse = pose.inverse();

    body.parts.clear();
    body.compound = std::make_unique<btCompoundShape>();
    for (auto& entry : entries_) {
        if (entry->attached != &rb || !entry->dynamicPart || entry->shape == nullptr) continue;
        auto part = entry->collider->BuildShape(entry->scale);
        body.compound->addChildShape(inverse * entry->object.getWorldTransform(), part.get());
        body.parts.push_back(std::move(part));
    }
    body.solid = !body.parts.empty();
    if (!body.solid && body.placeholder == nullptr) body.placeholder = MakeSphereShape(0.01f);
    btCollisionShape* shape = body.solid ? static_cast<btCollisionShape*>(body.compound.get()) : body.placeholder.get();

    const float mass = rb.Mass();
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(mass, inertia);
    if (!body.solid) inertia = btVector3(1, 1, 1);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = pose;
    body.body = std::make_unique<btRigidBody>(info);
    body.body->setUserPointer(static_cast<PhysicsHandle*>(&body));
    body.body->setActivationState(DISABLE_DEACTIVATION);
    if (!body.solid) body.body->setCollisionFlags(body.body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    bullet_->world.addRigidBody(body.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // After adding: the world sets its own gravity on every body it is given.
    body.body->setFlags(rb.UseGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.body->setGravity(rb.UseGravity() ? ToBullet(gravity_) : btVector3(0, 0, 0));
    body.body->setLinearVelocity(ToBullet(velocity));
    body.inBullet = true;
    body.placedPosition = position;
    body.placedRotation = rotation;
    body.version = t->Version();
}

void PhysicsWorld::WriteBackBodies() {
    for (auto& body : bodies_) {
        if (!body->inBullet) continue;
        const btTransform& pose = body->body->getWorldTransform();
        const Vector3 position = FromBullet(pose.getOrigin());
        const Quaternion rotation = FromBullet(pose.getRotation());
        if ((position - body->placedPosition).SqrMagnitude() < 1e-12f && rotation == body->placedRotation) continue;
        Transform* t = body->rigidbody->GetTransform();
        t->SetPositionAndRotation(position, rotation);
        body->placedPosition = position;
        body->placedRotation = rotation;
        body->version = t->Version();
    }
}

// ---- Which pairs exist ----------------------------------------------------------------------

bool PhysicsWorld::Reports(const PhysicsEntry& a, const PhysicsEntry& b) const {
    if (!a.trigger && !b.trigger) return false;
    if (!a.mover && !b.mover) return false;
    if (a.collider->Owner() == b.collider->Owner()) return false;
    if (a.attached != nullptr && a.attached == b.attached) return false;
    return true;
}

bool PhysicsWorld::NeedsPair(const PhysicsHandle& h0, const PhysicsHandle& h1) const {
    if (h0.isBody || h1.isBody) {
        const PhysicsHandle& bodyHandle = h0.isBody ? h0 : h1;
        const PhysicsHandle& otherHandle = h0.isBody ? h1 : h0;
        const auto& body = static_cast<const PhysicsBody&>(bodyHandle);
        if (!body.solid) return false;
        if (otherHandle.isBody) {
            const auto& other = static_cast<const PhysicsBody&>(otherHandle);
            return other.solid && layers_.Collides(body.layer, other.layer);
        }
        const auto& other = static_cast<const PhysicsEntry&>(otherHandle);
        if (other.trigger || other.dynamicPart || other.attached == body.rigidbody) return false;
        return layers_.Collides(body.layer, other.layer);
    }
    const auto& a = static_cast<const PhysicsEntry&>(h0);
    const auto& b = static_cast<const PhysicsEntry&>(h1);
    return Reports(a, b) && layers_.Collides(a.layer, b.layer);
}

// ---- The step -------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    Sync();
    bullet_->world.Step(dt);
    ++steps_;
    WriteBackBodies();
    UpdateTriggers();
}

void PhysicsWorld::UpdateTriggers() {
    // The step's buffers are kept from step to step: a steady step allocates nothing.
    PairList& now = nextPairs_;
    now.clear();
    btDispatcher& dispatcher = bullet_->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        PhysicsEntry* a = EntryOf(manifold->getBody0());
        PhysicsEntry* b = EntryOf(manifold->getBody1());
        if (a == nullptr || b == nullptr || !a->inBullet || !b->inBullet || !Reports(*a, *b)) continue;
        bool touching = false;
        for (int p = 0; p < manifold->getNumContacts() && !touching; ++p)
            touching = manifold->getContactPoint(p).getDistance() < kOverlapDepth;
        if (!touching) continue;
        if (a->serial > b->serial) std::swap(a, b);
        now.push_back({PairKey{a->serial, b->serial}, Pair{a->collider, b->collider, false}});
    }
    // In key order, one entry a key (two manifolds of one pair name the same two colliders, so
    // which of them stays does not matter); std::sort needs no buffer.
    std::sort(now.begin(), now.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    now.erase(std::unique(now.begin(), now.end(), [](const auto& x, const auto& y) { return x.first == y.first; }),
              now.end());

    // Exits first, so that an object leaving and another arriving in one step leaves the
    // arrival standing; then enters, then stays.
    std::vector<Event>& events = events_;
    std::vector<Event>& stays = stays_;
    events.clear();
    stays.clear();
    for (const auto& [key, pair] : pairs_)
        if (FindPair(now, key) == nullptr && pair.entered)
            events.push_back({TriggerPhase::Exit, key, pair.a->shared_from_this(), pair.b->shared_from_this()});
    for (auto& [key, pair] : now) {
        const Pair* old = FindPair(pairs_, key);
        const bool known = old != nullptr && old->entered;
        pair.entered = known;
        (known ? stays : events)
            .push_back({known ? TriggerPhase::Stay : TriggerPhase::Enter, key, pair.a->shared_from_this(),
                        pair.b->shared_from_this()});
    }
    events.insert(events.end(), stays.begin(), stays.end());
    stays.clear();
    pairs_.swap(now);
    Dispatch(events);
    events.clear();  // lets go of the components it kept alive
}

PhysicsWorld::Pair* PhysicsWorld::FindPair(PairList& pairs, const PairKey& key) {
    const auto at = std::lower_bound(pairs.begin(), pairs.end(), key,
                                     [](const auto& entry, const PairKey& k) { return entry.first < k; });
    return at != pairs.end() && at->first == key ? &at->second : nullptr;
}

bool PhysicsWorld::PairAlive(const PairKey& key, const Collider& a, const Collider& b) const {
    return a.entry_ != nullptr && b.entry_ != nullptr && a.entry_->serial == key.a && b.entry_->serial == key.b &&
           a.physics_ == this && b.physics_ == this;
}

void PhysicsWorld::Dispatch(const std::vector<Event>& events) {
    for (const Event& e : events) {
        auto& a = static_cast<Collider&>(*e.a);
        auto& b = static_cast<Collider&>(*e.b);
        if (e.phase != TriggerPhase::Exit) {
            // A pair that ended while earlier events went out (a collider was switched off) has
            // had its exit already; skip what is left of it.
            Pair* pair = FindPair(pairs_, e.key);
            if (pair == nullptr || !PairAlive(e.key, a, b)) continue;
            pair->entered = true;
        }
        Deliver(e.phase, a, b);
        if (e.phase != TriggerPhase::Exit && !PairAlive(e.key, a, b)) continue;
        Deliver(e.phase, b, a);
    }
}

void PhysicsWorld::Deliver(TriggerPhase phase, Collider& self, Collider& other) {
    SceneObject* receivers[2] = {self.Owner(), nullptr};
    if (Rigidbody* body = self.AttachedRigidbody(); body != nullptr && body->Owner() != self.Owner())
        receivers[1] = body->Owner();
    for (SceneObject* object : receivers) {
        if (object == nullptr || object->IsDestroyed()) continue;
        // Like the engine, disabled components hear trigger events too, so they can react by
        // enabling themselves; destroyed ones do not. A handler may deliver again (a collider it
        // switches off sends its exits), so each depth of delivery has its own kept buffers.
        // An object none of whose components has a handler of its own hears nothing from
        // them: the list is not copied and the base no-ops are not called again.
        const bool handled = HasHandler(*object, phase);
        if (!handled && listeners_.empty()) continue;
        if (deliveries_.size() <= deliveryDepth_) deliveries_.emplace_back();
        Delivery& delivery = deliveries_[deliveryDepth_];
        ++deliveryDepth_;
        if (handled) delivery.components.assign(object->Components().begin(), object->Components().end());
        for (const auto& c : delivery.components) {
            if (c->IsDestroyed()) continue;
            switch (phase) {
                case TriggerPhase::Enter: c->OnTriggerEnter(other); break;
                case TriggerPhase::Stay: c->OnTriggerStay(other); break;
                case TriggerPhase::Exit: c->OnTriggerExit(other); break;
            }
        }
        delivery.hearing.clear();
        for (const Listener& l : listeners_)
            if (l.object == object) delivery.hearing.push_back(l.fn);
        for (const auto& fn : delivery.hearing) (*fn)(phase, self, other);
        delivery.components.clear();
        delivery.hearing.clear();
        --deliveryDepth_;
    }
}

bool PhysicsWorld::HasHandler(const SceneObject& object, TriggerPhase phase) {
    const Component::TriggerCallback callback = phase == TriggerPhase::Enter  ? Component::kLacksTriggerEnter
                                                : phase == TriggerPhase::Stay ? Component::kLacksTriggerStay
                                                                              : Component::kLacksTriggerExit;
    for (const auto& c : object.Components())
        if (!c->IsDestroyed() && !c->Lacks(callback)) return true;
    return false;
}

// ---- Trigger listeners ----------------------------------------------------------------------

uint64_t PhysicsWorld::AddTriggerListener(SceneObject& object, TriggerListener listener) {
    const uint64_t id = nextListener_++;
    const uint64_t onDestroy = object.AddDestroyListener([this, id] {
        std::erase_if(listeners_, [&](const Listener& l) { return l.id == id; });
    });
    listeners_.push_back({id, &object, onDestroy, std::make_shared<const TriggerListener>(std::move(listener))});
    return id;
}

void PhysicsWorld::RemoveTriggerListener(uint64_t id) {
    for (const Listener& l : listeners_)
        if (l.id == id && IsAlive(l.object)) l.object->RemoveDestroyListener(l.destroyListener);
    std::erase_if(listeners_, [&](const Listener& l) { return l.id == id; });
}

// ---- Queries --------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                           QueryTriggers triggers) {
    hit = RaycastHit{};
    if (!(maxDistance > 0) || !(direction.SqrMagnitude() >= 1e-12f) || !IsFinite(origin) || !IsFinite(direction))
        return false;
    Sync();
    ++queries_.rays;
    const Vector3 dir = direction.Normalized();
    // An unlimited ray ends just past the far corner of everything in the world, which keeps
    // Bullet's fraction precise.
    btVector3 lo, hi;
    bullet_->broadphase.getBroadphaseAabb(lo, hi);
    const btVector3 o = ToBullet(origin);
    const float length = std::min(maxDistance, FarthestCornerDistance(lo, hi, o) + 1.0f);
    const btVector3 to = ToBullet(origin + dir * length);
    RayCallback callback(o, to, static_cast<uint32_t>(layerMask), triggers == QueryTriggers::Collide);
    bullet_->broadphase.NearestRay(o, to, callback);
    if (!callback.hasHit()) return false;
    const PhysicsEntry* entry = EntryOf(callback.m_collisionObject);
    if (entry == nullptr) return false;
    hit.collider = entry->collider;
    hit.distance = callback.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBullet(callback.m_hitNormalWorld.normalized());
    return true;
}

// ---- Character controller -------------------------------------------------------------------

unsigned PhysicsWorld::MoveController(CharacterController& controller, Vector3 displacement) {
    PhysicsEntry* self = controller.entry_;
    if (self == nullptr || !IsFinite(displacement)) return kCollidedNone;
    Sync();
    if (!self->inBullet || self->shape == nullptr) return kCollidedNone;
    ++queries_.moves;
    auto* shape = static_cast<btConvexShape*>(self->shape.get());
    const float skin = controller.SkinWidth();
    const float slopeCos = std::cos(controller.SlopeLimit() * Mathf::Deg2Rad);

    Vector3 start;
    Quaternion upright;
    controller.ShapePose(start, upright);
    Vector3 centre = start;
    const btMatrix3x3 basis = MakeTransform(start, upright).getBasis();

    // Step out of anything the capsule was put into (a teleport, a moving platform).
    for (int i = 0; i < 4; ++i) {
        self->object.setWorldTransform(btTransform(basis, ToBullet(centre)));
        PenetrationCallback overlap(*self, layers_);
        bullet_->world.contactTest(&self->object, overlap);
        ++queries_.stepOutTests;
        if (overlap.deepest <= 1e-4f) break;
        centre += FromBullet(overlap.push) * (overlap.deepest + skin * 0.5f);
    }

    // Sweep and slide: move until something solid is met, then slide the rest along it.
    const float half = controller.height_ * 0.5f;
    unsigned flags = kCollidedNone;
    Vector3 remaining = displacement;
    for (int i = 0; i < 5 && remaining.SqrMagnitude() > kMinSweep * kMinSweep; ++i) {
        const float length = remaining.Magnitude();
        const Vector3 dir = remaining / length;
        const btTransform from(basis, ToBullet(centre));
        const btTransform to(basis, ToBullet(centre + remaining));
        SweepCallback sweep(from.getOrigin(), to.getOrigin(), *self, layers_);
        bullet_->world.convexSweepTest(shape, from, to, sweep, 0);
        ++queries_.sweeps;
        if (!sweep.hasHit()) {
            centre += remaining;
            break;
        }
        const float travel = std::max(0.0f, sweep.m_closestHitFraction * length - skin);
        centre += dir * travel;

        // Where on the capsule it touched: below the lower cap's centre is "below".
        const Vector3 scale = AbsScale(controller.GetTransform()->LossyScale());
        const float capOffset = std::max(0.0f, half * scale.y - controller.radius_ * std::max(scale.x, scale.z));
        const float touchY = sweep.m_hitPointWorld.y();
        const float contactCentreY = centre.y + dir.y * (sweep.m_closestHitFraction * length - travel);
        if (touchY <= contactCentreY - capOffset) {
            flags |= kCollidedBelow;
        } else if (touchY >= contactCentreY + capOffset) {
            flags |= kCollidedAbove;
        } else {
            flags |= kCollidedSides;
        }

        Vector3 normal = FromBullet(sweep.m_hitNormalWorld.normalized());
        // A slope steeper than the limit stops the climb like a wall. Going down, it is slid
        // down as it is: a capsule coming down on the edge of a box slips off it instead of
        // hanging there.
        if (normal.y > 0 && normal.y < slopeCos && dir.y >= 0) {
            const Vector3 flat(normal.x, 0, normal.z);
            if (flat.SqrMagnitude() > 1e-8f) normal = flat.Normalized();
        }
        Vector3 rest = remaining - dir * travel;
        rest -= normal * Vector3::Dot(rest, normal);
        if (Vector3::Dot(rest, displacement) <= 0) break;     // never turn back against the request
        remaining = rest;
    }

    Transform* t = controller.GetTransform();
    const Vector3 moved = centre - start;
    if (moved.SqrMagnitude() > 0) {
        t->SetPosition(t->Position() + moved);
        // Only this tree moved since the sync above: bring it up to date and keep the rest.
        // That places this capsule too, back from where the steps out of overlaps left it.
        SyncMovedTree();
        if (!dirty_ && !attachmentsDirty_) ClearMoved();
    } else {
        PlaceEntry(*self);
    }
    const float dt = world_.Clock().deltaTime;
    controller.velocity_ = dt > 0 ? moved / dt : Vector3::Zero();
    controller.flags_ = flags;
    return flags;
}

}  // namespace quill
