/*
 * Lists a light in RenderRegistry while it is enabled and takes its direction from the object's
 * transform.
 */
#include "platform/render/Light.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderRegistry.h"

namespace quill {

Vector3 Light::Direction() const { return GetTransform()->Forward(); }

void Light::OnEnable() { RenderRegistry::Enrol(this); }

void Light::OnDisable() { RenderRegistry::Withdraw(this); }

}  // namespace quill
