#pragma once
// InGameDebug: a component of the round's scene object with no behaviour of its own; a scene
// file may name it.

#include "platform/core/Component.h"

namespace quill {

class InGameDebug final : public Component {
    QUILL_COMPONENT(InGameDebug)
};

}  // namespace quill
