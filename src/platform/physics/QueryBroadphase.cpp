#include "platform/physics/QueryBroadphase.h"

#include <emmintrin.h>

#include <cmath>

#include <LinearMath/btAabbUtil2.h>

namespace quill {

namespace {

// A box's two corners, each in one SSE register (x, y, z and a lane no test reads).
struct Corners {
    explicit Corners(const btDbvtVolume& volume)
        : lo(_mm_loadu_ps(volume.Mins().m_floats)), hi(_mm_loadu_ps(volume.Maxs().m_floats)) {}
    Corners(const btVector3& min, const btVector3& max) : lo(_mm_loadu_ps(min.m_floats)), hi(_mm_loadu_ps(max.m_floats)) {}
    __m128 lo, hi;
};

// Bullet's Intersect of two volumes (each minimum <= the other's maximum, on x, y and z; false
// where a coordinate is not a number), the three axes at once.
bool Overlap(const btDbvtVolume& volume, const Corners& box) {
    const Corners node(volume);
    const __m128 meets = _mm_and_ps(_mm_cmple_ps(node.lo, box.hi), _mm_cmpge_ps(node.hi, box.lo));
    return (_mm_movemask_ps(meets) & 7) == 7;
}

// btRayAabb2 of a ray against tree nodes, optionally grown by a swept shape's bounds (the node's
// minimum less the shape's maximum, its maximum less the shape's minimum): the same float
// operations on the three axes at once, then Bullet's own comparisons in Bullet's order.
class Slabs {
public:
    Slabs() = default;
    Slabs(const btVector3& from, const btVector3& inverse, const unsigned signs[3])
        : from_(_mm_loadu_ps(from.m_floats)), inverse_(_mm_loadu_ps(inverse.m_floats)),
          far_(_mm_castsi128_ps(_mm_set_epi32(0, -int(signs[2]), -int(signs[1]), -int(signs[0])))) {}
    Slabs(const btVector3& from, const btVector3& inverse, const unsigned signs[3], const btVector3& growLo,
          const btVector3& growHi)
        : Slabs(from, inverse, signs) {
        grown_ = true;
        growLo_ = _mm_loadu_ps(growLo.m_floats);
        growHi_ = _mm_loadu_ps(growHi.m_floats);
    }
    // The ray meets the node between `lambdaMin` and `lambdaMax`; `entry` is where it enters.
    bool Meet(const btDbvtVolume& volume, btScalar& entry, btScalar lambdaMin, btScalar lambdaMax) const {
        __m128 lo = _mm_loadu_ps(volume.Mins().m_floats);
        __m128 hi = _mm_loadu_ps(volume.Maxs().m_floats);
        if (grown_) {
            lo = _mm_sub_ps(lo, growHi_);
            hi = _mm_sub_ps(hi, growLo_);
        }
        const __m128 t0 = _mm_mul_ps(_mm_sub_ps(lo, from_), inverse_);
        const __m128 t1 = _mm_mul_ps(_mm_sub_ps(hi, from_), inverse_);
        // An axis whose sign is 1 enters at the node's maximum.
        const __m128 enter = _mm_or_ps(_mm_and_ps(far_, t1), _mm_andnot_ps(far_, t0));
        const __m128 leave = _mm_or_ps(_mm_and_ps(far_, t0), _mm_andnot_ps(far_, t1));
        btScalar tmin = Lane<0>(enter), tmax = Lane<0>(leave);
        const btScalar tymin = Lane<1>(enter), tymax = Lane<1>(leave);
        if (tmin > tymax || tymin > tmax) return false;
        if (tymin > tmin) tmin = tymin;
        if (tymax < tmax) tmax = tymax;
        const btScalar tzmin = Lane<2>(enter), tzmax = Lane<2>(leave);
        if (tmin > tzmax || tzmin > tmax) return false;
        if (tzmin > tmin) tmin = tzmin;
        if (tzmax < tmax) tmax = tzmax;
        entry = tmin;
        return tmin < lambdaMax && tmax > lambdaMin;
    }

private:
    template <int lane>
    static btScalar Lane(__m128 v) {
        return _mm_cvtss_f32(_mm_shuffle_ps(v, v, _MM_SHUFFLE(lane, lane, lane, lane)));
    }

