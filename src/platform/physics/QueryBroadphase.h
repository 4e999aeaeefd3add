#pragma once
// QueryBroadphase: Bullet's dbvt broadphase (its two trees: the proxies that moved lately, and
// the fixed set), with the walks our queries make through the trees done cheaper. Every walk
// visits the nodes Bullet's own walk visits, in the same order (a node's child 1 and its subtree
// before child 0), and hands the same leaves on in that order, so between equal results (two
// hits at exactly the same distance) the same one wins as with Bullet's walk.
//
//   sweeps        rayTest with a shape's bounds: the walk btCollisionWorld::convexSweepTest
//                 makes (a character controller's sweep)
//   contact test  aabbTest: the walk btCollisionWorld::contactTest makes
//   nearest ray   NearestRay: the walk of a ray test that keeps only the nearest hit, and
//                 skips the subtrees that start beyond the nearest hit so far
//   pair search   setAabb: Bullet's own update of a moved proxy (the same tree updates, stages,
//                 counts and clean-up flag), with the search for its new pairs walked here;
//                 the pairs reach the pair cache in the order Bullet's search finds them
//
// Nothing here changes the trees: their shape (and so the order of equal results) stays
// Bullet's.

#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/FixedGrid.h"

namespace quill {

// The box a whole query covers from `from` to `to` (a ray; a sweep adds its shape's bounds
// `growLo` / `growHi`), grown by a centimetre: a tree node it misses is one the query's own
// test would turn away too, and checking it first is cheaper.
struct QueryBox {
    QueryBox(const btVector3& from, const btVector3& to, const btVector3& growLo, const btVector3& growHi);

    static constexpr btScalar kSlack = 0.01f;
    btVector3 lo, hi;
};

class QueryBroadphase final : public btDbvtBroadphase {
public:
    // The walk of a convex sweep (aabbMin / aabbMax: the swept shape's bounds around its
    // centre): the same nodes in the same order and the same leaves reach the sweep as with
    // Bullet's walk, but a node is first checked against the box the whole sweep covers, which
    // is cheaper than the ray test against the node grown by the swept shape and rejects most
    // of what that test would reject.
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override;

    // The contact test's walk (btCollisionWorld::contactTest): the leaves whose bounds touch
    // the box, the moved set first, in Bullet's order.
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;

    // The nearest hit on the ray from `from` to `to` (a ray test whose callback keeps the
    // nearest hit, its m_closestHitFraction only ever falling): Bullet's ray test, visiting
    // the same leaves in the same order, but skipping the subtrees that start farther along the
    // ray than the nearest hit so far (by more than any hit can lie in front of its bounds).
    void NearestRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback);

    // Bullet's update of a moved proxy's bounds, step for step; the search for the pairs it
    // may have made walks each tree (the fixed set first) as Bullet's does.
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;

    // Bullet's own, telling the fixed tree's grid what goes into the tree and what leaves it.
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void resetPool(btDispatcher* dispatcher) override;

private:
    void SearchPairs(int set, const btDbvtNode* leaf);
    template <class Passes, class Reach, class Enter>
    void WalkFixed(const btVector3& lo, const btVector3& hi, bool monotone, std::vector<const btDbvtNode*>& stack,
                   const Passes& passes, const Reach& reach, const Enter& enter);

    FixedGrid fixed_;                                         // the fixed tree's leaves by place
    std::vector<const btDbvtNode*> candidates_;               // what the grid found for a query
    std::vector<btDbvtProxy*> migrating_;                     // going into the fixed tree

    // Each kind of walk has its stack, kept from walk to walk.
    std::vector<const btDbvtNode*> rayStack_ = std::vector<const btDbvtNode*>(64);
    std::vector<const btDbvtNode*> sweepStack_ = std::vector<const btDbvtNode*>(64);
    std::vector<const btDbvtNode*> contactStack_ = std::vector<const btDbvtNode*>(64);
    std::vector<const btDbvtNode*> pairStack_ = std::vector<const btDbvtNode*>(64);
};

}  // namespace quill
