#include "world/NpcInputManager.h"

#include <algorithm>

#include "platform/core/World.h"
#include "round/CharacterModel.h"
#include "round/CharacterPresenter.h"
#include "round/CharacterTransform.h"
#include "world/NpcElement.h"

namespace quill {
namespace {

CharacterModel* ModelOf(SceneObject* object) {
    CharacterPresenter* presenter = object != nullptr ? object->GetComponent<CharacterPresenter>() : nullptr;
    return presenter != nullptr && presenter->Model ? presenter->Model.get() : nullptr;
}

}  // namespace

Routine NpcInputManager::Init() {
    World& world = World::Current();
    for (SceneObject* object : world.FindObjectsWithTag("NpcChase"))
        if (CharacterModel* model = ModelOf(object); model != nullptr && model->NpcElement) {
            _chaseNpcElementList.push_back(model->NpcElement);
            _chaserTransformList.push_back(model->CharacterComponent.CharaTransform);
        }
    for (SceneObject* object : world.FindObjectsWithTag("NpcEscape"))
        if (CharacterModel* model = ModelOf(object); model != nullptr && model->NpcElement) {
            _escapeNpcElementList.push_back(model->NpcElement);
            _escaperTransformList.push_back(model->CharacterComponent.CharaTransform);
        }
    if (CharacterModel* player = ModelOf(world.FindWithTag("Player"))) {
        auto& list = player->CurrentMoveType == CharacterMoveType::Escape ? _escaperTransformList : _chaserTransformList;
        list.push_back(player->CharacterComponent.CharaTransform);
    }
    co_return;
}

void NpcInputManager::AddChaserOnHalfTime(std::shared_ptr<NpcElement> element) {
    _chaserTransformList.push_back(element->MyTransform());
    _chaseNpcElementList.push_back(std::move(element));
}

void NpcInputManager::ChangeToChaseById(bool isPlayer, int id) {
    if (isPlayer) {
        const auto entry = std::find_if(_escaperTransformList.begin(), _escaperTransformList.end(),
                                        [](const Ref<CharacterTransform>& t) { return t && t->IsPlayer; });
        if (entry == _escaperTransformList.end()) return;
        const CharacterTransform* caught = entry->Get();
        _escaperTransformList.erase(entry);
        DropTarget(caught);
        return;
    }
    const auto element = std::find_if(_escapeNpcElementList.begin(), _escapeNpcElementList.end(),
                                      [id](const std::shared_ptr<NpcElement>& e) { return e->CharacterId() == id; });
    if (element == _escapeNpcElementList.end()) return;
    const CharacterTransform* own = (*element)->MyTransform();
    const auto entry = std::find_if(_escaperTransformList.begin(), _escaperTransformList.end(),
                                    [own](const Ref<CharacterTransform>& t) { return t.Get() == own; });
    if (entry == _escaperTransformList.end()) return;
    _escapeNpcElementList.erase(element);
    _escaperTransformList.erase(entry);
    DropTarget(own);
}

void NpcInputManager::DropTarget(const CharacterTransform* caught) {
    for (const auto& chaser : _chaseNpcElementList)
        if (chaser->ChaseTargetTransform.Get() == caught) chaser->ChaseTargetTransform = nullptr;
}

}  // namespace quill
