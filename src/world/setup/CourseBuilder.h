#pragma once
// CourseBuilder: builds a course in code the way the course templates describe one — the
// object "Stage" whose first child is the course, turned about the vertical axis by the
// course's yaw; below it axis-aligned boxes whose local position is their centre and whose
// local scale is their size, tagged "Field" (ground and platform tops), "Wall", "Vault" or
// "SideGuard" (under "SideGuards"), and the spawn points. Positions are given in the course's
// own space.

#include <string>

#include "platform/core/Math.h"

namespace quill {

class SceneObject;
class Transform;

class CourseBuilder {
public:
    explicit CourseBuilder(float yawDegrees = 0);

    SceneObject* Ground(Vector3 center, Vector3 size);   // "Field"
    SceneObject* Wall(Vector3 center, Vector3 size);     // "Wall"
    SceneObject* VaultBox(Vector3 center, Vector3 size); // "Vault"
    SceneObject* SideGuard(Vector3 center, Vector3 size);
    SceneObject* Box(const std::string& tag, Vector3 center, Vector3 size);
    // A box standing on the ground (y = 0) with its base at `base` and the given height.
    SceneObject* WallOnGround(Vector3 base, Vector3 size) { return Wall({base.x, size.y / 2, base.z}, size); }
    Transform* ChaserSpawnPoint(Vector3 position, float yawDegrees = 0);
    Transform* EscaperSpawnPoint(Vector3 position, float yawDegrees = 0);

    // A flat ground of `width` x `length` whose top is at y = 0, centred on the origin.
    void FlatGround(float width, float length);
    // The benchmark course: a fenced field of `boxes` boxes (ground tiles, walls, vault boxes
    // and raised platforms) with spawn points for `spawnsPerSide` chasers and as many escapers
    // (at least 6), in rows of six from each end of the field.
    void Arena(int boxes, int spawnsPerSide = 6);

    // Makes a copy of a course template ("Prefabs/Stages/<TemplateName>") the course: the first
    // child of "Stage", keeping the template's own turn, in place of the empty course made here
    // (whose yaw would otherwise be the one the round reads). Returns the copy.
    SceneObject* Adopt(const SceneObject& original);

    SceneObject* Stage() const { return stage_; }
    SceneObject* Course() const { return course_; }
    // A course-space point in world space.
    Vector3 World(Vector3 local) const;

private:
    Transform* SpawnPoint(const char* tag, Vector3 position, float yawDegrees);

    SceneObject* stage_ = nullptr;
    SceneObject* course_ = nullptr;
    SceneObject* sideGuards_ = nullptr;
};

}  // namespace quill
