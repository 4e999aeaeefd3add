#pragma once
// Light: the scene's directional light (the sun). The renderer uses the first enabled one; its
// object's forward is the direction the light travels.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace quill {

// A directional light: shines along its object's forward direction.
class Light final : public Component {
    QUILL_COMPONENT(Light)
public:
    Color color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;

    Vector3 Direction() const;                       // the way the light travels (world)

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quill
