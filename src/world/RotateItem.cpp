/*
 * Turns the object by speed times frame time, so the spin does not depend on frame rate.
 */
#include "world/RotateItem.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace quill {

void RotateItem::Update() {
    if (!isRotating_) return;
    GetTransform()->Rotate({0, rotateSpeed_ * World::Current().Clock().deltaTime, 0}, Space::Self);
}

}  // namespace quill
