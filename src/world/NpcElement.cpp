/*
 * Forwards an NPC's look-ups to its character model on each call; nothing is cached here, so the
 * model must outlive the element.
 */
#include "world/NpcElement.h"

#include "round/CharacterTransform.h"
#include "round/LocatorHUD.h"

namespace quill {

int NpcElement::CharacterId() const { return model_->CharacterID; }
IInput* NpcElement::Input() const { return model_->Input; }
CharacterTransform* NpcElement::MyTransform() const { return model_->CharacterComponent.CharaTransform.Get(); }
LocatorHUD* NpcElement::LocatorHud() const { return model_->CharacterComponent.LocatorHud.Get(); }

}  // namespace quill