    __m128 from_ = _mm_setzero_ps(), inverse_ = _mm_setzero_ps(), far_ = _mm_setzero_ps();
    bool grown_ = false;
    __m128 growLo_ = _mm_setzero_ps(), growHi_ = _mm_setzero_ps();
};

// The ray test of a node (btRayAabb2) grows weaker with the node's bounds: a node that holds
// another's bounds passes it if the other does, as every step of it (a subtraction, a product
// with the inverse direction, the comparisons) keeps the order of its inputs, as long as no
// product can be NaN, which a finite inverse direction ensures. An inner node then needs no ray
// test of its own for the walk to reach the same leaves: each holds the bounds of its subtree.
bool Monotone(const btVector3& inverse) {
    return std::isfinite(inverse.x()) && std::isfinite(inverse.y()) && std::isfinite(inverse.z());
}

// Walks a tree in the order of Bullet's stack walks (a node's child 1 and its subtree before
// child 0), going into the nodes that pass `passes` and handing each leaf that passes to
// `reach`. A node is tested before it goes on the stack rather than when it comes off, which is
// the same walk while `reach` changes nothing the test reads. `enter`, asked of an inner node as
// it comes off the stack, may still turn it away by what `reach` has changed (the nearest hit).
struct EnterAll {
    bool operator()(const btDbvtNode&) const { return true; }
};

template <class Passes, class Reach, class Enter = EnterAll>
[[gnu::always_inline]] inline void WalkTree(const btDbvtNode* root, std::vector<const btDbvtNode*>& stack,
                                            const Passes& passes, const Reach& reach, const Enter& enter = {}) {
    if (root == nullptr || !passes(*root)) return;
    const btDbvtNode** nodes = stack.data();
    size_t capacity = stack.size();
    size_t depth = 0;
    nodes[depth++] = root;
    while (depth > 0) {
        const btDbvtNode* node = nodes[--depth];
        if (node->isleaf()) {
            reach(*node);
            continue;
        }
        if (!enter(*node)) continue;
        if (depth + 2 > capacity) {
            stack.resize(capacity * 2);
            nodes = stack.data();
            capacity = stack.size();
        }
        const btDbvtNode* child0 = node->childs[0];
        const btDbvtNode* child1 = node->childs[1];
        if (passes(*child0)) nodes[depth++] = child0;
        if (passes(*child1)) nodes[depth++] = child1;
    }
}

// Bullet's lists of the proxies of one stage (btDbvtBroadphase.cpp's listappend/listremove).
void ListAppend(btDbvtProxy* item, btDbvtProxy*& list) {
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list != nullptr) list->links[0] = item;
    list = item;
}

void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0] != nullptr)
        item->links[0]->links[1] = item->links[1];
    else
        list = item->links[1];
    if (item->links[1] != nullptr) item->links[1]->links[0] = item->links[0];
}

}  // namespace

// ---- QueryBox -------------------------------------------------------------------------------

QueryBox::QueryBox(const btVector3& from, const btVector3& to, const btVector3& growLo, const btVector3& growHi) {
    const btVector3 slack(kSlack, kSlack, kSlack);
    lo = from;
    lo.setMin(to);
    lo += growLo - slack;
    hi = from;
    hi.setMax(to);
    hi += growHi + slack;
}

// ---- Sweeps ---------------------------------------------------------------------------------

void QueryBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    const QueryBox box(rayFrom, rayTo, aabbMin, aabbMax);
    const Corners corners(box.lo, box.hi);
    const Slabs slabs(rayFrom, rayCallback.m_rayDirectionInverse, rayCallback.m_signs, aabbMin, aabbMax);
    const btScalar lambdaMax = rayCallback.m_lambda_max;
    // The ray test against a node is needed at the leaves alone when it is monotone (below):
    // inner nodes get the box check only, which keeps every subtree that holds a leaf the sweep
    // reaches.
    const bool atLeaves = Monotone(rayCallback.m_rayDirectionInverse);
    const auto meets = [&](const btDbvtNode& node) {
        btScalar entry;
        return slabs.Meet(node.volume, entry, 0, lambdaMax);
    };
    const auto passes = [&](const btDbvtNode& node) { return Overlap(node.volume, corners) && (atLeaves || meets(node)); };
    const auto reach = [&](const btDbvtNode& leaf) {
        if (atLeaves && !meets(leaf)) return;
        rayCallback.process(static_cast<const btBroadphaseProxy*>(leaf.data));
    };
    WalkTree(m_sets[0].m_root, sweepStack_, passes, reach);
    WalkFixed(box.lo, box.hi, atLeaves, sweepStack_, passes, reach, EnterAll{});
}

// ---- Contact tests --------------------------------------------------------------------------

void QueryBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    const Corners box(aabbMin, aabbMax);
    const auto passes = [&](const btDbvtNode& node) { return Overlap(node.volume, box); };
    const auto reach = [&](const btDbvtNode& leaf) {
        callback.process(static_cast<const btBroadphaseProxy*>(leaf.data));
    };
    WalkTree(m_sets[0].m_root, contactStack_, passes, reach);
    WalkFixed(aabbMin, aabbMax, true, contactStack_, passes, reach, EnterAll{});
}

// ---- The fixed tree ------------------------------------------------------------------------

// The proxies Bullet moves into the fixed tree are those of the stage it turns to next, the
// ones that have not moved for a whole round of stages; the grid learns of them after the move.
void QueryBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    migrating_.clear();
    for (btDbvtProxy* p = m_stageRoots[(m_stageCurrent + 1) % STAGECOUNT]; p != nullptr; p = p->links[1])
        migrating_.push_back(p);
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
    for (btDbvtProxy* p : migrating_) fixed_.Add(p);
    fixed_.Reshaped();                                        // optimised, and grown by the move
}

void QueryBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    if (proxy->stage == STAGECOUNT) {
        fixed_.Remove(proxy);
        fixed_.Reshaped();
    }
    btDbvtBroadphase::destroyProxy(absproxy, dispatcher);
}

void QueryBroadphase::resetPool(btDispatcher* dispatcher) {
    btDbvtBroadphase::resetPool(dispatcher);
    if (m_sets[FIXED_SET].m_leaves == 0) fixed_.Clear();
}

// The fixed tree's part of a walk: the grid's leaves in the box, in the tree's order, each
// handed to `reach` if it passes `passes`, or the tree walked when the grid cannot answer or the
// test is not `monotone` (a flat list is the same walk only when a leaf that passes has
// ancestors that pass). The tree walk asks `enter` of its inner nodes; the list needs no such
// check, as a walk's `reach` turns away at the leaf whatever `enter` would have turned away above
// it.
template <class Passes, class Reach, class Enter>
void QueryBroadphase::WalkFixed(const btVector3& lo, const btVector3& hi, bool monotone,
                                std::vector<const btDbvtNode*>& stack, const Passes& passes, const Reach& reach,
                                const Enter& enter) {
    if (monotone && fixed_.Collect(lo, hi, passes, candidates_)) {
        for (const btDbvtNode* leaf : candidates_) reach(*leaf);
        return;
    }
    WalkTree(m_sets[FIXED_SET].m_root, stack, passes, reach, enter);
}

// ---- Pair search ----------------------------------------------------------------------------

void QueryBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* /*dispatcher*/) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    btDbvtVolume aabb = btDbvtVolume::FromMM(aabbMin, aabbMax);
    bool docollide = false;
    if (proxy->stage == STAGECOUNT) {                         // fixed -> dynamic set
        fixed_.Remove(proxy);
        fixed_.Reshaped();
        m_sets[1].remove(proxy->leaf);
        proxy->leaf = m_sets[0].insert(aabb, proxy);
        docollide = true;
    } else {
        ++m_updates_call;
        if (Intersect(proxy->leaf->volume, aabb)) {           // moving
            const btVector3 delta = aabbMin - proxy->m_aabbMin;
            btVector3 velocity(((proxy->m_aabbMax - proxy->m_aabbMin) / 2) * m_prediction);
            if (delta[0] < 0) velocity[0] = -velocity[0];
            if (delta[1] < 0) velocity[1] = -velocity[1];
            if (delta[2] < 0) velocity[2] = -velocity[2];
            if (m_sets[0].update(proxy->leaf, aabb, velocity, gDbvtMargin)) {
                ++m_updates_done;
                docollide = true;
            }
        } else {                                              // teleporting
            m_sets[0].update(proxy->leaf, aabb);
            ++m_updates_done;
            docollide = true;
        }
    }
    ListRemove(proxy, m_stageRoots[proxy->stage]);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->stage = m_stageCurrent;
    ListAppend(proxy, m_stageRoots[m_stageCurrent]);
    if (!docollide) return;
    m_needcleanup = true;
    if (m_deferedcollide) return;
    SearchPairs(FIXED_SET, proxy->leaf);
    SearchPairs(DYNAMIC_SET, proxy->leaf);
}

