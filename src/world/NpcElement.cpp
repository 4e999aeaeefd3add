#include "world/NpcElement.h"

#include "round/CharacterTransform.h"
#include "round/LocatorHUD.h"

namespace quill {

int NpcElement::CharacterId() const { return _model->CharacterID; }
IInput* NpcElement::Input() const { return _model->Input; }
CharacterTransform* NpcElement::MyTransform() const { return _model->CharacterComponent.CharaTransform.Get(); }
LocatorHUD* NpcElement::LocatorHud() const { return _model->CharacterComponent.LocatorHud.Get(); }

}  // namespace quill
