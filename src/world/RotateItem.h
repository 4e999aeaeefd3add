#pragma once
// RotateItem: spins an object about its own vertical axis once started (the key's model).

#include "platform/core/Component.h"

namespace quill {

class RotateItem final : public Component {
    QUILL_COMPONENT(RotateItem)
public:
    void StartRotate() { _isRotating = true; }
    bool IsRotating() const { return _isRotating; }
    void Update() override;

    float _rotateSpeed = 360;                       // degrees per second

private:
    bool _isRotating = false;
};

}  // namespace quill