// As btDbvt::collideTTpersistentStack walks a tree against one leaf (the leaf itself is passed
// over), each leaf met making a pair with it as btDbvtTreeCollider does: the tree's proxy first,
// and counted in m_newpairs.
void QueryBroadphase::SearchPairs(int set, const btDbvtNode* leaf) {
    const Corners box(leaf->volume);
    auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
    const auto passes = [&](const btDbvtNode& node) { return &node != leaf && Overlap(node.volume, box); };
    const auto reach = [&](const btDbvtNode& other) {
        m_paircache->addOverlappingPair(static_cast<btBroadphaseProxy*>(other.data), proxy);
        ++m_newpairs;
    };
    if (set == DYNAMIC_SET)
        WalkTree(m_sets[DYNAMIC_SET].m_root, pairStack_, passes, reach);
    else
        WalkFixed(leaf->volume.Mins(), leaf->volume.Maxs(), true, pairStack_, passes, reach, EnterAll{});
}

// ---- Nearest ray ----------------------------------------------------------------------------

namespace {

// Bullet's ray test, visiting the same leaves in the same order, but skipping the subtrees that
// start farther along the ray than the nearest hit so far (by more than any hit can lie in front
// of its bounds): only a nearer hit is ever kept, so the result is the same, while a long ray
// down the course no longer tests every box it crosses.
class NearestRayTest {
public:
    NearestRayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback)
        : box_(from, to, btVector3(0, 0, 0), btVector3(0, 0, 0)), corners_(box_.lo, box_.hi), callback_(callback) {
        fromPose_.setIdentity();
        fromPose_.setOrigin(from);
        toPose_.setIdentity();
        toPose_.setOrigin(to);
        const btVector3 dir = (to - from).normalized();
        btVector3 inverse;
        unsigned signs[3];
        for (int i = 0; i < 3; ++i) {
            inverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            signs[i] = inverse[i] < 0 ? 1 : 0;
        }
        slabs_ = Slabs(from, inverse, signs);
        monotone_ = quill::Monotone(inverse);
        length_ = dir.dot(to - from);
    }

    // The walk's checks, in Bullet's order: every node against the box the whole ray covers
    // before it goes on the stack (InBox); a leaf, when it comes off, against the ray and the
    // nearest hit so far (Reach); an inner node so too (Enter) once there is a hit to be nearer
    // than (before it, the check would only turn away what the leaves' own checks turn away),
    // or always when the ray test is not monotone.
    bool Enter(const btDbvtNode& node) const {
        return (monotone_ && !(callback_.m_closestHitFraction < 1)) || Nearer(node);
    }
    // A leaf in the box, as the walk reaches it: tested if it may hold a nearer hit.
    void Reach(const btDbvtNode& leaf) {
        if (Nearer(leaf)) Test(*static_cast<const btBroadphaseProxy*>(leaf.data));
    }
    bool InBox(const btDbvtNode& node) const { return Overlap(node.volume, corners_); }
    bool Monotone() const { return monotone_; }
    const QueryBox& Box() const { return box_; }

private:
    // Bounds hold their shape with Bullet's contact margin around it; a hit is never more
    // than the ray test's tolerance (about a millimetre) in front of the shape.
    static constexpr btScalar kSlack = 0.05f;

    // Met by the ray within its length, and not starting beyond the nearest hit so far.
    bool Nearer(const btDbvtNode& node) const {
        btScalar entry;
        return slabs_.Meet(node.volume, entry, 0, length_) &&
               !(entry > callback_.m_closestHitFraction * length_ + kSlack);
    }
    // As btCollisionWorld::rayTest does for each leaf the broadphase finds.
    void Test(const btBroadphaseProxy& proxy) {
        if (callback_.m_closestHitFraction == 0) return;
        auto* object = static_cast<btCollisionObject*>(proxy.m_clientObject);
        if (!callback_.needsCollision(object->getBroadphaseHandle())) return;
        btCollisionWorld::rayTestSingle(fromPose_, toPose_, object, object->getCollisionShape(),
                                        object->getWorldTransform(), callback_);
    }

    QueryBox box_;
    Corners corners_;
    Slabs slabs_;
    bool monotone_ = true;
    btTransform fromPose_, toPose_;
    btScalar length_;
    btCollisionWorld::RayResultCallback& callback_;
};

}  // namespace

void QueryBroadphase::NearestRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback) {
    NearestRayTest test(from, to, callback);
    const auto passes = [&](const btDbvtNode& node) { return test.InBox(node); };
    const auto reach = [&](const btDbvtNode& leaf) { test.Reach(leaf); };
    const auto enter = [&](const btDbvtNode& node) { return test.Enter(node); };
    WalkTree(m_sets[DYNAMIC_SET].m_root, rayStack_, passes, reach, enter);
    WalkFixed(test.Box().lo, test.Box().hi, test.Monotone(), rayStack_, passes, reach, enter);
}

}  // namespace quill
