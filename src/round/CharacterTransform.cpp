#include "round/CharacterTransform.h"

#include "platform/core/Transform.h"
#include "round/InGameInstance.h"
#include "world/NpcElement.h"
#include "world/NpcInputManager.h"

namespace quill {

void CharacterTransform::Init(bool isPlayer) {
    IsPlayer = isPlayer;
    Transform = GetTransform();
    PrevPosition = Transform->Position();
    _initialized = true;
}

void CharacterTransform::LateUpdate() {
    if (_initialized && InGameInstance::IsPlaying()) PrevPosition = Transform->Position();
}

void CharacterTransform::CheckNearestChaserTransform() {
    NearestCharaTransform = nullptr;
    const NpcInputManager* npcs = NpcInputManager::I();
    if (npcs == nullptr) return;
    const NpcElement* nearest = nullptr;
    float nearestDistance = 0;
    const Vector3 here = Transform->Position();
    for (const auto& element : npcs->ChaserNpcElementList()) {
        const CharacterTransform* chaser = element->MyTransform();
        if (chaser == nullptr) continue;
        const float distance = (chaser->Transform->Position() - here).SqrMagnitude();
        if (nearest != nullptr && distance >= nearestDistance) continue;
        nearest = element.get();
        nearestDistance = distance;
    }
    if (nearest != nullptr && nearest->ChaseTargetTransform.Get() == this) NearestCharaTransform = nearest->MyTransform();
}

}  // namespace quill
