#pragma once
// CharacterMagnetTrigger: the player's coin-magnet volume. This is the part the player's set-up
// calls; the pull of coins joins this class with the item effects.

#include "platform/core/Component.h"

namespace quill {

class CharacterModel;

class CharacterMagnetTrigger final : public Component {
    QUILL_COMPONENT(CharacterMagnetTrigger)
public:
    void Init(CharacterModel* model) { _model = model; }

private:
    CharacterModel* _model = nullptr;
};

}  // namespace quill
