/*
 * Checks how the wall-fade manager stretches its volume between camera and player and swaps the
 * materials of obstacles in it. The Course helper builds the scene in a World that must be
 * declared before it, and its Init starts the manager's routine with a fade value and a live
 * playing flag. Most tests then call OnObstacleEnter and OnObstacleExit directly and compare
 * material pointers, so a restored wall must have the very same object back. The last one leaves
 * those calls to the physics triggers.
 */
#include "world/WallFadeManager.h"

#include <gtest/gtest.h>

#include "master/ParameterService.h"
#include "platform/camera/Camera.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Renderer.h"

namespace quill {
namespace {

ParameterService FadeParams(float fade) {
    ParameterEntity row;
    row.Keyword = "fade_block_value";
    row.Number = fade;
    return ParameterService({row});
}

// Player at the origin, main camera 10 units behind it, a fade volume, and a shared wall
// material as a course has.
struct Course {
    Course() {
        player = SceneObject::Create("Player");
        player->SetTag("Player");
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag(Camera::MainCameraTag);
        cam->AddComponent<Camera>();
        // The offsets 6 and 8 make the distance to the player exactly 10, which keeps the expected
        // midpoint and length whole numbers.
        cam->GetTransform()->SetPosition({0, 6, -8});
        SceneObject* volume = SceneObject::Create("WallFade");
        // The width and height differ from each other and from 1, so a test can see that only the
        // depth is changed.
        volume->GetTransform()->SetLocalScale({2, 3, 1});
        manager = volume->AddComponent<WallFadeManager>();
    }
    // The tag also serves as the object's name. There is no collider, so physics does not report
    // this obstacle unless a test adds one.
    SceneObject* Obstacle(const char* tag, std::shared_ptr<RenderMaterial> material) {
        SceneObject* o = SceneObject::Create(tag);
        o->SetTag(tag);
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
        return o;
    }
    static RenderMaterial* MaterialOf(SceneObject* o) { return o->GetComponent<MeshRenderer>()->SharedMaterial(); }
    void Init(float fade = 0.3f) {
        const ParameterService param = FadeParams(fade);
        // The lambda reads playing through this, so a test can change the flag after Init and the
        // manager sees it. It also means that the Course must stay where it is and outlive the
        // manager's use of the check.
        const RoutineHandle init = StartRoutine(*manager, manager->Init(param, [this] { return playing; }));
        // The parameters are local to this method, so a routine still running after it returned
        // could reach for something that is gone.
        EXPECT_FALSE(init.IsRunning());  // ends in the frame it starts
    }

