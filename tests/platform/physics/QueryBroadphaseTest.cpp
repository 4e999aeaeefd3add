// QueryBroadphase against Bullet's own btDbvtBroadphase: two collision worlds get the same
// course and the same moves, and every walk must reach the same colliders in the same order
// (sweeps, contact tests, the pair array), and the nearest ray must pick the same collider at
// the same fraction, ties included. Movers stop and start again, so leaves move between the
// trees and the fixed tree is reshaped while its optimisation runs.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/QueryBroadphase.h"

namespace quill::test {
namespace {

// The index of each collider a walk hands on, in order.
using Visits = std::vector<int>;

int IndexOf(const btBroadphaseProxy* proxy) {
    return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex();
}

struct SweepRecorder final : btCollisionWorld::ClosestConvexResultCallback {
    SweepRecorder(const btVector3& from, const btVector3& to) : ClosestConvexResultCallback(from, to) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        visits.push_back(IndexOf(proxy));
        return false;
    }
    mutable Visits visits;
};

struct ContactRecorder final : btCollisionWorld::ContactResultCallback {
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        visits.push_back(IndexOf(proxy));
        return false;
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                             int, int) override {
        return 0;
    }
    mutable Visits visits;
};

// One collision world on a given broadphase; the objects are made in the same order in every
// world, so an object's index names the same collider in both.
struct Side {
    explicit Side(std::unique_ptr<btBroadphaseInterface> bp)
        : broadphase(std::move(bp)), world(&dispatcher, broadphase.get(), &configuration) {
        world.setForceUpdateAllAabbs(false);                  // only what the test moves
    }
    void Add(btCollisionShape& shape, const btVector3& at, int index, bool mover) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        object->setUserIndex(index);
        object->setActivationState(ISLAND_SLEEPING);          // the step refreshes nothing by itself
        if (!mover) object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(object.get());
        objects.push_back(std::move(object));
    }
    void Move(int index, const btVector3& to) {
        objects[index]->setWorldTransform(btTransform(btQuaternion::getIdentity(), to));
        world.updateSingleAabb(objects[index].get());
    }
    std::vector<std::pair<int, int>> Pairs() {
        std::vector<std::pair<int, int>> pairs;
        btBroadphasePairArray& array = world.getPairCache()->getOverlappingPairArray();
        for (int i = 0; i < array.size(); ++i) pairs.emplace_back(IndexOf(array[i].m_pProxy0), IndexOf(array[i].m_pProxy1));
        return pairs;
    }
    Visits Sweep(btConvexShape& shape, const btVector3& from, const btVector3& to) {
        SweepRecorder recorder(from, to);
        const btQuaternion upright = btQuaternion::getIdentity();
        world.convexSweepTest(&shape, btTransform(upright, from), btTransform(upright, to), recorder);
        return recorder.visits;
    }
    Visits Contacts(int index) {
        ContactRecorder recorder;
        world.contactTest(objects[index].get(), recorder);
        return recorder.visits;
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    std::unique_ptr<btBroadphaseInterface> broadphase;
    btCollisionWorld world;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
};

// A course of floor tiles on a wide ground slab, those of the near half laid twice (a ray down on one meets two at
// exactly the same distance), blocks on the far half, and capsules that walk, stand still for
// a while (their leaves go over to the fixed tree) and set off again.
class QueryBroadphaseTwin : public ::testing::Test {
protected:
    static constexpr int kTiles = 12;                         // a 12 x 12 floor of 2 m tiles
    static constexpr int kMovers = 10;

    void SetUp() override {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> unit(0, 1);
        auto addToBoth = [&](btCollisionShape& shape, const btVector3& at, bool mover) {
            const int index = static_cast<int>(ours.objects.size());
            ours.Add(shape, at, index, mover);
            bullets.Add(shape, at, index, mover);
        };
        for (int x = 0; x < kTiles; ++x)
            for (int z = 0; z < kTiles; ++z) addToBoth(tile, btVector3(2.0f * x + 1, -0.5f, 2.0f * z + 1), false);
        addToBoth(ground, btVector3(12, -3, 12), false);      // far wider than the course
        for (int x = 0; x < kTiles; ++x)                     // the near half's tiles twice over
            for (int z = 0; z < kTiles / 2; ++z) addToBoth(tile, btVector3(2.0f * x + 1, -0.5f, 2.0f * z + 1), false);
        for (int i = 0; i < 60; ++i) {
            auto& shape = blocks.emplace_back(std::make_unique<btBoxShape>(
                btVector3(0.2f + 1.5f * unit(random), 0.2f + 2 * unit(random), 0.2f + 1.5f * unit(random))));
            addToBoth(*shape, btVector3(24 * unit(random), 1 + 2 * unit(random), 12 + 12 * unit(random)), false);
        }
        firstMover = static_cast<int>(ours.objects.size());
        for (int i = 0; i < kMovers; ++i) {
            positions.emplace_back(2 + 20 * unit(random), 1, 2 + 20 * unit(random));
            headings.emplace_back(unit(random) - 0.5f, 0, unit(random) - 0.5f);
            addToBoth(capsule, positions.back(), true);
        }
    }

