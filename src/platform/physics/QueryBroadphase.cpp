#include "platform/physics/QueryBroadphase.h"

#include <LinearMath/btAabbUtil2.h>

namespace quill {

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

bool QueryBox::Meets(const btDbvtVolume& volume) const {
    const btVector3& vlo = volume.Mins();
    const btVector3& vhi = volume.Maxs();
    return vlo.x() <= hi.x() && vhi.x() >= lo.x() && vlo.y() <= hi.y() && vhi.y() >= lo.y() && vlo.z() <= hi.z() &&
           vhi.z() >= lo.z();
}

// ---- Sweeps ---------------------------------------------------------------------------------

void QueryBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    const QueryBox box(rayFrom, rayTo, aabbMin, aabbMax);
    Walk(m_sets[0].m_root, rayFrom, rayCallback, aabbMin, aabbMax, box);
    Walk(m_sets[1].m_root, rayFrom, rayCallback, aabbMin, aabbMax, box);
}

// As btDbvt::rayTestInternal walks (children pushed 0 then 1, the last pushed taken first).
// Flattened: the node tests are worth inlining here, which the compiler would not do alone.
[[gnu::flatten]] void QueryBroadphase::Walk(const btDbvtNode* root, const btVector3& rayFrom,
                                            btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                                            const btVector3& aabbMax, const QueryBox& box) {
    if (root == nullptr) return;
    size_t depth = 0;
    stack_[depth++] = root;
    while (depth > 0) {
        const btDbvtNode* node = stack_[--depth];
        if (!box.Meets(node->volume)) continue;
        const btVector3 bounds[2] = {node->volume.Mins() - aabbMax, node->volume.Maxs() - aabbMin};
        btScalar tmin = 1;
        if (!btRayAabb2(rayFrom, rayCallback.m_rayDirectionInverse, rayCallback.m_signs, bounds, tmin, 0,
                        rayCallback.m_lambda_max))
            continue;
        if (node->isinternal()) {
            if (depth + 2 > stack_.size()) stack_.resize(stack_.size() * 2);
            stack_[depth++] = node->childs[0];
            stack_[depth++] = node->childs[1];
        } else {
            rayCallback.process(static_cast<const btBroadphaseProxy*>(node->data));
        }
    }
}

// ---- Nearest ray ----------------------------------------------------------------------------

NearestRayTest::NearestRayTest(const btVector3& from, const btVector3& to,
                               btCollisionWorld::RayResultCallback& callback, std::vector<const btDbvtNode*>& stack)
    : from_(from), box_(from, to, btVector3(0, 0, 0), btVector3(0, 0, 0)), callback_(callback), stack_(stack) {
    fromPose_.setIdentity();
    fromPose_.setOrigin(from);
    toPose_.setIdentity();
    toPose_.setOrigin(to);
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
        inverse_[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
        signs_[i] = inverse_[i] < 0 ? 1 : 0;
    }
    length_ = dir.dot(to - from);
}

void NearestRayTest::Run(const btDbvtBroadphase& broadphase) {
    Walk(broadphase.m_sets[0].m_root);
    Walk(broadphase.m_sets[1].m_root);
}

[[gnu::flatten]] void NearestRayTest::Walk(const btDbvtNode* root) {
    if (root == nullptr) return;
    stack_.clear();
    stack_.push_back(root);
    while (!stack_.empty()) {
        const btDbvtNode* node = stack_.back();
        stack_.pop_back();
        if (!box_.Meets(node->volume)) continue;  // the box the whole ray covers
        const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
        btScalar entry = 1;
        if (!btRayAabb2(from_, inverse_, signs_, bounds, entry, 0, length_)) continue;
        if (entry > callback_.m_closestHitFraction * length_ + kSlack) continue;
        if (node->isinternal()) {
            stack_.push_back(node->childs[0]);
            stack_.push_back(node->childs[1]);
        } else {
            Test(*static_cast<const btBroadphaseProxy*>(node->data));
        }
    }
}

void NearestRayTest::Test(const btBroadphaseProxy& proxy) {
    if (callback_.m_closestHitFraction == 0) return;
    auto* object = static_cast<btCollisionObject*>(proxy.m_clientObject);
    if (!callback_.needsCollision(object->getBroadphaseHandle())) return;
    btCollisionWorld::rayTestSingle(fromPose_, toPose_, object, object->getCollisionShape(),
                                    object->getWorldTransform(), callback_);
}

}  // namespace quill