    bool playing = true;
    SceneObject* player;
    WallFadeManager* manager;
    std::shared_ptr<RenderMaterial> wall = std::make_shared<RenderMaterial>("Wall", Color{0.8f, 0.4f, 0.2f, 1});
};

TEST(WallFadeManager, TheVolumeSpansTheLineOfSightFromCameraToPlayer) {
    World world;
    Course course;
    course.Init();
    const Transform& volume = *course.manager->GetTransform();
    EXPECT_EQ(volume.Position(), Vector3(0, 3, -4));  // 5 units from each
    // The depth is half the distance: 10 units from camera to player give 5.
    EXPECT_FLOAT_EQ(volume.LocalScale().z, 5.0f);
    EXPECT_FLOAT_EQ(volume.LocalScale().x, 2.0f);     // as set in the scene
    EXPECT_FLOAT_EQ(volume.LocalScale().y, 3.0f);
    // Camera to player is (0, 0, 0) - (0, 6, -8) = (0, -6, 8), so the volume looks from the camera
    // towards the player.
    EXPECT_NEAR(Vector3::Angle(volume.Forward(), Vector3(0, -6, 8)), 0, 0.05);

    // The camera stays at (0, 6, -8), so the midpoint moves to (0, 6, 2) and half the distance is
    // 10.
    course.player->GetTransform()->SetPosition({0, 6, 12});  // 20 units away now
    world.Step(1 / 30.f);
    EXPECT_EQ(volume.Position(), Vector3(0, 6, 2));
    EXPECT_FLOAT_EQ(volume.LocalScale().z, 10.0f);

    course.playing = false;  // the volume stays put while the round is not playing
    // Only 8 units from the camera now. A volume that still followed would shrink to a depth of 4.
    course.player->GetTransform()->SetPosition({0, 6, 0});
    world.Step(1 / 30.f);
    EXPECT_FLOAT_EQ(volume.LocalScale().z, 10.0f);
}

TEST(WallFadeManager, AWallFadesInItsOwnColourAndGetsItsMaterialBack) {
    World world;
    Course course;
    course.Init(0.3f);
    SceneObject* wall = course.Obstacle("Wall", course.wall);
    course.manager->OnObstacleEnter(*wall);
    const RenderMaterial* faded = Course::MaterialOf(wall);
    ASSERT_EQ(faded, course.manager->TransParentMaterial().get());
    // Red, green and blue come from the wall and only the alpha of 0.3 from the parameter.
    EXPECT_EQ(faded->color, (Color{0.8f, 0.4f, 0.2f, 0.3f}));
    EXPECT_EQ(faded->Mode(), MaterialBlend::Fade);
    EXPECT_EQ(course.wall->color.a, 1.0f);  // the wall's own material is left as it was

    course.manager->OnObstacleExit(*wall);
    EXPECT_EQ(Course::MaterialOf(wall), course.wall.get());
}

TEST(WallFadeManager, EveryFadedObstacleGetsTheFirstObstaclesMaterialBack) {
    World world;
    Course course;
    course.Init();
    // Its blue of 1 differs from the wall's 0.2, so the colour check below can tell which obstacle
    // the faded material was tinted from.
    auto other = std::make_shared<RenderMaterial>("Other", Color{0, 0, 1, 1});
    SceneObject* wall = course.Obstacle("Wall", course.wall);
    SceneObject* vault = course.Obstacle("Vault", other);
    course.manager->OnObstacleEnter(*wall);
    course.manager->OnObstacleEnter(*vault);
    EXPECT_EQ(Course::MaterialOf(vault), course.manager->TransParentMaterial().get());
    EXPECT_EQ(course.manager->TransParentMaterial()->color.b, 0.2f);  // still the first one's colour
    course.manager->OnObstacleExit(*vault);
    EXPECT_EQ(Course::MaterialOf(vault), course.wall.get());
}

TEST(WallFadeManager, LeavesWhatItShouldNotTouch) {
    struct Case {
        const char* what;
        const char* tag;
        bool playing;
        bool initialised;
    };
    // Each row departs from the working set-up in one respect, so a failure points at a single
    // condition. The last row also shows that an obstacle may arrive before Init has run.
    const Case cases[] = {
        {"other tags", "Item", true, true},
        {"untagged", "", true, true},
        {"while not playing", "Wall", false, true},
        {"before Init", "Wall", true, false},
    };
    for (const Case& c : cases) {
        World world;
        Course course;
        // Set before Init, so the manager sees the case's state from its first check on.
        course.playing = c.playing;
        if (c.initialised) course.Init();
        SceneObject* o = course.Obstacle(c.tag, course.wall);
        course.manager->OnObstacleEnter(*o);
        EXPECT_EQ(Course::MaterialOf(o), course.wall.get()) << c.what;
    }
}

TEST(WallFadeManager, AnObstacleLeavingBeforeAnyFadeOrWithoutARendererIsLeftAlone) {
    World world;
    Course course;
    course.Init();
    SceneObject* wall = course.Obstacle("Wall", course.wall);
    course.manager->OnObstacleExit(*wall);  // nothing remembered yet
    EXPECT_EQ(Course::MaterialOf(wall), course.wall.get());

    SceneObject* bare = SceneObject::Create("bare");
    bare->SetTag("Wall");
    course.manager->OnObstacleEnter(*bare);  // no renderer: nothing to fade, nothing remembered
    EXPECT_EQ(course.manager->ObstacleMaterial(), nullptr);

    course.playing = false;  // faded when play stops: stays faded
    course.playing = true;
    course.manager->OnObstacleEnter(*wall);
    course.playing = false;
    // The exit is ignored because play has stopped, so the wall keeps the see-through material it
    // got on entering.
    course.manager->OnObstacleExit(*wall);
    EXPECT_EQ(Course::MaterialOf(wall), course.manager->TransParentMaterial().get());
}

TEST(WallFadeManager, TheSeeThroughMaterialIsTheSharedBuiltInOne) {
    World world;
    auto registered = std::make_shared<RenderMaterial>("TransParent", Color{1, 1, 1, 1}, MaterialBlend::Transparent);
    // Registered before the course is built, so that the manager finds this object when it loads
    // the material. The checks below compare pointers, so an equal copy would not pass.
    MaterialLibrary::Current().Register(WallFadeManager::TransParentMaterialPath, registered);
    Course course;
    course.Init();
    EXPECT_EQ(course.manager->TransParentMaterial(), registered);
    EXPECT_EQ(LoadTransParentMaterial(), registered);
}

// In the running game the walls are told by the physics layer: the volume is a trigger box that
// a kinematic body carries, and a wall's collider entering and leaving it fades and restores it.
TEST(WallFadeManager, TheTriggerVolumeFadesTheWallsItOverlaps) {
    World world;
    Course course;
    SceneObject* volume = course.manager->Owner();
    volume->AddComponent<BoxCollider>()->SetTrigger(true);
    volume->AddComponent<Rigidbody>()->SetKinematic(true);
    SceneObject* wall = course.Obstacle("Wall", course.wall);
    // This is also the midpoint where the volume will stand once Init has run, so the two boxes
    // overlap.
    wall->GetTransform()->SetPosition({0, 3, -4});   // on the line of sight
    wall->AddComponent<BoxCollider>();
    course.Init(0.3f);
    // A few frames give the physics step time to notice the overlap and report it, and the same is
    // done after the wall has moved away.
    world.RunFrames(3, 1 / 30.f);
    EXPECT_EQ(Course::MaterialOf(wall), LoadTransParentMaterial().get());

    wall->GetTransform()->SetPosition({20, 3, -4});  // out of sight again
    world.RunFrames(3, 1 / 30.f);
    EXPECT_EQ(Course::MaterialOf(wall), course.wall.get());
}

}  // namespace
}  // namespace quill
