/*
 * Gives plain tagged boxes of a course their collider, renderer and material when the course
 * awakes. The tag decides everything: ColorOf picks the colour, and kSurfaces the surface style
 * and pattern. Boxes with the same tag share one material, kept in materials_, so SetPalette can
 * recolour a dressed course by changing those materials in place.
 */
#include "world/StageCourse.h"

#include <map>
#include <memory>

#include "common/VelResource.h"
#include "platform/assets/ObjectTree.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "round/InGameUtility.h"
#include "world/CourseItem.h"
#include "world/StageTheme.h"
#include "common/GlobalTagName.h"
#include "world/templates/WorldTemplates.h"
#include "common/GlobalTagName.h"

namespace quill {

void StageCourse::Awake() {
    // Templates are registered before Dress runs, because Dress calls Place on the item markers.
    WorldTemplates::EnsureRegistered(VelResource::Registry());
    Dress();
}

// The result points into this component; null means the tag has no course colour and the box is
// left undressed.
const Color* StageCourse::ColorOf(const SceneObject& box) const {
    if (box.CompareTag(GlobalTagName::Wall)) return &WallColor;
    if (box.CompareTag(GlobalTagName::Vault)) return &VaultColor;
    if (box.CompareTag(GlobalTagName::Field)) return &FieldColor;
    if (box.CompareTag(GlobalTagName::SideGuard)) return &SideGuardColor;
    return nullptr;
}

namespace {
// The colours are member pointers, so one table reads from the default palette as well as from one
// handed to SetPalette.
struct TagSurface {
    const char* tag;
    SurfaceStyle surface;
    Color CoursePalette::*color;
    Color CoursePalette::*pattern;
};
const TagSurface kSurfaces[] = {
    {GlobalTagName::Field, SurfaceStyle::Ground, &CoursePalette::field, &CoursePalette::fieldPattern},
    {GlobalTagName::Wall, SurfaceStyle::Blocks, &CoursePalette::wall, &CoursePalette::wallPattern},
    {GlobalTagName::Vault, SurfaceStyle::Stripes, &CoursePalette::vault, &CoursePalette::vaultPattern},
    {GlobalTagName::SideGuard, SurfaceStyle::Posts, &CoursePalette::sideGuard, &CoursePalette::sideGuardPattern},
};
}  // namespace

std::shared_ptr<RenderMaterial> StageCourse::MaterialFor(const std::string& tag, Color color) {
    // A reference to the map's slot, so the assignment below also fills the cache. Later calls
    // with the same tag return that material and ignore their colour argument.
    std::shared_ptr<RenderMaterial>& material = materials_[tag];
    if (material) return material;
    material = std::make_shared<RenderMaterial>("Course" + tag, color);
    const CoursePalette defaults;
    for (const TagSurface& s : kSurfaces) {
        if (tag != s.tag) continue;
        material->surface = s.surface;
        material->patternColor = defaults.*(s.pattern);
    }
    return material;
}

// Changes only materials that already exist, so calling it before Dress has no effect. The
// component's own colour fields stay as they are.
void StageCourse::SetPalette(const CoursePalette& palette) {
    for (const TagSurface& s : kSurfaces) {
        const auto it = materials_.find(s.tag);
        if (it == materials_.end()) continue;
        it->second->color = palette.*(s.color);
        it->second->patternColor = palette.*(s.pattern);
    }
}

void StageCourse::Dress() {
    // One material per tag and course, so a faded wall gets its own colour back.
    for (SceneObject* part : InGameUtility::GetAllChild(*Owner())) {
        if (CourseItem* marker = part->GetComponent<CourseItem>()) marker->Place();
        const Color* color = ColorOf(*part);
        // A part that already has a collider is left alone, which also keeps a second Dress from
        // adding components twice.
        if (color == nullptr || part->GetComponent<Collider>() != nullptr) continue;
        part->AddComponent<BoxCollider>();           // a unit box: the object's scale sizes it
        MeshRenderer* renderer = part->AddComponent<MeshRenderer>();
        renderer->shape = PrimitiveShape::Box;
        renderer->SetSharedMaterial(MaterialFor(part->Tag(), *color));
    }
}

QUILL_COMPONENT_READER(StageCourse, [](StageCourse& course, const Fields& f) {
    // The current colour is passed as the fallback, so a field absent from the data keeps its
    // default.
    course.WallColor = f.Colour("wallColor", course.WallColor);
    course.VaultColor = f.Colour("vaultColor", course.VaultColor);
    course.FieldColor = f.Colour("fieldColor", course.FieldColor);
    course.SideGuardColor = f.Colour("sideGuardColor", course.SideGuardColor);
});

}  // namespace quill
