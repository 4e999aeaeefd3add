/*
 * Shows one of two models by switching them in opposite directions; a missing model is skipped and
 * the other still switches.
 */
#include "world/items/WarpLook.h"

#include "platform/core/SceneObject.h"

namespace quill {

void WarpLook::SetItemActive(bool active) {
    if (SceneObject* model = activeModel_.Get()) model->SetActive(active);
    if (SceneObject* model = disableModel_.Get()) model->SetActive(!active);
}

void WarpLook::Remap(const RefMap& map) {
    map.Remap(activeModel_);
    map.Remap(disableModel_);
}

}  // namespace quill
