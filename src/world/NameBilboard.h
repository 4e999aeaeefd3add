#pragma once
// NameBilboard: keeps a name label above a character facing the camera. In every late frame
// pass it turns its object to the main camera's rotation, so the label reads flat on screen
// whichever way the character runs. The name label template carries it.
//
//   BuildNameLabelTemplate  the label "Prefabs/UI/Name": a world-space canvas 2.1 units above
//                           the character's feet with one outlined, bold text (the character
//                           view sets the name and its colour)

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace quill {

class SceneObject;
class Transform;

class NameBilboard final : public Component {
    QUILL_COMPONENT(NameBilboard)
public:
    void LateUpdate() override;
    void RemapReferences(const RefMap& map) override;

    static std::shared_ptr<SceneObject> BuildNameLabelTemplate();

private:
    Ref<Transform> camTransform_;  // the main camera's transform, looked up when missing
};

}  // namespace quill