    // One step: each walking mover moves (now and then one jumps across the course, and one in
    // three stands still for a stretch), then both worlds run their collision detection.
    void Step(int step, std::mt19937& random) {
        std::uniform_real_distribution<float> unit(0, 1);
        for (int i = 0; i < kMovers; ++i) {
            if ((step / 20 + i) % 3 == 0) continue;           // standing still
            btVector3& p = positions[i];
            if (unit(random) < 0.02f) {
                p = btVector3(2 + 20 * unit(random), 1, 2 + 20 * unit(random));
            } else {
                p += headings[i] * 0.3f;
                if (p.x() < 1 || p.x() > 23) headings[i].setX(-headings[i].x());
                if (p.z() < 1 || p.z() > 23) headings[i].setZ(-headings[i].z());
            }
            ours.Move(firstMover + i, p);
            bullets.Move(firstMover + i, p);
        }
        ours.world.performDiscreteCollisionDetection();
        bullets.world.performDiscreteCollisionDetection();
    }

    btBoxShape tile{btVector3(1, 0.5f, 1)};
    btBoxShape ground{btVector3(100, 1, 100)};
    btCapsuleShape capsule{0.4f, 1.0f};
    std::vector<std::unique_ptr<btBoxShape>> blocks;
    Side ours{std::make_unique<QueryBroadphase>()};
    Side bullets{std::make_unique<btDbvtBroadphase>()};
    int firstMover = 0;
    std::vector<btVector3> positions, headings;
};

TEST_F(QueryBroadphaseTwin, SweepsContactTestsAndPairsMeetTheSameCollidersInTheSameOrderAsBullet) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0, 1);
    auto& fixedTree = static_cast<btDbvtBroadphase&>(*ours.broadphase).m_sets[btDbvtBroadphase::FIXED_SET];
    int reshapedSteps = 0;
    for (int step = 0; step < 240; ++step) {
        const unsigned optimisePath = fixedTree.m_opath;
        Step(step, random);
        if (fixedTree.m_opath != optimisePath) ++reshapedSteps;
        ASSERT_EQ(ours.Pairs(), bullets.Pairs()) << "step " << step;
        for (int i = 0; i < kMovers; ++i) {
            const btVector3 from = positions[i];
            const btVector3 to = from + btVector3(4 * unit(random) - 2, -unit(random), 4 * unit(random) - 2);
            ASSERT_EQ(ours.Sweep(capsule, from, to), bullets.Sweep(capsule, from, to)) << "step " << step;
            ASSERT_EQ(ours.Contacts(firstMover + i), bullets.Contacts(firstMover + i)) << "step " << step;
        }
    }
    EXPECT_GT(reshapedSteps, 100);                            // the fixed tree was being reshaped
}

TEST_F(QueryBroadphaseTwin, TheNearestRayPicksWhatBulletsRayTestPicksAlsoBetweenEqualHits) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(0, 1);
    int ties = 0;
    for (int step = 0; step < 120; ++step) {
        Step(step, random);
        for (int ray = 0; ray < 12; ++ray) {
            // Straight down onto a twice-laid tile (two equal hits, unless a mover is in the
            // way), or slanting through the blocks.
            const bool down = ray % 2 == 0;
            const btVector3 from = down ? btVector3(0.5f + 2.0f * (ray % 11) + 0.1f * (step % 10), 6, 0.7f + 2.0f * ((step + ray) % 6))
                                          : btVector3(24 * unit(random), 0.5f + 3 * unit(random), 24 * unit(random));
            const btVector3 to = down ? from - btVector3(0, 10, 0)
                                        : from + btVector3(30 * unit(random) - 15, -2 * unit(random), 30 * unit(random) - 15);
            btCollisionWorld::ClosestRayResultCallback nearest(from, to), bullet(from, to);
            btCollisionWorld::AllHitsRayResultCallback all(from, to);
            for (btCollisionWorld::RayResultCallback* callback : {static_cast<btCollisionWorld::RayResultCallback*>(&nearest),
                                                                  static_cast<btCollisionWorld::RayResultCallback*>(&bullet),
                                                                  static_cast<btCollisionWorld::RayResultCallback*>(&all)})
                callback->m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // as the game's rays
            static_cast<QueryBroadphase&>(*ours.broadphase).NearestRay(from, to, nearest);
            bullets.world.rayTest(from, to, bullet);
            bullets.world.rayTest(from, to, all);
            ASSERT_EQ(nearest.hasHit(), bullet.hasHit()) << "step " << step << " ray " << ray;
            if (!bullet.hasHit()) continue;
            EXPECT_EQ(nearest.m_collisionObject->getUserIndex(), bullet.m_collisionObject->getUserIndex())
                << "step " << step << " ray " << ray;
            EXPECT_EQ(nearest.m_closestHitFraction, bullet.m_closestHitFraction);
            int equal = 0;
            for (int hit = 0; hit < all.m_hitFractions.size(); ++hit) equal += all.m_hitFractions[hit] == bullet.m_closestHitFraction;
            if (equal > 1) ++ties;


        }
    }
    EXPECT_GT(ties, 100);                                     // equal nearest hits were met
}

}  // namespace
}  // namespace quill::test
