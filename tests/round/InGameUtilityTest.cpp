/*
 * Pins the results of InGameUtility's static helpers: timer texts, stick directions, the child
 * walk, cloning and the player's default side. The text and direction tests are tables of plain
 * inputs and need no world. The others declare a World before creating their first scene object.
 * The last one also puts a game manager into that world, which the helper finds without being
 * given it.
 */
#include <gtest/gtest.h>

#include "app/VelGameManager.h"
#include "master/VelDataManagerModel.h"
#include "services/StageService.h"
#include "platform/core/World.h"
#include "round/InGameUtility.h"

namespace quill {
namespace {

TEST(InGameUtilityTest, NewTimerTextCountsTheRunningSecond) {
    struct Case {
        float t;
        const char* text;
    };
    // The text is the whole seconds plus one, not a rounding up: 8.99 gives 9, but exactly 9.0
    // already gives 10, and 0 gives 1. Nothing carries into minutes, so 119 reads "00:120".
    const Case cases[] = {
        {44.0f, "00:45"},  {44.97f, "00:45"}, {6.5f, "00:07"}, {8.99f, "00:09"},
        {9.0f, "00:10"},   {0.5f, "00:01"},   {0.0f, "00:01"}, {119.0f, "00:120"},
    };
    for (const Case& c : cases) EXPECT_EQ(InGameUtility::GetNewTimerStr(c.t), c.text) << c.t;
}

TEST(InGameUtilityTest, TimerTextWithHundredths) {
    // The last two fields are whole seconds and hundredths: 12.5 gives 12 and 50. The inputs are
    // exact in binary, so the result does not hinge on rounding.
    EXPECT_EQ(InGameUtility::GetTimerStr(12.5f), "00:12:50");
    EXPECT_EQ(InGameUtility::GetTimerStr(3.25f), "00:03:25");
    EXPECT_EQ(InGameUtility::GetTimerStr(0.0f), "00:00:00");
}

TEST(InGameUtilityTest, StickDirectionClassesWithTheirBoundaries) {
    struct Case {
        Vector2 dir;
        InputDirectionType type;
    };
    // Angles run counterclockwise from +x in quarter sectors. Right includes both its boundaries,
    // 45 and 315, while Up and Left own only their upper ones, 135 and 225. (0.2, -1) lies at
    // about 281 degrees, inside Down. A length of 1e-6 still counts as no direction.
    const Case cases[] = {
        {{0, 0}, InputDirectionType::Touch},       {{1e-6f, 0}, InputDirectionType::Touch},
        {{1, 0}, InputDirectionType::Right},       {{1, 1}, InputDirectionType::Right},    // 45
        {{1, -1}, InputDirectionType::Right},      // 315
        {{0, 1}, InputDirectionType::Up},          {{-1, 1}, InputDirectionType::Up},      // 135
        {{-1, 0}, InputDirectionType::Left},       {{-1, -1}, InputDirectionType::Left},   // 225
        {{0, -1}, InputDirectionType::Down},       {{0.2f, -1}, InputDirectionType::Down},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InGameUtility::GetInputDirectionType(c.dir), c.type) << c.dir.x << "," << c.dir.y;
}

TEST(InGameUtilityTest, AllChildrenDepthFirstParentsFirst) {
    World world;
    SceneObject* root = SceneObject::Create("root");
    SceneObject* a = SceneObject::Create("a", root->GetTransform());
    SceneObject* a1 = SceneObject::Create("a1", a->GetTransform());
    SceneObject* b = SceneObject::Create("b", root->GetTransform());
    const std::vector<SceneObject*> all = InGameUtility::GetAllChild(*root);
    // The root itself is left out, and a1 before b shows that a branch is finished before the next
    // sibling starts.
    EXPECT_EQ(all, (std::vector<SceneObject*>{a, a1, b}));
}

TEST(InGameUtilityTest, CloneSitsAtTheParentsOriginWithTheOriginalsScale) {
    World world;
    SceneObject* parent = SceneObject::Create("parent");
    // The positions differ so that each way of placing the copy shows in x: 1 if it kept its world
    // position, 6 if it kept an offset of 1 from the parent, 5 at the parent's origin.
    parent->GetTransform()->SetPosition({5, 0, 5});
    SceneObject* original = SceneObject::Create("icon");
    original->GetTransform()->SetPosition({1, 2, 3});
    original->GetTransform()->SetLocalScale({2, 2, 2});
    SceneObject* copy = InGameUtility::Clone(*original, parent->GetTransform());
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_FLOAT_EQ(copy->GetTransform()->Position().x, 5);
    EXPECT_FLOAT_EQ(copy->GetTransform()->LocalScale().y, 2);
}

TEST(InGameUtilityTest, DefaultPlayerSideFollowsTheStartTypeAndCreativeMode) {
    World world;
    auto* manager = SceneObject::Create("GameManager")->AddComponent<VelGameManager>();
    VelDataManagerModel master;
    manager->StageService = std::make_shared<StageService>(master);
    manager->StageService->StartType = StartType::Chase;
    EXPECT_EQ(InGameUtility::GetDefaultPlayerMoveType(), CharacterMoveType::Chase);
    manager->StageService->StartType = StartType::Escape;
    EXPECT_EQ(InGameUtility::GetDefaultPlayerMoveType(), CharacterMoveType::Escape);
    // Back to Chase, since with Escape the last check would pass even if creative mode were
    // ignored.
    manager->StageService->StartType = StartType::Chase;
    manager->IsCreativeMode = true;
    EXPECT_EQ(InGameUtility::GetDefaultPlayerMoveType(), CharacterMoveType::Escape);
}

}  // namespace
}  // namespace quill
