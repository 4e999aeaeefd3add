#pragma once
// QueryBroadphase: Bullet's dbvt broadphase (its two trees: the proxies that moved lately, and
// the fixed set), with the walks our queries make through the trees done cheaper. Every walk
// visits the nodes Bullet's own walk visits, in the same order (a node's child 1 and its subtree
// before child 0), and hands the same leaves on in that order, so between equal results (two
// hits at exactly the same distance) the same one wins as with Bullet's walk.
//
//   sweeps        rayTest with a shape's bounds: the walk btCollisionWorld::convexSweepTest
//                 makes (a character controller's sweep)
//   nearest ray   NearestRayTest: the walk of a ray test that keeps only the nearest hit, and
//                 skips the subtrees that start beyond the nearest hit so far
//
// Nothing here changes the trees: their shape (and so the order of equal results) stays
// Bullet's.

#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

namespace quill {

// The box a whole query covers from `from` to `to` (a ray; a sweep adds its shape's bounds
// `growLo` / `growHi`), grown by a centimetre: a tree node it misses is one the query's own
// test would turn away too, and checking it first is cheaper.
struct QueryBox {
    QueryBox(const btVector3& from, const btVector3& to, const btVector3& growLo, const btVector3& growHi);
    bool Meets(const btDbvtVolume& volume) const;             // the node's bounds touch the box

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

private:
    void Walk(const btDbvtNode* root, const btVector3& rayFrom, btBroadphaseRayCallback& rayCallback,
              const btVector3& aabbMin, const btVector3& aabbMax, const QueryBox& box);

    std::vector<const btDbvtNode*> stack_ = std::vector<const btDbvtNode*>(128);  // kept from sweep to sweep
};

// Bullet's ray test, visiting the same leaves in the same order, but skipping the subtrees that
// start farther along the ray than the nearest hit so far (by more than any hit can lie in front
// of its bounds): only a nearer hit is ever kept, so the result is the same, while a long ray
// down the course no longer tests every box it crosses. The callback keeps the nearest hit
// (its m_closestHitFraction only ever falls); `stack` is the walk's, kept from ray to ray.
class NearestRayTest {
public:
    NearestRayTest(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback,
                   std::vector<const btDbvtNode*>& stack);
    void Run(const btDbvtBroadphase& broadphase);             // both trees, the moved set first

private:
    // Bounds hold their shape with Bullet's contact margin around it; a hit is never more
    // than the ray test's tolerance (about a millimetre) in front of the shape.
    static constexpr btScalar kSlack = 0.05f;

    void Walk(const btDbvtNode* root);
    void Test(const btBroadphaseProxy& proxy);                // as btCollisionWorld::rayTest does per leaf

    btVector3 from_;
    QueryBox box_;
    btTransform fromPose_, toPose_;
    btVector3 inverse_;
    unsigned signs_[3];
    btScalar length_;
    btCollisionWorld::RayResultCallback& callback_;
    std::vector<const btDbvtNode*>& stack_;
};

}  // namespace quill
