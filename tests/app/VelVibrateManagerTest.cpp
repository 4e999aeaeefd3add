/*
 * Checks that the vibration manager makes its vibrator at the first real pattern, keeps that one,
 * and releases it when its object is destroyed. The fixture's maker hands out vibrators that write
 * their calls into a journal, which the tests then compare in order.
 */
#include "common/VelVibrateManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/VibratorFactory.h"
#include "platform/core/World.h"

namespace quill {
namespace {

struct Journal {
    int made = 0;
    std::vector<std::string> calls;
};

class RecordingVibrator final : public IVibrate {
public:
    explicit RecordingVibrator(Journal& journal) : journal_(journal) {}
    void Initialize() override { journal_.calls.push_back("Initialize"); }
    void PlayVibrate(VibrateType type) override { journal_.calls.push_back("Play" + std::to_string(int(type))); }
    void Release() override { journal_.calls.push_back("Release"); }

private:
    Journal& journal_;
};

struct VelVibrateManagerTest : ::testing::Test {
    World world;
    Journal journal;
    // Members are initialized in the order of declaration, so the world exists before this object
    // is created.
    VelVibrateManager* manager = SceneObject::Create("vibrate")->AddComponent<VelVibrateManager>();
    void SetUp() override {
        VibratorFactory::SetMaker([this] {
            ++journal.made;
            return std::make_shared<RecordingVibrator>(journal);
        });
    }
    // The maker captures the fixture, so it must not outlive it.
    void TearDown() override { VibratorFactory::SetMaker(nullptr); }
};

TEST_F(VelVibrateManagerTest, NoneNeverMakesAVibrator) {
    manager->PlayVibrate(VibrateType::None);
    EXPECT_FALSE(manager->HasVibrator());
    EXPECT_EQ(journal.made, 0);
}

TEST_F(VelVibrateManagerTest, TheFirstPatternMakesTheVibratorOnceAndDestroyReleasesIt) {
    manager->PlayVibrate(VibrateType::Medium);
    manager->PlayVibrate(VibrateType::Heavy);
    manager->PlayVibrate(VibrateType::None);
    EXPECT_EQ(journal.made, 1);
    Destroy(manager->Owner());
    // The destroy takes effect in this step, which is when Release is recorded.
    world.Step(1 / 30.0f);
    // Medium is 2 and Heavy is 1; None leaves no entry.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"Initialize", "Play2", "Play1", "Release"}));
}

TEST(VibratorFactory, TheDesktopGivesTheEmptyVibrator) {
    const auto vibrator = VibratorFactory::GetVibrator();
    ASSERT_NE(vibrator, nullptr);
    EXPECT_NE(dynamic_cast<EmptyVibrator*>(vibrator.get()), nullptr);
    vibrator->PlayVibrate(VibrateType::Heavy);  // nothing happens, nothing breaks
    vibrator->Release();
}

}  // namespace
}  // namespace quill
