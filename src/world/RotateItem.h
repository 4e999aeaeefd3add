#pragma once
// RotateItem: spins an object about its own vertical axis once started (the key's model).

#include "platform/core/Component.h"

namespace quill {

class RotateItem final : public Component {
    QUILL_COMPONENT(RotateItem)
public:
    void StartRotate() { isRotating_ = true; }
    bool IsRotating() const { return isRotating_; }
    void Update() override;

    float rotateSpeed_ = 360;                       // degrees per second

private:
    bool isRotating_ = false;
};

}  // namespace quill
