#pragma once
// GlobalInGameModel: the data of one load of the scene "InGame" — the stage-order record of the
// stage on show and the course built for it (destroyed before the scene is loaded again).

#include "master/entities/StageOrderEntity.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace quill {

struct GlobalInGameModel {
    StageOrderEntity Order;
    Ref<SceneObject> StageObj;
};

}  // namespace quill
