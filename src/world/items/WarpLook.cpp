#include "world/items/WarpLook.h"

#include "platform/core/SceneObject.h"

namespace quill {

void WarpLook::SetItemActive(bool active) {
    if (SceneObject* model = _activeModel.Get()) model->SetActive(active);
    if (SceneObject* model = _disableModel.Get()) model->SetActive(!active);
}

void WarpLook::Remap(const RefMap& map) {
    map.Remap(_activeModel);
    map.Remap(_disableModel);
}

}  // namespace quill
