#pragma once
// CharacterTrailModifier: the speed trail of a character. This is the part the round switches;
// the trail effects themselves join this class with the item effects.

#include "platform/core/Component.h"

namespace quill {

class CharacterTrailModifier final : public Component {
    QUILL_COMPONENT(CharacterTrailModifier)
public:
    void Init() {}
    void SetTrailActive(bool active) { _active = active; }
    bool TrailActive() const { return _active; }

private:
    bool _active = false;
};

}  // namespace quill
