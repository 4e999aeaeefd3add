// Courses as assets: the built-in courses load, stand under "Stage" as its first child, get
// their colliders, renderers and items, and carry what the round and the items need.

#include <map>

#include <nlohmann/json.hpp>

#include "WorldFixture.h"
#include "platform/assets/ObjectTree.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"
#include "world/setup/CourseBuilder.h"
#include "round/states/ClimbState.h"
#include "world/CourseItem.h"
#include "world/StageCourse.h"
#include "world/items/Warp.h"

namespace quill {
namespace {

// Loads the built-in courses as templates and checks what they become in a world: colliders and
// materials on their boxes, items on their markers, and their turn below Stage. Build instantiates
// a template under a new Stage object, after SetUp has registered the templates; the adoption test
// uses the stage of a CourseBuilder instead. Objects are looked up in the current world, so tests
// that loop over courses open a new World for each pass. The last test reads small JSON trees
// directly to see bad markers refused.
class StageCourseTest : public ::testing::Test {
protected:
    void SetUp() override { WorldTemplates::EnsureRegistered(VelResource::Registry()); }
    SceneObject* Build(const std::string& name) {
        const SceneObject* original = VelResource::LoadTemplate("Prefabs/Stages/" + name);
        EXPECT_NE(original, nullptr) << VelResource::Registry().LastError();
        // The check above records a failure without stopping, so null goes back to the caller,
        // which has to test it before using the course.
        if (original == nullptr) return nullptr;
        SceneObject* stage = SceneObject::Create("Stage");
        return World::Current().Instantiate(*original, stage->GetTransform());
    }
    static int Tagged(const char* tag) { return static_cast<int>(World::Current().FindObjectsWithTag(tag).size()); }
    World world;
};

TEST_F(StageCourseTest, EveryBuiltInCourseStandsReadyWithItsPointsItemsAndPairedWarps) {
    for (const char* name : {"Course_001", "Course_002", "Course_003"}) {
        SCOPED_TRACE(name);
        // Without a world of its own, each course would be counted together with those before it:
        // the 8 half-time points would read as 16 on the second pass.
        World fresh;
        SceneObject* course = Build(name);
        ASSERT_NE(course, nullptr);
        ASSERT_NE(course->GetComponent<StageCourse>(), nullptr);
        for (const char* tag : {"Wall", "Vault", "Field", "SideGuard"})
            for (SceneObject* box : World::Current().FindObjectsWithTag(tag)) {
                EXPECT_NE(box->GetComponent<BoxCollider>(), nullptr) << box->Name();
                // Asserted and not just expected, because the next line reads through the
                // renderer.
                ASSERT_NE(box->GetComponent<MeshRenderer>(), nullptr) << box->Name();
                EXPECT_NE(box->GetComponent<MeshRenderer>()->SharedMaterial(), nullptr);
            }
        EXPECT_GE(Tagged("ChaserSpawnPoint"), 3);
        EXPECT_GE(Tagged("EscaperSpawnPoint"), 4);
        EXPECT_GE(Tagged("SpawnPoint"), 12);
        EXPECT_GE(Tagged("KeySpawnPoint"), 1);
        EXPECT_EQ(Tagged("HalfTimeGimmickPoint"), 8);
        EXPECT_NE(World::Current().Find("SideGuards"), nullptr);
        // Every marker holds its item; every field warp id is shared by exactly two warps.
        std::map<std::string, int> warpIds;
        for (CourseItem* marker : World::Current().FindObjectsOfType<CourseItem>()) {
            ASSERT_NE(marker->Placed(), nullptr) << marker->Item;
            EXPECT_EQ(marker->Placed()->GetTransform()->Position(), marker->GetTransform()->Position());
            // Counts the warps by id, so a proper pair ends at 2 and a warp without a partner
            // stays at 1.
            if (auto* warp = marker->Placed()->GetComponent<Parkour::Warp>()) ++warpIds[warp->UniqueId.ToString()];
        }
        // An empty map would let the loop below pass without checking anything.
        EXPECT_FALSE(warpIds.empty());
        for (const auto& [id, count] : warpIds) EXPECT_EQ(count, 2) << id;
        EXPECT_FALSE(World::Current().FindObjectsOfType<DirectItem>().empty());
    }
}

TEST_F(StageCourseTest, TheGroundIsSolidWhereTheCoursesSpawnPointsStand) {
    SceneObject* course = Build("Course_003");  // turned by 90 degrees
    ASSERT_NE(course, nullptr);
    for (SceneObject* point : World::Current().FindObjectsWithTag("EscaperSpawnPoint")) {
        RaycastHit hit;
        // For a point at height 0 the ray runs from y 1 down to y -2, so it starts above the
        // ground and would also meet a floor that lies too low, which the height check then
        // reports.
        ASSERT_TRUE(Physics::Raycast(point->GetTransform()->Position() + Vector3{0, 1, 0}, Vector3::Down(), hit, 3));
        EXPECT_EQ(hit.Tag(), "Field");
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    }
}

TEST_F(StageCourseTest, BoxesOfOneTagShareOneMaterialAndDressingTwiceAddsNothing) {
    SceneObject* course = Build("Course_001");
    ASSERT_NE(course, nullptr);
    std::vector<SceneObject*> walls = World::Current().FindObjectsWithTag("Wall");
    ASSERT_GE(walls.size(), 2u);
    // Compares the pointers: the walls must share one material object, not merely have equal ones.
    EXPECT_EQ(walls[0]->GetComponent<MeshRenderer>()->SharedMaterialPtr(),
              walls[1]->GetComponent<MeshRenderer>()->SharedMaterialPtr());
    const size_t items = World::Current().FindObjectsOfType<Item>().size();
    // Building the course has already dressed it, so this is the second time; another collider or
    // item would show up in the counts below.
    course->GetComponent<StageCourse>()->Dress();
    EXPECT_EQ(walls[0]->GetComponents<BoxCollider>().size(), 1u);
    EXPECT_EQ(World::Current().FindObjectsOfType<Item>().size(), items);
}

TEST_F(StageCourseTest, AdoptedOnTheRoundsStageACourseIsTheFirstChildOfStageAndItsTurnIsTheOneTheClimbReads) {
    for (const auto& [name, yaw] : {std::pair{"Course_001", 0.0f}, std::pair{"Course_003", 90.0f}}) {
        SCOPED_TRACE(name);
        World fresh;
        // The builder brings its own Stage object, so Build is not used here; it would create a
        // second one.
        CourseBuilder builder;  // the round's own stage, as the round scene makes it
        const SceneObject* original = VelResource::LoadTemplate(std::string("Prefabs/Stages/") + name);
        ASSERT_NE(original, nullptr);
        SceneObject* course = builder.Adopt(*original);
        SceneObject* stage = World::Current().Find("Stage");
        ASSERT_NE(stage, nullptr);
        ASSERT_EQ(stage->Children().size(), 1u) << "no empty course object beside it";
        EXPECT_EQ(stage->Children().front().get(), course);
        EXPECT_EQ(builder.Course(), course);
        EXPECT_NE(course->GetComponent<StageCourse>(), nullptr);
        // The turn is read from the first child of Stage, so an extra object in front of the
        // course would hide its 90 degrees.
        const float read = stage->Children().front()->GetTransform()->LocalEulerAngles().y;
        EXPECT_NEAR(read, yaw, 1e-3f);
        EXPECT_EQ(ClimbState::IsRotateStage(read), yaw == 90.0f);
    }
}

TEST_F(StageCourseTest, TheIndoorCourseCarriesItsMarker) {
    Build("Course_002");
    EXPECT_NE(World::Current().Find(StageItemManager::IndoorMarkerName), nullptr);
}

TEST_F(StageCourseTest, AMarkerNamingNoItemOrAWarpWithoutPairIdFailsTheLoad) {
    AssetRegistry registry;
    // The first names something that is not a placeable item, the second is a warp with no
    // UniqueId, the third gives the text "12" as its id. A single bad component must fail the
    // whole tree.
    for (const char* bad : {R"({"components": [{"type": "CourseItem", "item": "Key"}]})",
                            R"({"components": [{"type": "CourseItem", "item": "Warp"}]})",
                            R"({"components": [{"type": "CourseItem", "item": "Warp", "UniqueId": "12"}]})"}) {
        // Declared inside the loop, so that a message found below belongs to this load and not to
        // an earlier one.
        std::string error;
        EXPECT_EQ(ReadObjectTree(nlohmann::json::parse(bad), registry, "course", error), nullptr) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace quill
