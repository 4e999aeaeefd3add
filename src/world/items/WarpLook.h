#pragma once
// WarpLook: a warp's two looks — its active model for the escaping player, its disabled model
// otherwise (each only when the template has it).

#include "platform/core/Ref.h"

namespace quill {

class RefMap;
class SceneObject;

class WarpLook {
public:
    void SetItemActive(bool active);
    void Remap(const RefMap& map);

    Ref<SceneObject> activeModel_;
    Ref<SceneObject> disableModel_;
};

}  // namespace quill
