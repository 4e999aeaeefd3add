#pragma once
// CharacterInvisibleModifier: the see-through look of an invisible character. This is the part
// the round switches; the material swap joins this class with the item effects.

#include "platform/core/Component.h"

namespace quill {

class CharacterInvisibleModifier final : public Component {
    QUILL_COMPONENT(CharacterInvisibleModifier)
public:
    void Init() {}
    void SetInvisibleActive(bool active) { _active = active; }
    bool InvisibleActive() const { return _active; }

private:
    bool _active = false;
};

}  // namespace quill
