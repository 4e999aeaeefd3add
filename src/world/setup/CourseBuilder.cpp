/*
 * Builds boxes and spawn points as children of one course object under the stage, so the course's
 * yaw turns them together. The named box methods go through Box, which tags, scales and colours
 * the object, and both spawn methods go through SpawnPoint. Arena lays a whole field with these
 * calls. Adopt swaps in a copied template, and whatever is built afterwards goes into that copy.
 */
#include "world/setup/CourseBuilder.h"

#include <algorithm>
#include <memory>

#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/RenderMaterial.h"
#include "platform/render/Renderer.h"
#include "common/GlobalTagName.h"

namespace quill {
namespace {

// The materials are made once and shared by all boxes of a kind, so changing one recolours them
// all. A tag that matches none of the three comparisons gets the ground material.
std::shared_ptr<RenderMaterial> MaterialFor(const std::string& tag) {
    static const auto ground = std::make_shared<RenderMaterial>("Ground", Color{0.55f, 0.62f, 0.52f, 1});
    static const auto wall = std::make_shared<RenderMaterial>("Wall", Color{0.93f, 0.55f, 0.33f, 1});
    static const auto vault = std::make_shared<RenderMaterial>("Vault", Color{0.38f, 0.55f, 0.85f, 1});
    static const auto guard = std::make_shared<RenderMaterial>("SideGuard", Color{0.6f, 0.6f, 0.65f, 1});
    if (tag == GlobalTagName::Wall) return wall;
    if (tag == GlobalTagName::Vault) return vault;
    if (tag == GlobalTagName::SideGuard) return guard;
    return ground;
}

}  // namespace

CourseBuilder::CourseBuilder(float yawDegrees) {
    stage_ = SceneObject::Create("Stage");
    course_ = SceneObject::Create("Course", stage_->GetTransform());
    course_->GetTransform()->SetLocalEulerAngles({0, yawDegrees, 0});
}

SceneObject* CourseBuilder::Adopt(const SceneObject& original) {
    // Written with quill:: because the member function World hides the class of that name in here.
    SceneObject* course = quill::World::Current().Instantiate(original, stage_->GetTransform());
    course->GetTransform()->SetAsFirstSibling();
    // Only a course without children is destroyed; one that already holds boxes stays under the
    // stage, behind the copy.
    if (course_ != nullptr && course_->Children().empty()) quill::World::Current().DestroyImmediate(course_);
    course_ = course;
    // The old guard parent belonged to the former course; clearing it makes the next side guard
    // create one under the copy.
    sideGuards_ = nullptr;
    return course;
}

SceneObject* CourseBuilder::Box(const std::string& tag, Vector3 center, Vector3 size) {
    Transform* parent = tag == GlobalTagName::SideGuard ? nullptr : course_->GetTransform();
    if (tag == GlobalTagName::SideGuard) {
        // Created with the first guard, so a course without guards has no such object.
        if (sideGuards_ == nullptr) sideGuards_ = SceneObject::Create("SideGuards", course_->GetTransform());
        parent = sideGuards_->GetTransform();
    }
    SceneObject* box = SceneObject::Create(tag, parent);
    box->SetTag(tag);
    box->GetTransform()->SetLocalPosition(center);
    box->GetTransform()->SetLocalScale(size);
    box->AddComponent<BoxCollider>();
    auto* renderer = box->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(MaterialFor(tag));
    return box;
}

SceneObject* CourseBuilder::Ground(Vector3 center, Vector3 size) { return Box("Field", center, size); }
SceneObject* CourseBuilder::Wall(Vector3 center, Vector3 size) { return Box("Wall", center, size); }
SceneObject* CourseBuilder::VaultBox(Vector3 center, Vector3 size) { return Box("Vault", center, size); }
SceneObject* CourseBuilder::SideGuard(Vector3 center, Vector3 size) { return Box("SideGuard", center, size); }

Transform* CourseBuilder::SpawnPoint(const char* tag, Vector3 position, float yawDegrees) {
    SceneObject* point = SceneObject::Create(tag, course_->GetTransform());
    point->SetTag(tag);
    point->GetTransform()->SetLocalPosition(position);
    point->GetTransform()->SetLocalEulerAngles({0, yawDegrees, 0});
    return point->GetTransform();
}

Transform* CourseBuilder::ChaserSpawnPoint(Vector3 position, float yawDegrees) {
    return SpawnPoint("ChaserSpawnPoint", position, yawDegrees);
}

Transform* CourseBuilder::EscaperSpawnPoint(Vector3 position, float yawDegrees) {
    return SpawnPoint("EscaperSpawnPoint", position, yawDegrees);
}

// Uses the current course's turn, so points converted before Adopt need converting again.
Vector3 CourseBuilder::World(Vector3 local) const { return course_->GetTransform()->TransformPoint(local); }

void CourseBuilder::FlatGround(float width, float length) { Ground({0, -0.5f, 0}, {width, 1, length}); }

void CourseBuilder::Arena(int boxes, int spawnsPerSide) {
    constexpr float kHalf = 30;
    // Ground well beyond the fence: a jump needs ground below it to end.
    FlatGround(6 * kHalf, 6 * kHalf);
    // The ground counts as one box and the fence as four: 60 boxes leave 55 for the grid, while 5
    // or fewer still give the ground and the whole fence.
    int placed = 1;
    // The fence: side guards round the field, which nobody climbs.
    for (const float z : {kHalf, -kHalf}) SideGuard({0, 2, z}, {2 * kHalf, 4, 1});
    for (const float x : {kHalf, -kHalf}) SideGuard({x, 2, 0}, {1, 4, 2 * kHalf});
    placed += 4;
    // The rest on a grid of 5-unit cells, by a fixed pattern so that every run builds the same field.
    for (int cell = 0; placed < boxes; ++cell, ++placed) {
        // A layer is 11 by 11, or 121 cells; cell 122 is column 1, row 0, layer 1.
        const int column = cell % 11;
        const int row = (cell / 11) % 11;
        const int layer = cell / 121;
        // The layer shift keeps a later layer from landing exactly on the one before: cell 122
        // gets x = -25 + 5 + 1.7 = -18.3 and z = -25 + 1.3 = -23.7.
        const Vector3 base{-25.0f + 5.0f * column + layer * 1.7f, 0, -25.0f + 5.0f * row + layer * 1.3f};
        // Cell 1 gives 7 % 5 = 2, a platform; cell 12 (column 1, row 1) gives (7 + 3) % 5 = 0, a
        // wall.
        switch ((column * 7 + row * 3 + layer) % 5) {
            case 0: WallOnGround(base, {1.5f, 3, 0.6f}); break;                        // a wall to climb
            case 1: VaultBox({base.x, 0.45f, base.z}, {1.6f, 0.9f, 0.8f}); break;   // a box to vault
            case 2: WallOnGround(base, {2.5f, 1.5f, 2.5f}); break;                     // a raised platform
            case 3: WallOnGround(base, {1.0f, 0.9f, 1.0f}); break;                     // a low wall to hop onto
            default: Ground({base.x, -0.05f, base.z}, {3, 0.1f, 3}); break;              // a ground tile
        }
    }
    // Between the grid's cells, each row of six one cell further into the field.
    for (int i = 0; i < std::max(6, spawnsPerSide); ++i) {
        const float x = -12.5f + 5.0f * (i % 6);
        // Integer division picks the row: points 0 to 5 stand at z = 27.5, points 6 to 11 at 22.5.
        // Chasers take the same x at the negated z.
        const float z = 27.5f - 5.0f * static_cast<float>(i / 6);
        ChaserSpawnPoint({x, 0, -z}, 0);
        EscaperSpawnPoint({x, 0, z}, 180);
    }
}

}  // namespace quill
