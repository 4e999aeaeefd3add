#pragma once
// A world with one round scene: a flat ground, the test balance, a chaser and an escaper slot.
// Tests add course boxes and spawn points, change settings, Start the round and step frames of
// 1/30 s.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/VelGameManager.h"
#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/InGameModel.h"
#include "round/InGamePresenter.h"
#include "round/InGameView.h"
#include "support/TestRound.h"

namespace quill {

class RoundFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;
    static constexpr int kFps = 30;

    void SetUp() override {
        Random::Seed(7);
        RoundRandom::Seed(7);
        scene = std::make_unique<TestRound>(CourseYaw());
        scene->Course().FlatGround(200, 200);
    }
    void TearDown() override { scene.reset(); }
    virtual float CourseYaw() const { return 0; }

    void Frames(int n = 1) { world.RunFrames(n, kFrame); }
    void Seconds(double s) { Frames(static_cast<int>(s * kFps + 0.5)); }
    // Runs frames until `done` holds or `limit` seconds have passed; true when it held.
    template <class Done>
    bool RunUntil(Done done, double limit = 30) {
        for (int i = 0; i < static_cast<int>(limit * kFps); ++i) {
            if (done()) return true;
            Frames();
        }
        return done();
    }
    // Starts the round and runs through the 1.5-s start camera, to the frame the countdown starts.
    void StartRound(StartType side) {
        scene->Start(side);
        RunToCountdown();
    }
    void RunToCountdown() {
        ASSERT_TRUE(RunUntil([&] { return scene->Model().CurrentInGameState.Value() == InGameStateType::Play; }, 5));
    }
    // The countdown is over: chasers run.
    void SkipCountdown() { ASSERT_TRUE(RunUntil([&] { return !scene->Model().Readying.Value(); }, 5)); }

    // Every state the character enters from now on, in order.
    std::shared_ptr<std::vector<CharacterStateType>> Track(CharacterModel& model) {
        auto entered = std::make_shared<std::vector<CharacterStateType>>();
        model.CurrentStateType.SkipLatestValueOnSubscribe()
            .Subscribe([entered](CharacterStateType type) { entered->push_back(type); })
            .AddTo(*scene->Player());
        return entered;
    }
    VelGameManager& Manager() { return scene->Manager(); }
    Vector3 PlayerPosition() { return scene->Player()->GetTransform()->Position(); }
    CharacterModel& Player() { return ModelOf(*scene->Player()); }
    CharacterModel& Npc(int id) { return ModelOf(*scene->Character(id)); }
    Transform& TransformOf(int id) { return *scene->Character(id)->GetTransform(); }
    CharacterStateType StateOf(int id) { return Npc(id).CurrentStateType.Value(); }

    World world;
    std::unique_ptr<TestRound> scene;
};

}  // namespace quill
