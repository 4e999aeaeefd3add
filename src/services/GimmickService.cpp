#include "services/GimmickService.h"

namespace quill {

std::vector<const ParkourGimmickEntity*> GimmickService::GetPlayerUnlockGimmickList() const {
    std::vector<const ParkourGimmickEntity*> out;
    for (const ParkourGimmickEntity& gimmick : OwnedGimmicks) out.push_back(&gimmick);
    return out;
}

}  // namespace quill
