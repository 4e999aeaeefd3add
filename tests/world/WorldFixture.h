#pragma once
// A round scene for the stage world's tests: a flat ground, the test balance and NPC records,
// the stage item manager, the spawner and NPC control; tests add spawn points, items and
// settings, start the round and step frames of 1/30 s with the engine random seeded.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/VelGameManager.h"
#include "common/VelResource.h"
#include "master/VelDataManagerModel.h"
#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/InGameModel.h"
#include "support/TestRound.h"
#include "services/GimmickService.h"
#include "world/CharacterSpawner.h"
#include "world/Item.h"
#include "world/NpcInputManager.h"
#include "world/StageItemManager.h"
#include "world/templates/WorldTemplates.h"

namespace quill {

class WorldFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        RoundRandom::Seed(11);
        WorldTemplates::EnsureRegistered(VelResource::Registry());
        scene = std::make_unique<TestRound>();
        scene->Course().FlatGround(200, 200);
        scene->OwnGimmicks();
    }
    void TearDown() override { scene.reset(); }
    // A fresh scene in the same world, for a table of cases in one test.
    void Rebuild() {
        TearDown();
        const auto roots = world.Roots();
        for (const auto& root : roots)
            if (!root->IsDestroyed()) world.DestroyImmediate(root.get());
        SetUp();
    }

    void Frames(int n = 1) { world.RunFrames(n, kFrame); }
    void Seconds(double s) { Frames(static_cast<int>(s * 30 + 0.5)); }

    // A tagged point of the course (item, key or half-time point).
    Transform* Point(const char* tag, Vector3 position) {
        SceneObject* point = SceneObject::Create(tag, scene->Course().Course()->GetTransform());
        point->SetTag(tag);
        point->GetTransform()->SetLocalPosition(position);
        return point->GetTransform();
    }
    // A copy of a built-in item template standing at `position`.
    template <class T = Item>
    T* Place(const std::string& templateName, Vector3 position) {
        const SceneObject* original = VelResource::LoadTemplate("Items/" + templateName);
        EXPECT_NE(original, nullptr) << templateName;
        SceneObject* copy = World::Current().Instantiate(*original, position, Quaternion::Identity());
        return copy->GetComponent<T>();
    }
    // The player owns a gimmick of that name (a master record made for it).
    void Own(const char* gimmickName) {
        ParkourGimmickEntity gimmick;
        gimmick.Id = static_cast<int32_t>(scene->Master().ParkourGimmickList.size()) + 1;
        gimmick.GimmickName = gimmickName;
        scene->Master().ParkourGimmickList.push_back(gimmick);
        scene->Manager().GimmickService->CreatePlayerGimmick(gimmick.Id);
    }
    // Runs the round up to the frame its countdown starts (escapers run from here).
    void StartRound(StartType side) {
        scene->Start(side);
        for (int i = 0; i < 150 && scene->Model().CurrentInGameState.Value() != InGameStateType::Play; ++i) Frames();
        ASSERT_EQ(scene->Model().CurrentInGameState.Value(), InGameStateType::Play);
    }

    StageItemManager& Items() { return *StageItemManager::I(); }
    CharacterSpawner& Spawner() { return *CharacterSpawner::I(); }
    NpcInputManager& Npcs() { return *NpcInputManager::I(); }
    CharacterModel& Player() { return ModelOf(*scene->Player()); }
    CharacterModel& Npc(int id) { return ModelOf(*scene->Character(id)); }
    Transform& TransformOf(int id) { return *scene->Character(id)->GetTransform(); }

    World world;
    std::unique_ptr<TestRound> scene;
};

}  // namespace quill
