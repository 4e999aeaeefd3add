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
#include "world/templates/WorldTemplates.h"
#include "common/GlobalTagName.h"

namespace quill {

void StageCourse::Awake() {
    WorldTemplates::EnsureRegistered(VelResource::Registry());
    Dress();
}

const Color* StageCourse::ColorOf(const SceneObject& box) const {
    if (box.CompareTag(GlobalTagName::Wall)) return &WallColor;
    if (box.CompareTag(GlobalTagName::Vault)) return &VaultColor;
    if (box.CompareTag(GlobalTagName::Field)) return &FieldColor;
    if (box.CompareTag(GlobalTagName::SideGuard)) return &SideGuardColor;
    return nullptr;
}

void StageCourse::Dress() {
    // One material per tag and course, so a faded wall gets its own colour back.
    std::map<std::string, std::shared_ptr<RenderMaterial>> materials;
    for (SceneObject* part : InGameUtility::GetAllChild(*Owner())) {
        if (CourseItem* marker = part->GetComponent<CourseItem>()) marker->Place();
        const Color* color = ColorOf(*part);
        if (color == nullptr || part->GetComponent<Collider>() != nullptr) continue;
        part->AddComponent<BoxCollider>();           // a unit box: the object's scale sizes it
        MeshRenderer* renderer = part->AddComponent<MeshRenderer>();
        renderer->shape = PrimitiveShape::Box;
        auto& material = materials[part->Tag()];
        if (!material) material = std::make_shared<RenderMaterial>("Course" + part->Tag(), *color);
        renderer->SetSharedMaterial(material);
    }
}

QUILL_COMPONENT_READER(StageCourse, [](StageCourse& course, const Fields& f) {
    course.WallColor = f.Colour("wallColor", course.WallColor);
    course.VaultColor = f.Colour("vaultColor", course.VaultColor);
    course.FieldColor = f.Colour("fieldColor", course.FieldColor);
    course.SideGuardColor = f.Colour("sideGuardColor", course.SideGuardColor);
});

}  // namespace quill
