#pragma once
// StageCourse: the root of a course template ("Prefabs/Stages/<TemplateName>", made the first
// child of the scene object "Stage"). A course file describes its parts as plain objects —
// boxes tagged "Wall", "Vault", "Field" and "SideGuard" whose local position is their centre and
// local scale their size, spawn points, and item markers (CourseItem) — and this component
// makes them solid and visible when the course is created: every such box without a collider
// gets a box collider and a box renderer in the course's colour for its tag, and every item
// marker gets its item. docs/course-format.md describes the format. Each kind of box has its own
// surface: tiled ground, walls of block courses, vault blocks with warning stripes, barriers with
// posts, all with bevelled edges; SetPalette recolours them for a stage's background.

#include <map>
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace quill {

class SceneObject;
class RenderMaterial;
struct CoursePalette;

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
    // New colours for every kind of box (the shared material of each kind changes in place, so
    // a faded wall comes back in the new colour).
    void SetPalette(const CoursePalette& palette);

private:
    const Color* ColorOf(const SceneObject& box) const;  // nullptr: not a course box
    std::shared_ptr<RenderMaterial> MaterialFor(const std::string& tag, Color color);

    std::map<std::string, std::shared_ptr<RenderMaterial>> materials_;  // one per tag
};

}  // namespace quill
