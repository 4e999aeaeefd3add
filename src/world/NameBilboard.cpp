/*
 * Turns a name label to the main camera's rotation and builds the template that carries this
 * behaviour. The template is a root with a scaled world-space canvas below it and a stretched text
 * inside that; the behaviour sits on the canvas object, so the root is not turned.
 */
#include "world/NameBilboard.h"

#include "platform/camera/Camera.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace quill {
namespace {

constexpr float kLabelHeight = 2.1f;               // above the feet: clear of the head
constexpr float kWorldUnitsPerCanvasUnit = 0.01f;  // a 40-unit font is 0.4 world units tall
// At 0.01 world units each, this makes the label 3.2 by 0.64 world units.
constexpr Vector2 kLabelSize{320, 64};             // canvas units

}  // namespace

void NameBilboard::LateUpdate() {
    // Looked up again while the reference is empty, so a camera that appears late is still found.
    if (!camTransform_) {
        if (Camera* camera = Camera::Main()) camTransform_ = camera->GetTransform();
    }
    // Without a camera the label keeps its last rotation.
    if (const Transform* eye = camTransform_.Get()) GetTransform()->SetRotation(eye->Rotation());
}

void NameBilboard::RemapReferences(const RefMap& map) { map.Remap(camTransform_); }

std::shared_ptr<SceneObject> NameBilboard::BuildNameLabelTemplate() {
    std::shared_ptr<SceneObject> root = SceneObject::CreateTemplate("Name");
    SceneObject* label = root->CreateChild("Label");
    label->GetTransform()->SetLocalPosition({0, kLabelHeight, 0});
    label->GetTransform()->SetLocalScale({kWorldUnitsPerCanvasUnit, kWorldUnitsPerCanvasUnit, kWorldUnitsPerCanvasUnit});
    label->AddComponent<Canvas>()->SetRenderMode(CanvasRenderMode::WorldSpace);
    label->AddComponent<RectTransform>()->SetSizeDelta(kLabelSize);
    label->AddComponent<NameBilboard>();
    SceneObject* textObject = label->CreateChild("Text");
    textObject->AddComponent<RectTransform>()->Stretch();
    Text* text = textObject->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetBold(true);
    text->SetWrap(false);
    text->SetRaycastTarget(false);
    text->SetOutline({0.08f, 0.1f, 0.16f, 0.9f}, 3);
    return root;
}

}  // namespace quill
