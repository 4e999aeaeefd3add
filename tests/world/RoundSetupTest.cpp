// The one round set-up: a stage's course asset under "Stage" with the template characters, the
// cameras and the course's items, the arena only for a missing asset, and a start that hands the
// stage service the side and the order.

#include <gtest/gtest.h>

#include "app/autoplay/BootlessGame.h"
#include "app/autoplay/RoundBalance.h"
#include "common/GlobalTagName.h"
#include "common/Service.h"
#include "common/VelResource.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "round/RoundRandom.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "round/CharacterPresenter.h"
#include "round/InGameModel.h"
#include "services/StageService.h"
#include "world/CameraManager.h"
#include "world/StageCourse.h"
#include "world/setup/RoundSetup.h"
#include "world/templates/WorldTemplates.h"

namespace quill {
namespace {

// Takes rounds from RoundSetup through to play, on a course asset and on the fallback arena. A
// Game comes first and provides the world, the services, fixed random seeds and the registered
// templates. PrepareCourse then builds the ground, Start brings in the characters, and RunToPlay
// steps the world until play begins. What was built is read back from the scene tree and the stage
// service.
constexpr float kFrame = 1.0f / 30.0f;

ParkourStageEntity Stage(const char* templateName) {
    ParkourStageEntity stage;
    stage.Id = 1;
    stage.TemplateName = templateName;
    return stage;
}

const AnimatorController* AnimationsOf(const SceneObject& character) {
    // The character needs a child named CharacterModel that carries an Animator. The controller
    // comes back as a pointer, so comparing two of them asks whether they are the same object.
    const SceneObject* model = character.GetTransform()->Find("CharacterModel")->Owner();
    return model->GetComponent<Animator>()->Controller();
}

// The boxes of a course, the hidden side guards too.
int CourseBoxes(const SceneObject& part) {
    int boxes = 0;
    for (const char* tag : {GlobalTagName::Field, GlobalTagName::Wall, GlobalTagName::Vault, GlobalTagName::SideGuard})
        boxes += part.CompareTag(tag) ? 1 : 0;
    for (const auto& child : part.Children()) boxes += CourseBoxes(*child);
    return boxes;
}

// A world with the game's services over the arena balance: one chaser and two escaper slots.
struct Game {
    // Members are built in the order they are declared, so the world exists before the game's
    // services and outlives them.
    World world;
    BootlessGame game{RoundBalance::Tables()};

    Game() {
        Random::Seed(2);
        RoundRandom::Seed(2);
        WorldTemplates::EnsureRegistered(VelResource::Registry());
        game.SetLineUp(1, 1, 2);
        game.OwnGimmicks();
    }
    bool RunToPlay(RoundSetup& round) {
        // Steps at most 150 frames, 5 s at 30 frames a second, so a round that never gets into
        // play fails the test and does not hang it.
        for (int i = 0; i < 150 && !round.Model().IsPlaying(); ++i) world.Step(kFrame);
        return round.Model().IsPlaying();
    }
};

TEST(RoundSetupTest, TheGamesRoundStandsOnTheStagesCourseWithTheTemplateCharactersTheCamerasAndTheItems) {
    Game game;
    RoundSetup round(RoundBalance::Order());
    const ParkourStageEntity stage = Stage("Course_001");
    ASSERT_TRUE(round.PrepareCourse(&stage, RoundRig::Cameras));

    SceneObject* stageObject = World::Current().Find("Stage");
    ASSERT_NE(stageObject, nullptr);
    ASSERT_EQ(stageObject->Children().size(), 1u) << "the course, and no empty course beside it";
    EXPECT_NE(stageObject->Children().front()->GetComponent<StageCourse>(), nullptr);
    ASSERT_TRUE(round.Rig().has_value());
    EXPECT_NE(CameraManager::I(), nullptr);
    EXPECT_FALSE(World::Current().FindObjectsWithTag(GlobalTagName::Item).empty()) << "the course's items are out";

    round.Start(StartType::Chase);
    EXPECT_EQ(Service::Stage().StartType, StartType::Chase);
    ASSERT_TRUE(Service::Stage().NowStageOrderEntity.has_value());
    EXPECT_EQ(Service::Stage().NowStageOrderEntity->Id, round.Order().Id);
    ASSERT_NE(round.Player(), nullptr);
    const std::optional<RoundCharacterTemplates> templates = RoundCharacterTemplates::Load();
    ASSERT_TRUE(templates.has_value());
    // The templates are loaded separately here; an equal controller shows that the player's model
    // came from the template.
    EXPECT_EQ(AnimationsOf(*round.Player()->Owner()), AnimationsOf(*templates->player)) << "copied from the template";
    EXPECT_EQ(round.Characters().size(), 3u);  // the player chaser and two escapers
    EXPECT_TRUE(game.RunToPlay(round));
}

TEST(RoundSetupTest, TheArenaStandsInOnlyForAMissingCourseAsset) {
    // Two ways to have no course: a stage naming an unknown template, and no stage at all. Both
    // must end on the same arena.
    for (const bool named : {true, false}) {
        SCOPED_TRACE(named ? "an asset that does not exist" : "no stage");
        Game game;
        RoundSetup round(RoundBalance::Order());
        const ParkourStageEntity stage = Stage("NoSuchCourse");
        // False reports that the arena was used; the round can still be started afterwards.
        EXPECT_FALSE(round.PrepareCourse(named ? &stage : nullptr, RoundRig::None));
        EXPECT_EQ(CourseBoxes(*round.Course().Course()), RoundSetup::kFallbackCourseBoxes);
        EXPECT_FALSE(round.Rig().has_value());
        round.Start(StartType::Escape);
        // The player fills one of the two escaper slots, which leaves one NPC escaper and one
        // chaser.
        EXPECT_EQ(round.Characters().size(), 3u);
        EXPECT_TRUE(game.RunToPlay(round)) << "the round plays on the arena";
    }
}

}  // namespace
}  // namespace quill
