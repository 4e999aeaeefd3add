#pragma once
// StageCourse: the root of a course template ("Prefabs/Stages/<TemplateName>", made the first
// child of the scene object "Stage"). A course file describes its parts as plain objects —
// boxes tagged "Wall", "Vault", "Field" and "SideGuard" whose local position is their centre and
// local scale their size, spawn points, and item markers (CourseItem) — and this component
// makes them solid and visible when the course is created: every such box without a collider
// gets a box collider and a box renderer in the course's colour for its tag, and every item
// marker gets its item. docs/course-format.md describes the format.

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace quill {

class SceneObject;

class StageCourse final : public Component {
    QUILL_COMPONENT(StageCourse)
public:
    Color WallColor{0.78f, 0.8f, 0.84f, 1};
    Color VaultColor{0.95f, 0.62f, 0.25f, 1};
    Color FieldColor{0.42f, 0.7f, 0.42f, 1};
    Color SideGuardColor{0.35f, 0.45f, 0.8f, 1};

    void Awake() override;                          // dresses the course once it is in the scene
    // Colliders and renderers for the boxes, items for the markers; what is done stays done.
    void Dress();

private:
    const Color* ColorOf(const SceneObject& box) const;  // nullptr: not a course box
};

}  // namespace quill
