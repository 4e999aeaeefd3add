#include "world/NpcElement.h"

#include "master/MasterData.h"
#include "master/VelDataManagerModel.h"
#include "round/CharacterModel.h"
#include "round/CharacterTransform.h"
#include "world/LocatorHUD.h"

namespace quill {
namespace {

template <class T>
const T* FirstWithId(const std::vector<T>& rows, int32_t id) {
    for (const T& row : rows)
        if (row.Id == id) return &row;
    return nullptr;
}

}  // namespace

void NpcElement::Init() {
    const VelDataManagerModel* master = CurrentMasterData();
    if (master == nullptr) return;
    const ParkourNpcEntity* npc = FirstWithId(master->ParkourNpcList, _model->NpcId);
    if (npc == nullptr) return;
    const ParkourNpcChaseEntity* chase = FirstWithId(master->ParkourNpcChaseList, npc->ChaseId);
    const ParkourNpcEscapeEntity* escape = FirstWithId(master->ParkourNpcEscapeList, npc->EscapeId);
    if (chase == nullptr || escape == nullptr) return;
    ChaseEntity = *chase;
    EscapeEntity = *escape;
}

int NpcElement::CharacterId() const { return _model->CharacterID; }
IInput* NpcElement::Input() const { return _model->Input; }
CharacterTransform* NpcElement::MyTransform() const { return _model->CharacterComponent.CharaTransform.Get(); }
LocatorHUD* NpcElement::LocatorHud() const { return _model->CharacterComponent.LocatorHud.Get(); }

}  // namespace quill
